// Replacing a file on Windows: while the writer writes, its handle, opened
// without FILE_SHARE_DELETE, makes every deletion fail. MoveFileExW needs
// that handle closed, so for the moment between closing and moving, the
// process id in the name is asked: a temporary whose process still runs is
// kept. A reused id can only keep a leftover until a later replacement,
// never remove a live writer's file. Windows keeps no permission bits: the
// new file has the attributes of a new file.
#include "platform/system_calls.h"
#include "platform/windows/handle.h"

namespace platform::native {

namespace {

// True while the process `id` runs; a process that cannot be asked about
// (another user's, say) counts as running.
bool processRunning(unsigned long id)
{
    const Handle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process.valid())
        return GetLastError() != ERROR_INVALID_PARAMETER;
    return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// Writes every byte.
bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD wanted = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), wanted, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

unsigned long currentProcessId() { return GetCurrentProcessId(); }

void removeIfAbandoned(const std::filesystem::path& temporary, unsigned long writerId)
{
    // This process saves one file at a time: a temporary with its own id is
    // a leftover of an earlier process that had the same id.
    if (writerId != currentProcessId() && processRunning(writerId))
        return;
    DeleteFileW(temporary.c_str());
}

TemporaryReplacement replaceThroughTemporary(const std::filesystem::path& temporary,
                                             const std::filesystem::path& target, std::string_view bytes,
                                             std::optional<std::filesystem::perms> /*mode*/)
{
    // Created new; no other process may delete it while it is open.
    Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return TemporaryReplacement::noTemporary;

    // The content and its flush; then closed and moved over the target, the
    // move itself written through to the disk before it returns.
    if (writeAll(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close()
        && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return TemporaryReplacement::replaced;
    file.close();
    DeleteFileW(temporary.c_str());
    return TemporaryReplacement::failed;
}

bool overwriteInPlace(const std::filesystem::path& file, std::string_view bytes)
{
    // An existing file only; the content from its start, cut to its length.
    Handle handle(CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.valid())
        return false;
    return writeAll(handle.get(), bytes) && SetEndOfFile(handle.get()) && FlushFileBuffers(handle.get());
}

} // namespace platform::native
