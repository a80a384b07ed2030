// Bounded reading of regular files: the reading loop shared by every system,
// and the entry that hands a path to the system's own look-and-open
// (posix/file_read.cpp, windows/file_read.cpp).
#include "platform/file_read.h"

#include "platform/system_calls.h"

#include <new>
#include <system_error>

namespace platform {

namespace {

// Bytes asked for per read: the size a file claims is not trusted, so the
// text grows with what really arrives.
constexpr std::size_t readStep = 64 * 1024;

} // namespace

FileRead absentOrUnreadable(const std::filesystem::path& path) noexcept
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    return status.type() == std::filesystem::file_type::not_found ? FileRead::Missing : FileRead::Unreadable;
}

FileRead readBounded(const ReadChunk& readChunk, std::size_t limit, std::string& text) noexcept
{
    text.clear();
    try {
        // Read step by step until the end of the file or the limit.
        while (text.size() < limit) {
            const std::size_t had = text.size();
            const std::size_t wanted = limit - had < readStep ? limit - had : readStep;
            text.resize(had + wanted);
            const long long got = readChunk(text.data() + had, wanted);
            if (got < 0 || static_cast<unsigned long long>(got) > wanted) {
                text.clear();
                return FileRead::Unreadable;
            }
            text.resize(had + static_cast<std::size_t>(got));
            if (got == 0)
                return FileRead::Whole;
        }

        // At the limit: one more byte tells whether the file goes on.
        char probe = 0;
        const long long more = readChunk(&probe, 1);
        if (more < 0) {
            text.clear();
            return FileRead::Unreadable;
        }
        return more == 0 ? FileRead::Whole : FileRead::Cut;
    } catch (const std::bad_alloc&) {
        // No memory for the text: the file cannot be read, like any other failure.
        text.clear();
        return FileRead::Unreadable;
    }
}

FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit, std::string& text) noexcept
{
    text.clear();
    if (path.empty())
        return FileRead::Missing;
    return native::readFile(path, limit, text);
}

} // namespace platform
