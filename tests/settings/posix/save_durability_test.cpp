// A save that survives a power loss, checked on the real save
// (settings::saveGraphicsSettings) through the system calls it makes: the
// new file's content is written, the new file is flushed to the disk, it is
// renamed over settings.txt, and then the folder, which holds the rename, is
// flushed. Without the first flush, file systems that delay writing data
// (XFS, btrfs) can bring back an empty or half-written settings.txt after a
// power loss soon after the save; without the second, the old one.
//
// The calls are recorded by this program's own definitions of open, write,
// fsync, fdatasync, rename and close, which the save's calls reach before
// the C library's (the program is linked from the save's static libraries)
// and which pass every call on. They record only while a save runs.
#include "settings/graphics_settings.h"

#include "settings_text.h"
#include "temporary_user_folder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

/// One call the save made, with the descriptor's path resolved.
struct Call {
    std::string name;    ///< "open", "write", "fsync", "rename", "close"
    std::string path;    ///< the path opened, written, flushed, closed or renamed
    std::string to = {}; ///< a rename's new name
    int flags = 0;       ///< an open's flags
};

/// The calls of the save that runs now; null when none runs.
std::vector<Call>* recording = nullptr;
/// The path each open descriptor was opened with, while recording.
std::map<int, std::string> openPaths;

/// The C library's definition of `name`, next after this program's.
template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

/// Notes a call on the descriptor `fd`.
void noteOn(const char* name, int fd)
{
    if (recording == nullptr)
        return;
    const auto opened = openPaths.find(fd);
    recording->push_back({name, opened == openPaths.end() ? "fd " + std::to_string(fd) : opened->second});
}

/// Notes an open that gave `fd`.
void noteOpen(const char* path, int flags, int fd)
{
    if (recording == nullptr || fd < 0)
        return;
    openPaths[fd] = path;
    recording->push_back({"open", path, "", flags});
}

/// The mode argument of an open that creates a file.
mode_t modeOf(int flags, va_list& arguments)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

/// The C library's open or open64.
using OpenFunction = int (*)(const char*, int, ...);

/// Passes an open on to `real` and notes it.
int openNoted(OpenFunction real, const char* path, int flags, mode_t mode)
{
    const int fd = real(path, flags, mode);
    noteOpen(path, flags, fd);
    return fd;
}

} // namespace

// The program's own definitions: each passes the call on and notes it.
extern "C" {

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<OpenFunction>("open");
    return openNoted(real, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    static const auto real = next<OpenFunction>("open64");
    return openNoted(real, path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t written = real(fd, bytes, count);
    if (written > 0)
        noteOn("write", fd);
    return written;
}

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    noteOn("fsync", fd);
    return real(fd);
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    noteOn("fsync", fd);
    return real(fd);
}

int rename(const char* from, const char* to)
{
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    if (recording != nullptr && result == 0)
        recording->push_back({"rename", from, to});
    return result;
}

int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    noteOn("close", fd);
    if (recording != nullptr)
        openPaths.erase(fd);
    return real(fd);
}

} // extern "C"

namespace {

void PrintTo(const Call& call, std::ostream* out)
{
    *out << call.name << " " << call.path << (call.to.empty() ? "" : " -> " + call.to);
}

/// The calls in order, one a line, for failure messages.
std::string listOf(const std::vector<Call>& calls)
{
    std::string text;
    for (const Call& call : calls)
        text += "\n  " + testing::PrintToString(call);
    return text;
}

class SaveDurability : public testsupport::TemporaryUserFolder {
protected:
    /// The calls of one save of `settings`.
    std::vector<Call> callsOfSave(const settings::GraphicsSettings& settings)
    {
        std::vector<Call> calls;
        openPaths.clear();
        recording = &calls;
        settings::saveGraphicsSettings(settings);
        recording = nullptr;
        return calls;
    }
};

TEST_F(SaveDurability, TheNewFileIsFlushedBeforeTheRenameAndTheFolderAfterIt)
{
    // An earlier save's file, as a player's folder has it.
    makeGameFolder();
    writeFile("settings.txt", testsupport::settingsText(settings::GraphicsSettings{}));
    const std::string target = (gameFolder() / "settings.txt").string();
    settings::GraphicsSettings chosen;
    chosen.resolutionWidth = 2560;
    chosen.resolutionHeight = 1440;
    chosen.fullscreen = 1;

    const std::vector<Call> calls = callsOfSave(chosen);
    const std::string trace = "the save's calls:" + listOf(calls);
    ASSERT_EQ(readFile("settings.txt"), testsupport::settingsText(chosen)) << trace;

    // The new file: created beside the target, then written.
    const auto created = std::find_if(calls.begin(), calls.end(), [&](const Call& c) {
        return c.name == "open" && (c.flags & O_CREAT) != 0 && c.path.rfind(target + ".tmp", 0) == 0;
    });
    ASSERT_NE(created, calls.end()) << "no new file created beside settings.txt; " << trace;
    const std::string temporary = created->path;
    const auto lastWrite = std::find_if(calls.rbegin(), calls.rend(), [&](const Call& c) {
                               return c.name == "write" && c.path == temporary;
                           }).base();
    ASSERT_NE(lastWrite, calls.begin()) << "nothing written to " << temporary << "; " << trace;

    // Its flush after the last write, then the rename after the flush.
    const auto flushed = std::find_if(
        lastWrite, calls.end(), [&](const Call& c) { return c.name == "fsync" && c.path == temporary; });
    const auto renamed = std::find_if(created, calls.end(), [&](const Call& c) {
        return c.name == "rename" && c.path == temporary && c.to == target;
    });
    ASSERT_NE(renamed, calls.end()) << "the new file was not renamed over settings.txt; " << trace;
    ASSERT_NE(flushed, calls.end()) << "the new file was not flushed after its content was written; "
                                    << trace;
    EXPECT_TRUE(flushed < renamed) << "the rename comes before the new file's flush; " << trace;

    // The folder, opened as a folder, flushed after the rename.
    const std::string folder = gameFolder().string();
    EXPECT_NE(std::find_if(renamed, calls.end(),
                           [&](const Call& c) { return c.name == "fsync" && c.path == folder; }),
              calls.end())
        << "the folder was not flushed after the rename; " << trace;
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [&](const Call& c) {
                               return c.name == "open" && c.path == folder && (c.flags & O_DIRECTORY) != 0;
                           }),
              calls.end())
        << "the folder was not opened as a folder; " << trace;
}

} // namespace
