// Paths in the per-user folder and bounded reading of its files.
#include "settings/settings_files.h"

namespace settings {

std::filesystem::path pathOf(const std::filesystem::path& folder, const char* fileName)
{
    return folder.empty() ? std::filesystem::path() : folder / fileName;
}

std::string_view wholeLines(std::string_view text)
{
    const std::size_t lastLineEnd = text.rfind('\n');
    return lastLineEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastLineEnd + 1);
}

platform::FileRead readTextFile(const std::filesystem::path& path, std::size_t limit,
                                std::string& text) noexcept
{
    // Bytes as they are: the CR LF line ends are the reader's business. A
    // line cut short by the limit is not a line of the file.
    const platform::FileRead found = platform::readRegularFile(path, limit, text);
    if (found == platform::FileRead::Cut)
        text.resize(wholeLines(text).size());
    return found;
}

} // namespace settings
