// Looking at and opening a file for bounded reading on Windows: a folder or
// a device is refused before opening, a pipe after, and the file is opened
// so that others may go on using it.
#include "platform/system_calls.h"
#include "platform/windows/handle.h"

namespace platform::native {

FileRead readFile(const std::filesystem::path& path, std::size_t limit, std::string& text) noexcept
{
    // A folder, or anything that is not a plain file, is refused before opening.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return absentOrUnreadable(path);
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return FileRead::Unreadable;

    // Opening an existing file or pipe never waits; others may go on using it.
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return absentOrUnreadable(path);

    // Only a file on a disk, and not a folder, is read (pipes and character
    // devices report other types).
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.get(), &information)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileRead::Unreadable;

    const HANDLE handle = file.get();
    return readBounded(
        [handle](char* buffer, std::size_t size) -> long long {
            DWORD got = 0;
            if (!ReadFile(handle, buffer, static_cast<DWORD>(size), &got, nullptr))
                return -1;
            return static_cast<long long>(got);
        },
        limit, text);
}

} // namespace platform::native
