// A fresh folder under the system's temporary folder, removed with all its
// content when its owner goes away.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

/// Owns a newly made, empty temporary folder.
class TemporaryFolder {
public:
    /// Makes the folder; its name starts with `prefix`. Throws on failure.
    explicit TemporaryFolder(const std::string& prefix = "quorvel-test-");
    /// Removes the folder and everything in it; errors are ignored.
    ~TemporaryFolder();

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// The folder's absolute path.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace testsupport
