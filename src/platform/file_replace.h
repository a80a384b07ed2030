// Replacing a file's content so that readers never see a half-written file,
// and so that the replacement survives a power loss once it has returned.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

/// Writes `bytes` to a new temporary file beside `target`, flushes it to the
/// disk, then renames it over `target` and flushes the rename too. Returns
/// false, leaving `target` as it was and no temporary behind, when any step
/// fails. Never creates folders, never throws.
///
/// When `target` is a link to a regular file, that file is replaced, in its
/// own folder, and the link stays. Where that folder takes no new file, the
/// file is written in place instead when it may be written (not safe against
/// a failed write, but the content reaches it), and left as it is when not.
/// The new file keeps the permissions of the file it replaces (POSIX; Windows
/// keeps no permission bits).
///
/// Temporaries that writers killed in the middle of replacing `target` left
/// beside it are removed first; one that a live writer still uses is kept.
bool replaceFileContent(const std::filesystem::path& target, std::string_view bytes) noexcept;

} // namespace platform
