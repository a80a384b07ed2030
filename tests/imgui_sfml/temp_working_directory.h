// A fresh, empty working directory for one test, so that the window-layout
// file the library writes on shutdown ("imgui.ini", relative to the working
// directory) lands where the test can look for it and nowhere else.
#pragma once

#include <filesystem>
#include <random>
#include <string>

/// Creates a new directory under the system's temporary folder and makes it
/// the working directory; the destructor goes back and removes it.
class TempWorkingDirectory {
public:
    TempWorkingDirectory() : previous(std::filesystem::current_path())
    {
        std::random_device random;
        do
            folder = std::filesystem::temp_directory_path() / ("quorvel-bridge-" + std::to_string(random()));
        while (!std::filesystem::create_directory(folder));
        std::filesystem::current_path(folder);
    }

    ~TempWorkingDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    TempWorkingDirectory(const TempWorkingDirectory&) = delete;
    TempWorkingDirectory& operator=(const TempWorkingDirectory&) = delete;

    /// The directory the test runs in.
    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};
