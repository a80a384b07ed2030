// Replacing a file through a temporary file and a rename, so that a crash, a
// full disk or a failed write never leaves a half-written file behind, and a
// power loss right after the replacement brings back neither the old file nor
// nothing at all.
//
// The temporary is "<file>.tmp<pid>" beside the file. A file reached through
// a link whose folder takes no new file is written in place instead. A writer killed in the
// middle of a save leaves its temporary behind; every replacement first
// removes the temporaries of the same file whose writers are gone, and never
// one that a live writer is still using. How a live writer is recognised is
// each system's own (posix/ and windows/file_replace.cpp); what is shared is
// here: which file a path names, which names are temporaries, and the order
// of the steps.
#include "platform/file_replace.h"

#include "platform/system_calls.h"

#include <exception>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

namespace {

using NativeString = std::filesystem::path::string_type;

// The process id in the name of a temporary of `fileName`
// ("<fileName>.tmp<digits>"); nothing for any other name.
std::optional<unsigned long> temporaryWriterId(const NativeString& name, const NativeString& fileName)
{
    const NativeString prefix = fileName + std::filesystem::path(".tmp").native();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0
        || name.size() - prefix.size() > 10)
        return std::nullopt;
    unsigned long id = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        id = id * 10 + static_cast<unsigned long>(name[i] - '0');
    }
    return id;
}

// Removes the temporaries of `target` that dead writers left beside it.
void removeAbandonedTemporaries(const std::filesystem::path& target)
{
    const NativeString fileName = target.filename().native();
    std::error_code error;
    std::filesystem::directory_iterator entry(target.parent_path(), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        if (const auto writerId = temporaryWriterId(entry->path().filename().native(), fileName))
            native::removeIfAbandoned(entry->path(), *writerId);
}

// The file a save replaces: the path itself, or, when the path is a link
// (through any number of links) to a regular file, that file, so the link
// stays and keeps pointing at the new content. A link to nothing, or to
// anything but a regular file, is replaced itself.
std::filesystem::path fileToReplace(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_regular_file(file, error))
        return path;
    return file;
}

// The permission bits the new file takes over: those of the regular file it
// replaces, or none when there is no such file.
std::optional<std::filesystem::perms> modeToKeep(const std::filesystem::path& target)
{
    std::error_code error;
    const std::filesystem::file_status old = std::filesystem::status(target, error);
    if (error || !std::filesystem::is_regular_file(old))
        return std::nullopt;
    return old.permissions();
}

} // namespace

bool replaceFileContent(const std::filesystem::path& path, std::string_view bytes) noexcept
{
    try {
        const std::filesystem::path target = fileToReplace(path);

        // Leftovers of dead writers first, this process's own name included.
        removeAbandonedTemporaries(target);

        // A temporary beside the target, so the rename stays within one file
        // system; every step must succeed before the target is replaced.
        std::filesystem::path temporary = target;
        temporary += ".tmp" + std::to_string(native::currentProcessId());
        const native::TemporaryReplacement outcome =
            native::replaceThroughTemporary(temporary, target, bytes, modeToKeep(target));
        if (outcome == native::TemporaryReplacement::replaced)
            return true;

        // A file reached through a link, in a folder that takes no new file
        // (settings linked into a folder the player may not write), is still
        // written when the file itself may be: in place, without the safety
        // of the rename, so that the choice reaches the file.
        if (outcome == native::TemporaryReplacement::noTemporary && target != path)
            return native::overwriteInPlace(target, bytes);
        return false;
    } catch (const std::exception&) {
        // Only building a path can throw (no memory): nothing was replaced.
        return false;
    }
}

} // namespace platform
