// The redirected file calls: each passes the call on to kernel32's own
// function and notes it in the log that records.
#include "file_call_log.h"

#include "windows_text.h"

namespace windowstest {

namespace {

// The log that records now, and the functions the calls are passed on to.
FileCallLog* recording = nullptr;
// The hooks are plain functions entered through the import table with no object to hand, so the
// log and these pointers are globals. Each pointer is filled by redirect() and keeps its value
// after the log is gone.
decltype(&CreateFileW) realCreateFile = nullptr;
decltype(&WriteFile) realWriteFile = nullptr;
decltype(&FlushFileBuffers) realFlushFileBuffers = nullptr;
decltype(&CloseHandle) realCloseHandle = nullptr;
decltype(&MoveFileExW) realMoveFileEx = nullptr;

} // namespace

// The replacements, with access to the log's insides.
struct FileCallHooks {
    // The path `handle` was opened with, or a stand-in for another handle.
    static std::wstring pathOf(HANDLE handle)
    {
        // Callers check that a log records before coming here. find() rather than operator[] keeps
        // a lookup from adding an unknown handle to the map, which closeHandle would then take for
        // a recorded file.
        const auto found = recording->paths_.find(handle);
        return found == recording->paths_.end() ? L"(another handle)" : found->second;
    }

    static HANDLE WINAPI createFile(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                    DWORD disposition, DWORD attributes, HANDLE templateFile)
    {
        const HANDLE handle =
            realCreateFile(path, access, share, security, disposition, attributes, templateFile);
        // A failed open is passed back unrecorded and without the action, its error code
        // untouched.
        if (recording == nullptr || handle == INVALID_HANDLE_VALUE)
            return handle;
        // The caller's error code survives the note and the action.
        const DWORD error = GetLastError();
        recording->paths_[handle] = path;
        recording->calls_.push_back({"CreateFileW", path});
        // The action runs before the caller has the handle, so it can open the new file ahead of
        // the caller's first write.
        if (recording->afterCreate_)
            recording->afterCreate_(path);
        SetLastError(error);
        return handle;
    }

    static BOOL WINAPI writeFile(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written,
                                 LPOVERLAPPED overlapped)
    {
        // Noted before the real call, so the last error the caller reads is the one WriteFile
        // left.
        if (recording != nullptr)
            recording->calls_.push_back({"WriteFile", pathOf(file)});
        return realWriteFile(file, bytes, count, written, overlapped);
    }

    static BOOL WINAPI flushFileBuffers(HANDLE file)
    {
        if (recording != nullptr)
            recording->calls_.push_back({"FlushFileBuffers", pathOf(file)});
        return realFlushFileBuffers(file);
    }

    static BOOL WINAPI closeHandle(HANDLE handle)
    {
        // CloseHandle also closes threads, events and the like; only handles seen by createFile
        // are noted.
        if (recording != nullptr && recording->paths_.contains(handle)) {
            recording->calls_.push_back({"CloseHandle", pathOf(handle)});
            // Forgotten before the real close, since Windows may give the same value to a later
            // handle, which would otherwise be listed under this path.
            recording->paths_.erase(handle);
        }
        return realCloseHandle(handle);
    }

    static BOOL WINAPI moveFileEx(LPCWSTR from, LPCWSTR to, DWORD flags)
    {
        const BOOL moved = realMoveFileEx(from, to, flags);
        // Failed moves are noted too, so a move that fails twice and then succeeds gives three
        // entries.
        if (recording != nullptr) {
            const DWORD error = GetLastError();
            recording->calls_.push_back({moved ? "MoveFileExW" : "MoveFileExW (failed)", from, to, flags});
            SetLastError(error);
        }
        return moved;
    }
};

namespace {

// Redirects `function` of kernel32 to `hook`, keeping the original in `real`.
template <typename Function>
std::unique_ptr<ImportPatch> redirect(const char* function, Function hook, Function& real)
{
    // Function is deduced from both `hook` and `real`, so a hook whose signature differs from the
    // kernel32 declaration does not compile.
    auto patch = std::make_unique<ImportPatch>("kernel32.dll", function, reinterpret_cast<void*>(hook));
    real = reinterpret_cast<Function>(patch->original());
    return patch;
}

} // namespace

FileCallLog::FileCallLog(std::function<void(const std::wstring&)> afterCreate)
    : afterCreate_(std::move(afterCreate))
{
    patches_.push_back(redirect("CreateFileW", &FileCallHooks::createFile, realCreateFile));
    patches_.push_back(redirect("WriteFile", &FileCallHooks::writeFile, realWriteFile));
    patches_.push_back(redirect("FlushFileBuffers", &FileCallHooks::flushFileBuffers, realFlushFileBuffers));
    patches_.push_back(redirect("CloseHandle", &FileCallHooks::closeHandle, realCloseHandle));
    patches_.push_back(redirect("MoveFileExW", &FileCallHooks::moveFileEx, realMoveFileEx));
    // Set last, so nothing is noted until all five redirections have been made.
    recording = this;
}

FileCallLog::~FileCallLog()
{
    // Cleared first, so calls made while the patches are being removed are passed on without
    // touching this log.
    recording = nullptr;
    patches_.clear();
}

bool FileCallLog::redirected() const
{
    for (const auto& patch : patches_)
        if (patch->original() == nullptr)
            return false;
    return true;
}

std::string FileCallLog::listing() const
{
    // Each entry starts with a line break, to follow a label such as "calls:"; a move reads
    // "MoveFileExW a -> b", and its flags are left out.
    std::string text;
    for (const FileCall& call : calls_)
        text += "\n  " + call.name + " " + testsupport::toUtf8(call.path)
                + (call.to.empty() ? "" : " -> " + testsupport::toUtf8(call.to));
    return text;
}

} // namespace windowstest
