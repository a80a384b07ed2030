// A per-user folder of the tests' own: APPDATA points at a fresh temporary
// folder for the life of the fixture, and is restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
        if (const char* old = std::getenv("APPDATA"))
            savedAppData = old;
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        setenv("APPDATA", base.c_str(), 1);
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::permissions(gameFolder(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(base, ignored);
        if (savedAppData)
            setenv("APPDATA", savedAppData->c_str(), 1);
        else
            unsetenv("APPDATA");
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

    std::filesystem::path base;
    std::optional<std::string> savedAppData;
};
