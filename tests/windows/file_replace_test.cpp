// Replacing a file on Windows (platform::replaceFileContent), run under Wine:
// the bytes land exactly (binary, no line-end or end-of-file translation); a
// file that another program holds for a moment is waited for; and a
// replacement that fails keeps the old file whole, leaves no temporary
// behind, and gives up within the wait's bound.
#include "platform/file_replace.h"

#include "file_call_log.h"
#include "files.h"
#include "temporary_folder.h"
#include "windows_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::folderEntries;
using testsupport::readBytes;

// CR LF, a lone LF, Ctrl-Z (end of file to a text-mode reader) and a zero byte.
const std::string awkwardBytes = std::string("one\r\ntwo\nthree\x1a"
                                             "four")
                                 + '\0' + "five\r\n";

TEST(FileReplace, WritesTheBytesExactlyAndLeavesNoTemporary)
{
    testsupport::TemporaryFolder folder{"quorvel-replace-"};
    const fs::path target = folder.path() / L"settings.txt";

    ASSERT_TRUE(platform::replaceFileContent(target, awkwardBytes)) << "a new file";
    EXPECT_EQ(readBytes(target), awkwardBytes);
    ASSERT_TRUE(platform::replaceFileContent(target, "short")) << "over an existing, longer one";
    EXPECT_EQ(readBytes(target), "short");
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"settings.txt"});
}

using Clock = std::chrono::steady_clock;

// The longest a failing replacement may take: its waits for a held file add
// up to about a second.
constexpr std::chrono::seconds giveUpBound{5};

// Seconds since `start`, for the record and for failure messages.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// kernel32's own `function`, past the program's import table: what the
// holder below calls is never seen by a file call log.
template <typename Function>
Function kernel32(const char* function)
{
    // Through a data pointer: GetProcAddress's own type fits no function.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), function)));
}

// Opens `file` for reading with reading and writing shared but not deletion,
// as a virus scanner, a backup tool or an editor may hold it.
HANDLE openWithoutSharingDeletion(const fs::path& file)
{
    const auto createFile = kernel32<decltype(&CreateFileW)>("CreateFileW");
    return createFile(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Another program's handle on a file (openWithoutSharingDeletion), let go by
// a thread of its own after `hold`.
class BriefHolder {
public:
    BriefHolder(const fs::path& file, std::chrono::milliseconds hold)
        : handle_(openWithoutSharingDeletion(file))
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            release_ = std::thread([this, hold] {
                std::this_thread::sleep_for(hold);
                kernel32<decltype(&CloseHandle)>("CloseHandle")(handle_);
            });
    }
    ~BriefHolder()
    {
        if (release_.joinable())
            release_.join();
    }
    BriefHolder(const BriefHolder&) = delete;
    BriefHolder& operator=(const BriefHolder&) = delete;

    /// True when the file was opened (and is held until the hold ends).
    bool holding() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
    std::thread release_;
};

constexpr std::chrono::milliseconds briefHold{200};

class HeldForAMoment : public ::testing::Test {
protected:
    HeldForAMoment() { testsupport::writeBytes(target, old); }

    testsupport::TemporaryFolder folder{"quorvel-replace-"};
    const fs::path target = folder.path() / L"settings.txt";
    const std::string old = "[GRAPHICS]\r\nResolution:800x600\r\n";
};

TEST_F(HeldForAMoment, TheTargetIsWaitedForAndReplaced)
{
    const BriefHolder holder(target, briefHold);
    ASSERT_TRUE(holder.holding());
    const Clock::time_point start = Clock::now();
    EXPECT_TRUE(platform::replaceFileContent(target, awkwardBytes));
    const double seconds = secondsSince(start);
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("replaced after %.3f s with the target held for %lld ms\n", seconds,
                static_cast<long long>(briefHold.count()));
    EXPECT_EQ(readBytes(target), awkwardBytes);
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"settings.txt"});
}

