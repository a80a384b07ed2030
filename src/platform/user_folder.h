// The per-user folder where the launcher keeps settings.txt and the four
// resolution list files.
//
// The folder is named "Quorvel" and sits under a base folder: the value of
// APPDATA when it is set and not empty (on every platform), otherwise the
// platform's own per-user configuration folder ($XDG_CONFIG_HOME, else
// $HOME/.config; on Windows the roaming application-data folder).
#pragma once

#include <filesystem>

namespace platform {

/// Where the per-user folder is and how it may be created.
struct UserFolder {
    std::filesystem::path path;    ///< the "Quorvel" folder itself; empty when no base exists at all
    bool fromFallbackBase = false; ///< true when the base is not APPDATA
};

/// Locates the per-user folder; reads the environment afresh on every call.
UserFolder locateUserFolder();

/// Creates the per-user folder. Under APPDATA only the one "Quorvel" level is
/// created; under the fallback base the missing folders of the base are made
/// too, since a new account may have no configuration folder yet. Failures,
/// including the folder existing already, are ignored.
void createUserFolder(const UserFolder& folder);

} // namespace platform
