// The names in a folder, the same on every system.
#include "files.h"

#include <algorithm>

namespace testsupport {

std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    // UTF-8 on every system (a plain string() is in the ANSI code page on Windows).
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace testsupport
