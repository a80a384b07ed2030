// Locating and creating the per-user folder.
#include "platform/user_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <shlobj.h>
#endif

namespace platform {

namespace {

constexpr const char* gameFolderName = "Quorvel";

// The value of an environment variable, or an empty path when it is unset or empty.
std::filesystem::path environmentPath(const char* name)
{
#ifdef _WIN32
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
#else
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == 0)
        return {};
    return std::filesystem::path(value);
#endif
}

// The platform's own per-user configuration base, used when APPDATA is absent.
std::filesystem::path fallbackBase()
{
#ifdef _WIN32
    PWSTR roaming = nullptr;
    std::filesystem::path base;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming) == S_OK)
        base = roaming;
    CoTaskMemFree(roaming);
    return base;
#else
    if (auto xdg = environmentPath("XDG_CONFIG_HOME"); !xdg.empty())
        return xdg;
    if (auto home = environmentPath("HOME"); !home.empty())
        return home / ".config";
    return {};
#endif
}

} // namespace

UserFolder locateUserFolder()
{
    // APPDATA wins on every platform when it is set.
    if (auto appData = environmentPath("APPDATA"); !appData.empty())
        return {appData / gameFolderName, false};
    if (auto base = fallbackBase(); !base.empty())
        return {base / gameFolderName, true};
    return {};
}

void createUserFolder(const UserFolder& folder)
{
    if (folder.path.empty())
        return;
    std::error_code ignored;
    // The fallback base may not exist yet on a new account: make it too.
    if (folder.fromFallbackBase)
        std::filesystem::create_directories(folder.path.parent_path(), ignored);
    std::filesystem::create_directory(folder.path, ignored);
}

} // namespace platform
