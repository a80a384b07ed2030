// A per-user folder of each test's own, as a GoogleTest fixture: APPDATA
// points at a fresh temporary folder for the life of the test, and is
// restored afterwards.
#pragma once

#include "files.h"
#include "launcher_facts.h"
#include "temporary_app_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

/// A fixture whose tests each get an APPDATA of their own, without the
/// game's folder in it.
class TemporaryUserFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh base folder per test; the game's folder is not made here.
        appData.emplace(TemporaryAppData::GameFolder::absent, "quorvel-test-");
        base = appData->base();
    }

    void TearDown() override
    {
        // A test may have taken the rights away; give them back for the removal.
        std::error_code ignored;
        std::filesystem::permissions(gameFolder(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        appData.reset();
    }

    /// The game's folder under the test's APPDATA.
    std::filesystem::path gameFolder() const { return gameFolderIn(base); }

    /// Creates the game's folder, as a first start would have.
    void makeGameFolder() const { std::filesystem::create_directory(gameFolder()); }

    /// The bytes of a file in the game's folder; empty when it cannot be read.
    std::string readFile(const char* name) const { return readBytes(gameFolder() / name).value_or(""); }

    /// Writes a file of the game's folder, making the folder if needed.
    void writeFile(const char* name, const std::string& bytes) const
    {
        writeBytes(gameFolder() / name, bytes);
    }

    /// The names of the files in the game's folder.
    std::vector<std::string> folderEntries() const { return testsupport::folderEntries(gameFolder()); }

    std::optional<TemporaryAppData> appData;
    std::filesystem::path base; ///< the folder APPDATA names
};

} // namespace testsupport
