// A fresh, empty working directory for one test, so that the window-layout
// file the library writes on shutdown ("imgui.ini", relative to the working
// directory) lands where the test can look for it and nowhere else.
#pragma once

#include "temporary_folder.h"

#include <filesystem>

namespace testsupport {

/// Creates a new directory under the system's temporary folder and makes it
/// the working directory; the destructor goes back and removes it.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.path());
    }

    /// Goes back before the folder is removed.
    ~TemporaryWorkingDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }

    TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
    TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

    /// The directory the test runs in.
    const std::filesystem::path& path() const { return folder.path(); }

private:
    TemporaryFolder folder{"quorvel-bridge-"};
    std::filesystem::path previous;
};

} // namespace testsupport