TEST_F(HeldForAMoment, TheNewTemporaryIsWaitedForAndMoved)
{
    // The new temporary is opened by "another program" the moment it is
    // created, as a virus scanner opens a file just written.
    std::unique_ptr<BriefHolder> holder;
    const auto holdTemporary = [&](const std::wstring& path) {
        if (!holder && path.find(L".tmp") != std::wstring::npos)
            holder = std::make_unique<BriefHolder>(path, briefHold);
    };
    Clock::time_point start;
    {
        windowstest::FileCallLog log(holdTemporary);
        ASSERT_TRUE(log.redirected());
        start = Clock::now();
        EXPECT_TRUE(platform::replaceFileContent(target, awkwardBytes)) << "calls:" << log.listing();
    }
    const double seconds = secondsSince(start);
    ASSERT_TRUE(holder && holder->holding()) << "the temporary was never held";
    RecordProperty("seconds", std::to_string(seconds));
    std::printf("replaced after %.3f s with the temporary held for %lld ms\n", seconds,
                static_cast<long long>(briefHold.count()));
    EXPECT_EQ(readBytes(target), awkwardBytes);
    holder.reset();
    EXPECT_EQ(folderEntries(folder.path()), std::vector<std::string>{"settings.txt"});
}

// Something that stands in the way of a replacement while it lives.
using Obstacle = std::shared_ptr<void>;

struct FailureCase {
    const char* name;
    /// Puts the obstacle in place for `target`; the names the folder then holds besides the target.
    std::function<Obstacle(const fs::path& target, std::vector<std::string>& extraEntries)> block;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailedReplacement : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailedReplacement, KeepsTheOldFileWholeAndLeavesNoTemporary)
{
    testsupport::TemporaryFolder folder{"quorvel-replace-"};
    const fs::path target = folder.path() / L"settings.txt";
    const std::string old = "[GRAPHICS]\r\nResolution:800x600\r\n";
    testsupport::writeBytes(target, old);

    std::vector<std::string> entries{"settings.txt"};
    {
        const Obstacle obstacle = GetParam().block(target, entries);
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(platform::replaceFileContent(target, awkwardBytes));
        const double seconds = secondsSince(start);
        RecordProperty("seconds", std::to_string(seconds));
        std::printf("gave up after %.3f s\n", seconds);
        EXPECT_LT(seconds, std::chrono::duration<double>(giveUpBound).count()) << "it does not give up";
        EXPECT_EQ(readBytes(target), old);
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(folderEntries(folder.path()), entries);
    }

    // With the obstacle gone the same replacement goes through.
    EXPECT_TRUE(platform::replaceFileContent(target, awkwardBytes));
    EXPECT_EQ(readBytes(target), awkwardBytes);
}

// The target held open, and never let go, by another reader that does not
// share deletion, as a virus scanner or an editor may hold it.
Obstacle holdOpenWithoutShareDelete(const fs::path& target, std::vector<std::string>&)
{
    const HANDLE handle = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(handle, INVALID_HANDLE_VALUE);
    return Obstacle(handle, [](HANDLE h) { CloseHandle(h); });
}

// A folder with content where the temporary file would go, so the temporary
// can be neither removed nor created.
Obstacle folderInTheTemporarysPlace(const fs::path& target, std::vector<std::string>& extraEntries)
{
    fs::path temporary = target;
    temporary += L".tmp" + std::to_wstring(GetCurrentProcessId());
    fs::create_directory(temporary);
    testsupport::writeBytes(temporary / L"keep.txt", "keep");
    extraEntries.push_back(testsupport::toUtf8(temporary.filename().wstring()));
    return Obstacle(nullptr, [temporary](void*) {
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, FailedReplacement,
    ::testing::Values(FailureCase{"target_open_without_share_delete", holdOpenWithoutShareDelete},
                      FailureCase{"temporary_cannot_be_created", folderInTheTemporarysPlace}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
