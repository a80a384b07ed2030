// A fresh, empty working directory for one test, so that the window-layout
// file the library writes on shutdown ("imgui.ini", relative to the working
// directory) lands where the test can look for it and nowhere else.
#pragma once

#include "temporary_folder.h"

#include <filesystem>

/// Creates a new directory under the system's temporary folder and makes it
/// the working directory; the destructor goes back and removes it.
class TempWorkingDirectory {
public:
    TempWorkingDirectory() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.path());
    }

    /// Goes back before the folder is removed.
    ~TempWorkingDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }

    TempWorkingDirectory(const TempWorkingDirectory&) = delete;
    TempWorkingDirectory& operator=(const TempWorkingDirectory&) = delete;

    /// The directory the test runs in.
    const std::filesystem::path& path() const { return folder.path(); }

private:
    testsupport::TemporaryFolder folder{"quorvel-bridge-"};
    std::filesystem::path previous;
};
