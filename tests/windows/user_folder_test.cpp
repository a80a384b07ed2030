// The per-user folder on Windows, run under Wine: APPDATA holding characters
// outside the ANSI code page reaches the files intact; an empty or unset
// APPDATA falls back to the roaming folder of the Known Folder API; a missing
// APPDATA folder is never made.
#include "platform/user_folder.h"
#include "settings/graphics_settings.h"
#include "settings/resolution_catalogue.h"
#include "sfml_layer/graphics.h"

#include "files.h"
#include "launcher_facts.h"
#include "settings_text.h"
#include "temporary_folder.h"
#include "windows_text.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace settings;
namespace fs = std::filesystem;
using testsupport::gameFolderName;
using testsupport::readBytes;
using testsupport::settingsText;

// "Zoë Ωmega": the omega has no place in any Western ANSI code page.
const std::wstring unicodeName = L"Zo\u00eb \u03a9mega";

const std::vector<std::string> allFiles{"16x10Resolutions.txt", "16x9Resolutions.txt", "4x3Resolutions.txt",
                                        "5x4Resolutions.txt", "settings.txt"};

// The first-run record for the desktop the test runs on.
GraphicsSettings firstRunForDesktop()
{
    const sf::Vector2u desktop = sfml_layer::desktopSize();
    return firstRunSettings(desktop.x, desktop.y);
}

// True when `text` cannot be written in the ANSI code page without loss.
bool outsideAnsiCodePage(const std::wstring& text)
{
    BOOL lossy = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), -1, nullptr, 0, nullptr, &lossy);
    return lossy == TRUE;
}

// Saves APPDATA for one test and puts it back.
class AppDataVariable : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (saved)
            testsupport::setEnvironmentVariable(L"APPDATA", *saved);
        else
            testsupport::unsetEnvironmentVariable(L"APPDATA");
    }

    std::optional<std::wstring> saved = testsupport::environmentVariable(L"APPDATA");
    testsupport::TemporaryFolder root{"quorvel-userfolder-"};
};

using UnicodeAppData = AppDataVariable;

TEST_F(UnicodeAppData, SettingsAndListsAreWrittenAndReadUnderIt)
{
    ASSERT_TRUE(outsideAnsiCodePage(unicodeName)) << "the folder name must need Unicode here";
    const fs::path base = root.path() / unicodeName;
    fs::create_directory(base);
    testsupport::setEnvironmentVariable(L"APPDATA", base.wstring());

    const platform::UserFolder folder = platform::locateUserFolder();
    EXPECT_EQ(folder.path, base / gameFolderName);
    EXPECT_FALSE(folder.fromFallbackBase);

    // First start: the folder and settings.txt from the desktop.
    const GraphicsSettings firstRun = firstRunForDesktop();
    EXPECT_EQ(loadGraphicsSettings(), firstRun);
    EXPECT_EQ(readBytes(testsupport::settingsFileIn(base)), settingsText(firstRun));

    // The dialog's first opening: the four lists beside it, read back.
    loadResolutionCatalogue();
    const testsupport::ListFile& fiveByFour = testsupport::defaultListFiles[1];
    EXPECT_EQ(readBytes(base / gameFolderName / fiveByFour.name), fiveByFour.content);
    EXPECT_EQ(resolutionList(AspectRatio5x4).count(), 4);
    EXPECT_EQ(resolutionList(AspectRatio16x9).count(), 8);

    // Accept: the file replaced, and read back.
    const GraphicsSettings accepted{2560, 1600, 1, 0, 2, 3, 2};
    saveGraphicsSettings(accepted);
    EXPECT_EQ(readBytes(testsupport::settingsFileIn(base)), settingsText(accepted));
    EXPECT_EQ(loadGraphicsSettings(), accepted);

    // Nothing went anywhere else, under a mangled name or as a temporary.
    EXPECT_EQ(testsupport::folderEntries(root.path()), std::vector<std::string>{"Zo\u00eb \u03a9mega"});
    EXPECT_EQ(testsupport::folderEntries(base / gameFolderName), allFiles);
}

