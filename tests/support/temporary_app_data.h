// A per-user folder of a test's own: APPDATA points at a fresh temporary
// folder while the object lives, and gets its old value (or none) back after.
#pragma once

#include "launcher_facts.h"
#include "temporary_folder.h"

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

/// Points APPDATA at a new temporary folder for the object's life.
class TemporaryAppData {
public:
    /// Whether the game's folder is made under the new base.
    enum class GameFolder { absent, created };

    /// Makes the base folder (and the game's folder, when asked) and sets APPDATA.
    explicit TemporaryAppData(GameFolder game = GameFolder::created,
                              const std::string& prefix = "quorvel-appdata-");
    /// Restores APPDATA; the folder is then removed with all that was written.
    ~TemporaryAppData();

    TemporaryAppData(const TemporaryAppData&) = delete;
    TemporaryAppData& operator=(const TemporaryAppData&) = delete;

    /// The folder APPDATA names.
    const std::filesystem::path& base() const { return folder_.path(); }
    /// The game's folder under it.
    std::filesystem::path gameFolder() const { return gameFolderIn(base()); }

private:
    TemporaryFolder folder_;
    std::optional<std::string> saved_;
};

} // namespace testsupport
