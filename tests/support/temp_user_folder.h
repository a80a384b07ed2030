// A per-user folder of the tests' own: APPDATA points at a fresh temporary
// folder for the life of the fixture, and is restored afterwards.
#pragma once

#include "temporary_app_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

class TempUserFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fresh base folder per test; the "Quorvel" folder is not made here.
        appData.emplace(testsupport::TemporaryAppData::GameFolder::absent, "quorvel-test-");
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
    std::filesystem::path gameFolder() const { return base / "Quorvel"; }

    /// Creates the game's folder, as a first start would have.
    void makeGameFolder() const { std::filesystem::create_directory(gameFolder()); }

    /// The bytes of a file in the game's folder.
    std::string readFile(const char* name) const
    {
        std::ifstream file(gameFolder() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    /// Writes a file of the game's folder, making the folder if needed.
    void writeFile(const char* name, const std::string& bytes) const
    {
        makeGameFolder();
        std::ofstream(gameFolder() / name, std::ios::binary) << bytes;
    }

    /// The names of the files in the game's folder.
    std::vector<std::string> folderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(gameFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::optional<testsupport::TemporaryAppData> appData;
    std::filesystem::path base; ///< the folder APPDATA names
};
