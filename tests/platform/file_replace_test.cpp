// Replacing a file on POSIX systems: the temporaries of earlier saves, those
// of dead writers removed by the next replacement of the same file, one that
// a live writer still uses kept (the writers are real processes, caught in
// the middle of a save); links and file modes kept. The cases of both
// systems are in file_replace_basics_test.cpp.
#include "platform/file_replace.h"

#include "child_process.h"
#include "files.h"
#include "polling.h"
#include "replacement.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using file_replace_tests::Replacement;

// A writer process in the middle of replacing settings.txt with 64 MiB,
// caught while it holds its temporary: stopped, or killed. A writer still
// there when this goes away is killed.
class WriterCaughtMidSave {
public:
    WriterCaughtMidSave(const fs::path& target, int signal)
    {
        const std::string payload(64 << 20, 'w');
        // A writer that finishes before it is caught is let go and another
        // one started, on the file as it was: the one that finished has
        // replaced it.
        const std::optional<std::string> before = testsupport::readBytes(target);
        const auto restore = [&] {
            if (before)
                testsupport::writeBytes(target, *before);
            else
                fs::remove(target);
        };
        for (int attempt = 0; attempt < 5 && !caught_; ++attempt) {
            writer_ = std::make_unique<testsupport::ChildProcess>(
                [&] { return platform::replaceFileContent(target, payload) ? 0 : 1; });
            temporary_ = target;
            temporary_ += ".tmp" + std::to_string(writer_->pid());
            testsupport::waitUntil([&] { return lockedByOther(temporary_) || !writer_->running(); }, 20s,
                                   1ms);
            if (!writer_->running()) {
                restore();
                continue;
            }
            writer_->signal(signal);
            const bool held = signal == SIGSTOP ? writer_->waitUntilStopped(writerLimit)
                                                : writer_->waitForExit(writerLimit).has_value();
            caught_ = held && fs::exists(temporary_);
            // Not caught: its save went through, or goes through now.
            if (!caught_) {
                if (signal == SIGSTOP)
                    resumeAndWait();
                restore();
            }
        }
    }

    /// True when the writer was caught holding its temporary.
    bool caught() const { return caught_; }
    /// The writer's temporary.
    const fs::path& temporary() const { return temporary_; }

    /// Lets a stopped writer go on and waits for its end; its exit code, or
    /// nothing when it has not ended within the limit.
    std::optional<int> resumeAndWait()
    {
        writer_->signal(SIGCONT);
        return writer_->waitForExit(writerLimit);
    }

private:
    // How long a writer may take to stop, to die, or to finish its save.
    static constexpr auto writerLimit = 60s;

    // True when another process holds the lock of `file`.
    static bool lockedByOther(const fs::path& file)
    {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
        close(fd);
        return locked;
    }

    std::unique_ptr<testsupport::ChildProcess> writer_;
    fs::path temporary_;
    bool caught_ = false;
};

TEST_F(Replacement, TemporaryOfAKilledWriterIsRemovedByTheNextReplacement)
{
    write("settings.txt", "old");
    WriterCaughtMidSave writer(target, SIGKILL);
    ASSERT_TRUE(writer.caught()) << "no writer could be caught in the middle of its save";
    EXPECT_EQ(read("settings.txt"), "old") << "a killed save leaves the file as it was";

    EXPECT_TRUE(platform::replaceFileContent(target, "new"));

    EXPECT_FALSE(fs::exists(writer.temporary()));
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.txt"});
    EXPECT_EQ(read("settings.txt"), "new");
}

TEST_F(Replacement, TemporaryOfALiveWriterIsKeptAndItsSaveCompletes)
{
    write("settings.txt", "old");
    WriterCaughtMidSave writer(target, SIGSTOP);
    ASSERT_TRUE(writer.caught()) << "no writer could be caught in the middle of its save";

    EXPECT_TRUE(platform::replaceFileContent(target, "from another writer"));
    EXPECT_TRUE(fs::exists(writer.temporary())) << "a live writer's temporary was removed";
    EXPECT_EQ(read("settings.txt"), "from another writer");

    const std::optional<int> exitCode = writer.resumeAndWait();
    ASSERT_TRUE(exitCode) << "the live writer did not finish its save";
    EXPECT_EQ(*exitCode, 0) << "the live writer's save failed";
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.txt"});
    EXPECT_EQ(fs::file_size(target), 64u << 20) << "the last save to finish wins";
}

// What stands at the path before a save, and what must stand there after it.
struct KeptCase {
    const char* name;
    // Makes the path's entry; the real file, if any, goes to the "kept" folder.
    void (*make)(const fs::path& folder, const fs::path& target);
    bool linkAfter;      // the path is still a link after the save
    fs::perms modeAfter; // the permission bits of the file that holds the content
};

