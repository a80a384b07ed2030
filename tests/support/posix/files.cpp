// Whole files through the standard streams.
#include "files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

// Moves whole files as raw bytes; a file that cannot be opened gives nothing when read but an
// exception when written.
std::optional<std::string> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    // Buffered bytes may fail only when flushed, so the flush is checked too; a failed open also
    // throws here.
    if (!(out << bytes) || !out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace testsupport
