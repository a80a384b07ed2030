// The environment and the per-user configuration base on POSIX systems: the
// XDG base folder, else ~/.config.
#include "platform/system_calls.h"

#include <cstdlib>

namespace platform::native {

std::filesystem::path environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == 0)
        return {};
    return std::filesystem::path(value);
}

std::filesystem::path fallbackBase()
{
    if (auto xdg = environmentPath("XDG_CONFIG_HOME"); !xdg.empty())
        return xdg;
    if (auto home = environmentPath("HOME"); !home.empty())
        return home / ".config";
    return {};
}

} // namespace platform::native
