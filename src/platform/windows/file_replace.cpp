// Replacing a file on Windows: while the writer writes, its handle, opened
// without FILE_SHARE_DELETE, makes every deletion fail. MoveFileExW needs
// that handle closed, so for the moment between closing and moving, the
// process id in the name is asked: a temporary whose process still runs is
// kept. A reused id can only keep a leftover until a later replacement,
// never remove a live writer's file. Windows keeps no permission bits: the
// new file has the attributes of a new file.
//
// Another program may hold the target or the new temporary open for a
// moment without sharing deletion (a virus scanner looking at the file just
// written, a backup or sync tool, an editor): creating the temporary or
// moving it then fails with a sharing violation, a lock violation or access
// denied. Such holds last milliseconds, so those two steps are tried again
// with growing pauses, about a second in all, before the save gives up. The
// save runs after the settings dialog has closed: nothing on screen waits.
#include "platform/system_calls.h"
#include "platform/windows/handle.h"

#include <array>

namespace platform::native {

namespace {

// The pauses between the tries of a step that another program's hold makes
// fail, in milliseconds: growing, 1000 in all.
constexpr std::array<DWORD, 7> heldFilePauses{10, 20, 40, 80, 160, 320, 370};

// True for the errors of a file that another program holds open.
bool heldByAnotherProgram(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Runs `step` (true when it succeeded, the error in GetLastError when not)
// until it succeeds, fails for another reason than a hold, or the pauses
// are spent.
template <typename Step>
bool retryWhileHeld(Step step)
{
    for (const DWORD pause : heldFilePauses) {
        if (step())
            return true;
        if (!heldByAnotherProgram(GetLastError()))
            return false;
        Sleep(pause);
    }
    return step();
}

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
    Handle file;
    const bool created = retryWhileHeld([&] {
        file = Handle(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        return file.valid();
    });
    if (!created)
        return TemporaryReplacement::noTemporary;

    // The content and its flush; then closed and moved over the target, the
    // move itself written through to the disk before it returns.
    const auto move = [&] {
        return MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               != 0;
    };
    if (writeAll(file.get(), bytes) && FlushFileBuffers(file.get()) && file.close() && retryWhileHeld(move))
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
