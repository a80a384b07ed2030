// The file calls of the program's own code, recorded while an object lives:
// CreateFileW, WriteFile, FlushFileBuffers, CloseHandle and MoveFileExW,
// each with the path its handle was opened with. The calls are redirected
// through the program's import table (import_patch.h) and passed on; one
// log records at a time.
#pragma once

#include "import_patch.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace windowstest {

/// One recorded call.
struct FileCall {
    std::string name;     ///< "CreateFileW", "WriteFile", "FlushFileBuffers", "CloseHandle", "MoveFileExW"
    std::wstring path;    ///< the path created, written, flushed, closed or moved
    std::wstring to = {}; ///< a move's new name
    DWORD flags = 0;      ///< a move's flags
};

/// Records the file calls of the program's own code while it lives.
class FileCallLog {
public:
    /// Starts recording; `afterCreate`, when given, is called with the path
    /// of each file that CreateFileW opened or created, right after.
    explicit FileCallLog(std::function<void(const std::wstring&)> afterCreate = {});
    /// Stops recording.
    ~FileCallLog();

    FileCallLog(const FileCallLog&) = delete;
    FileCallLog& operator=(const FileCallLog&) = delete;

    /// True when every one of the five calls is redirected (the program
    /// imports them all).
    bool redirected() const;

    /// The calls so far, in order.
    const std::vector<FileCall>& calls() const { return calls_; }

    /// The calls, one a line, for failure messages.
    std::string listing() const;

private:
    friend struct FileCallHooks;

    std::function<void(const std::wstring&)> afterCreate_;
    std::vector<FileCall> calls_;
    std::map<HANDLE, std::wstring> paths_;
    std::vector<std::unique_ptr<ImportPatch>> patches_;
};

} // namespace windowstest
