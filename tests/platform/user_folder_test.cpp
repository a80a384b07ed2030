// Where the per-user folder is, and how much of it is created.
#include "platform/user_folder.h"

#include "launcher_facts.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets APPDATA, XDG_CONFIG_HOME and HOME for one test, and restores them.
class Environment : public ::testing::Test {
protected:
    // Records only the variables that are set. One that is unset gets no entry in the map, and
    // TearDown reads that absence as "unset it again".
    void SetUp() override
    {
        for (const char* name : names)
            if (const char* value = std::getenv(name))
                saved[name] = value;
    }

    void TearDown() override
    {
        // Goes through the whole list, whichever variables the test changed, so no value leaks
        // into later tests of this process.
        for (const char* name : names) {
            if (auto it = saved.find(name); it != saved.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }

    // Sets a variable, or unsets it for a null value.
    static void set(const char* name, const char* value)
    {
        // An empty string is not null: it leaves the variable set but empty, a case the fallback
        // test uses for APPDATA.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    // A test may change only variables listed here, since others are not restored.
    static constexpr const char* names[] = {"APPDATA", "XDG_CONFIG_HOME", "HOME"};
    // Holds copies, because the pointer from getenv may not survive a later setenv.
    std::map<std::string, std::string> saved;
    testsupport::TemporaryFolder folder{"quorvel-env-"};
    // Must stay declared after `folder`, from which it is initialised. The tests use it where a
    // local `folder` hides the fixture's.
    const fs::path root = folder.path();
};

TEST_F(Environment, AppDataWinsAndOnlyTheGameFolderIsCreatedUnderIt)
{
    const std::string appData = (root / "AppData" / "Roaming").string();
    set("APPDATA", appData.c_str());
    set("XDG_CONFIG_HOME", (root / "xdg").c_str());

    const auto folder = platform::locateUserFolder();
    EXPECT_EQ(folder.path, fs::path(appData) / testsupport::gameFolderName);
    EXPECT_FALSE(folder.fromFallbackBase);

    // Neither "AppData" nor "Roaming" exists yet under the root, so this call must create nothing.
    platform::createUserFolder(folder);
    EXPECT_FALSE(fs::exists(appData)) << "a missing APPDATA folder is not made";

    fs::create_directories(appData);
    platform::createUserFolder(folder);
    EXPECT_TRUE(fs::is_directory(folder.path));
    platform::createUserFolder(folder); // already there: nothing happens
    EXPECT_TRUE(fs::is_directory(folder.path));
}

TEST_F(Environment, FallbackBaseIsXdgConfigHomeThenHomeConfigAndIsCreatedWhole)
{
    set("APPDATA", "");
    set("XDG_CONFIG_HOME", (root / "xdg" / "config").c_str());
    set("HOME", (root / "home").c_str());
    // APPDATA is set but empty here, and counts as not given.
    auto folder = platform::locateUserFolder();
    EXPECT_EQ(folder.path, root / "xdg" / "config" / testsupport::gameFolderName);
    EXPECT_TRUE(folder.fromFallbackBase);
    platform::createUserFolder(folder);
    EXPECT_TRUE(fs::is_directory(folder.path)) << "a new account's missing base is made too";

    set("APPDATA", nullptr);
    set("XDG_CONFIG_HOME", nullptr);
    // HOME still holds the value set above, so the base becomes home/.config.
    folder = platform::locateUserFolder();
    EXPECT_EQ(folder.path, root / "home" / ".config" / testsupport::gameFolderName);
    platform::createUserFolder(folder);
    EXPECT_TRUE(fs::is_directory(folder.path));
}

TEST_F(Environment, NoBaseAtAllGivesAnEmptyPathThatIsNeverCreated)
{
    set("APPDATA", nullptr);
    set("XDG_CONFIG_HOME", nullptr);
    set("HOME", nullptr);
    const auto folder = platform::locateUserFolder();
    EXPECT_TRUE(folder.path.empty());
    platform::createUserFolder(folder); // must not touch the working directory
    // The relative name is looked up in the working directory, where joining an empty base with
    // the game folder's name would lead.
    EXPECT_FALSE(fs::exists(testsupport::gameFolderName));
}

} // namespace
