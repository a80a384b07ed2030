// Paths in the per-user folder and whole-file reading.
#include "settings_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace settings_files {

std::filesystem::path pathOf(const std::filesystem::path& folder, const char* fileName)
{
    return folder.empty() ? std::filesystem::path() : folder / fileName;
}

Presence readWholeFile(const std::filesystem::path& path, std::string& text)
{
    if (path.empty())
        return Presence::Missing;

    // Binary mode: the CR LF line ends are the reader's business.
    std::ifstream file(path, std::ios::binary);
    if (file) {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return Presence::Read;
    }

    // Only a file that surely does not exist may be created afresh: one that
    // exists but cannot be opened holds the player's data and is kept.
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return status.type() == std::filesystem::file_type::not_found ? Presence::Missing
                                                                  : Presence::Unreadable;
}

} // namespace settings_files
