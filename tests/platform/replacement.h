// The fixture of the file replacement tests of both systems
// (file_replace_basics_test.cpp) and of POSIX alone (file_replace_test.cpp):
// a temporary folder with settings.txt as the target, its files written and
// read whole.
#pragma once

#include "files.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace file_replace_tests {

namespace fs = std::filesystem;

/// A folder of its own, and settings.txt in it as the target of a save.
class Replacement : public ::testing::Test {
protected:
    /// The entry `name` of the folder.
    fs::path path(const std::string& name) const { return folder.path() / name; }

    /// Writes `bytes` to the folder's file `name`.
    void write(const std::string& name, const std::string& bytes) const
    {
        testsupport::writeBytes(path(name), bytes);
    }

    /// The bytes of the folder's file `name`; empty when it cannot be read.
    std::string read(const std::string& name) const
    {
        return testsupport::readBytes(path(name)).value_or("");
    }

    /// The names in the folder, sorted.
    std::vector<std::string> entries() const { return testsupport::folderEntries(folder.path()); }

    testsupport::TemporaryFolder folder{"quorvel-replace-"}; ///< removed with everything in it
    /// The file each case saves.
    const fs::path target = path("settings.txt");
};

} // namespace file_replace_tests
