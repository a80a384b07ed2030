// TemporaryFolder for Windows: a fresh folder under the user's temporary
// folder (GetTempPathW), named with the prefix, the process id and a counter,
// made with CreateDirectoryW, which fails rather than reuse an existing one.
#include "temporary_folder.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

namespace {

// The user's temporary folder, as the system names it.
std::filesystem::path systemTemporaryFolder()
{
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH)
        throw std::runtime_error("GetTempPathW failed");
    return std::filesystem::path(std::wstring(buffer, length));
}

} // namespace

TemporaryFolder::TemporaryFolder(const std::string& prefix)
{
    // A name no earlier folder has: the process id, the clock and a counter.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path base = systemTemporaryFolder();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = prefix + std::to_string(GetCurrentProcessId()) + "-"
                                 + std::to_string(GetTickCount64() % 100000) + "-"
                                 + std::to_string(counter++);
        const std::filesystem::path candidate = base / name;
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    throw std::runtime_error("cannot create a temporary folder under " + base.string());
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace testsupport