TEST_F(UnicodeAppData, MissingAppDataFolderIsNeverMade)
{
    const fs::path base = root.path() / unicodeName;
    testsupport::setEnvironmentVariable(L"APPDATA", base.wstring());

    const GraphicsSettings firstRun = firstRunForDesktop();
    EXPECT_EQ(loadGraphicsSettings(), firstRun);
    saveGraphicsSettings(firstRun);
    loadResolutionCatalogue();

    EXPECT_FALSE(fs::exists(base)) << "only the one Quorvel level is ever created";
    EXPECT_EQ(resolutionList(AspectRatio4x3).count(), 0);
}

// Points the user's roaming folder somewhere else for one test, through the
// registry value the Known Folder API reads, and puts it back.
class RoamingFolderRedirect {
public:
    explicit RoamingFolderRedirect(const fs::path& folder)
    {
        DWORD size = sizeof(old_);
        hadValue_ =
            RegGetValueW(HKEY_CURRENT_USER, key, L"AppData", RRF_RT_ANY | RRF_NOEXPAND, &type_, old_, &size)
            == ERROR_SUCCESS;
        oldSize_ = size;
        const std::wstring value = folder.wstring();
        RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppData", REG_EXPAND_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    ~RoamingFolderRedirect()
    {
        if (hadValue_)
            RegSetKeyValueW(HKEY_CURRENT_USER, key, L"AppData", type_, old_, oldSize_);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"AppData");
    }

    RoamingFolderRedirect(const RoamingFolderRedirect&) = delete;
    RoamingFolderRedirect& operator=(const RoamingFolderRedirect&) = delete;

private:
    static constexpr const wchar_t* key =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    wchar_t old_[1024] = {};
    DWORD oldSize_ = 0;
    DWORD type_ = REG_EXPAND_SZ;
    bool hadValue_ = false;
};

// The roaming folder as the Known Folder API gives it now.
fs::path knownRoamingFolder()
{
    PWSTR path = nullptr;
    fs::path result;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path) == S_OK)
        result = path;
    CoTaskMemFree(path);
    return result;
}

struct FallbackCase {
    const char* name;
    bool unset; ///< APPDATA removed; otherwise set to the empty text
};

// Test names and failure messages show the case by its name.
void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class RoamingFallback : public AppDataVariable, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(RoamingFallback, SettingsGoToTheKnownRoamingFolder)
{
    if (!testsupport::runningUnderWine())
        GTEST_SKIP() << "redirects the user's roaming folder: only in a Wine prefix of the tests' own";
    const fs::path roaming = root.path() / (L"Roaming " + unicodeName);
    fs::create_directory(roaming);
    RoamingFolderRedirect redirect(roaming);
    ASSERT_TRUE(fs::equivalent(knownRoamingFolder(), roaming)) << "the redirection did not take";

    if (GetParam().unset)
        testsupport::unsetEnvironmentVariable(L"APPDATA");
    else
        testsupport::setEnvironmentVariable(L"APPDATA", L"");

    const platform::UserFolder folder = platform::locateUserFolder();
    EXPECT_TRUE(fs::equivalent(folder.path.parent_path(), roaming)) << folder.path.string();
    EXPECT_EQ(folder.path.filename(), fs::path(gameFolderName));
    EXPECT_TRUE(folder.fromFallbackBase);

    const GraphicsSettings firstRun = firstRunForDesktop();
    EXPECT_EQ(loadGraphicsSettings(), firstRun);
    EXPECT_EQ(readBytes(testsupport::settingsFileIn(roaming)), settingsText(firstRun));
}

INSTANTIATE_TEST_SUITE_P(AppData, RoamingFallback,
                         ::testing::Values(FallbackCase{"unset", true}, FallbackCase{"empty", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
