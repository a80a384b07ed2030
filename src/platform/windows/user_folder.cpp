// The environment and the per-user configuration base on Windows: variables
// read in wide characters, and the roaming application-data folder.
#include "platform/system_calls.h"

#include <windows.h>

#include <shlobj.h>

namespace platform::native {

std::filesystem::path environmentPath(const char* name)
{
    // Wide characters, so that a user name outside the ANSI code page survives.
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    // First the length (with its terminator), then the value; the variable
    // may change in between, so try again while it has grown.
    std::wstring value;
    DWORD length = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    while (length > value.size()) {
        value.resize(length);
        length = GetEnvironmentVariableW(wideName.c_str(), value.data(), length);
    }
    // Unset gives 0; otherwise the length without the terminator.
    value.resize(length);
    if (value.empty())
        return {};
    return std::filesystem::path(value);
}

std::filesystem::path fallbackBase()
{
    PWSTR roaming = nullptr;
    std::filesystem::path base;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming) == S_OK)
        base = roaming;
    CoTaskMemFree(roaming);
    return base;
}

} // namespace platform::native
