// Locating and creating the per-user folder; the environment and the
// system's own base folder come from posix/ or windows/user_folder.cpp.
#include "platform/user_folder.h"

#include "platform/system_calls.h"

#include <system_error>

namespace platform {

namespace {

constexpr const char* gameFolderName = "Quorvel";

} // namespace

UserFolder locateUserFolder()
{
    // APPDATA wins on every platform when it is set.
    if (auto appData = native::environmentPath("APPDATA"); !appData.empty())
        return {appData / gameFolderName, false};
    if (auto base = native::fallbackBase(); !base.empty())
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
