// Replacing a file's content so that readers never see a half-written file.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

/// Writes `bytes` to a new temporary file beside `target`, flushes it to the
/// disk, then renames it over `target`. Returns false, leaving `target` as it
/// was and no temporary behind, when any step fails. Never creates folders.
bool replaceFileContent(const std::filesystem::path& target, std::string_view bytes);

} // namespace platform