TEST_F(Replacement, KeepsTheLinkAtThePathAndTheModeOfTheFile)
{
    constexpr auto rw = fs::perms::owner_read | fs::perms::owner_write;
    constexpr auto rwr = rw | fs::perms::group_read;
    const KeptCase cases[] = {
        {"a plain file of mode 0600",
         [](const fs::path&, const fs::path& target) {
             testsupport::writeBytes(target, "old");
             fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
         },
         false, rw},
        {"a link to a file of mode 0640 in another folder",
         [](const fs::path& folder, const fs::path& target) {
             testsupport::writeBytes(folder / "kept" / "real.txt", "old");
             fs::permissions(folder / "kept" / "real.txt",
                             fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             fs::create_symlink(folder / "kept" / "real.txt", target);
         },
         true, rwr},
        {"a relative link to a link to a file",
         [](const fs::path& folder, const fs::path& target) {
             testsupport::writeBytes(folder / "kept" / "real.txt", "old");
             fs::permissions(folder / "kept" / "real.txt", fs::perms::owner_read | fs::perms::owner_write);
             fs::create_symlink("kept/real.txt", folder / "middle.txt");
             fs::create_symlink("middle.txt", target);
         },
         true, rw},
        {"a link that points nowhere is replaced by the file",
         [](const fs::path& folder, const fs::path& target) {
             fs::create_symlink(folder / "gone.txt", target);
         },
         false, fs::perms::none},
    };
    for (const KeptCase& item : cases) {
        SCOPED_TRACE(item.name);
        testsupport::TemporaryFolder place{"quorvel-kept-"};
        fs::create_directory(place.path() / "kept");
        const fs::path at = place.path() / "settings.txt";
        item.make(place.path(), at);

        ASSERT_TRUE(platform::replaceFileContent(at, "new"));
        EXPECT_EQ(item.linkAfter, fs::is_symlink(at));
        EXPECT_EQ(testsupport::readBytes(at), "new");
        if (item.modeAfter != fs::perms::none) {
            EXPECT_EQ(item.modeAfter, fs::status(at).permissions() & fs::perms::all);
        }
        // No temporary is left, beside the link or beside the file.
        for (const fs::path& folder : {place.path(), place.path() / "kept"})
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << entry.path();
    }
}

// Runs `save` in a child process without root's right to write anywhere (as
// nobody, when the test runs as root); whether it returned true. A child
// that does not end within 30 s counts as a failed save (and is killed).
bool savedWithoutPrivilege(const std::function<bool()>& save)
{
    testsupport::ChildProcess child([&] {
        constexpr uid_t nobody = 65534;
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
            return 2;
        return save() ? 0 : 1;
    });
    return child.waitForExit(30s) == 0;
}

// Settings linked into a folder that takes no new file (the player's own
// folder holds the link, the file sits in one they may not write): the file
// is written in place when it may be written, and left alone when it may not.
TEST_F(Replacement, ALinkIntoAFolderThatTakesNoNewFileStillReachesAWritableFile)
{
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "a writable file" : "a read-only file");
        testsupport::TemporaryFolder place{"quorvel-locked-"};
        const fs::path home = place.path() / "home";
        const fs::path locked = place.path() / "locked";
        fs::create_directories(home);
        fs::create_directories(locked);
        testsupport::writeBytes(locked / "real.txt", "old content");
        fs::create_symlink(locked / "real.txt", home / "settings.txt");
        const auto fileMode = static_cast<fs::perms>(writable ? 0666 : 0444);
        fs::permissions(locked / "real.txt", fileMode);
        fs::permissions(locked, static_cast<fs::perms>(0555));
        fs::permissions(home, fs::perms::all);
        fs::permissions(place.path(), static_cast<fs::perms>(0711));

        EXPECT_EQ(writable, savedWithoutPrivilege(
                                [&] { return platform::replaceFileContent(home / "settings.txt", "new"); }));

        EXPECT_TRUE(fs::is_symlink(home / "settings.txt"));
        EXPECT_EQ(testsupport::readBytes(locked / "real.txt"), writable ? "new" : "old content");
        EXPECT_EQ(fileMode, fs::status(locked / "real.txt").permissions() & fs::perms::all);
        EXPECT_EQ(testsupport::folderEntries(locked), std::vector<std::string>{"real.txt"});
        EXPECT_EQ(testsupport::folderEntries(home), std::vector<std::string>{"settings.txt"});
        fs::permissions(locked, fs::perms::owner_all);
    }
}

TEST_F(Replacement, ALeftoverWithThisProcesssOwnIdIsReplaced)
{
    // An earlier process with the same id died mid-save.
    const std::string own = "settings.txt.tmp" + std::to_string(getpid());
    write(own, "half");
    EXPECT_TRUE(platform::replaceFileContent(target, "new"));
    EXPECT_EQ(entries(), std::vector<std::string>{"settings.txt"});
    EXPECT_EQ(read("settings.txt"), "new");
}

} // namespace
