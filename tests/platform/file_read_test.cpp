// Bounded reading of regular files: the reading loop over a source whose
// reads can be made to fail at any point, a real file read whole and cut at
// the limit, what counts as missing, and a real read error after a
// successful open.
#include "platform/file_read.h"

#include "system_tools.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::FileRead;

// --- The reading loop, over a scripted source ---------------------------------

// A source of `content` whose reads return at most `chunk` bytes each, and
// whose read number `failingRead` (counted from 0) fails; -1: none fails.
struct ScriptedSource {
    std::string_view content;
    std::size_t chunk = 1 << 20;
    int failingRead = -1;

    std::size_t position = 0;
    int reads = 0;

    long long operator()(char* buffer, std::size_t size)
    {
        if (reads++ == failingRead)
            return -1;
        const std::size_t count = std::min({size, chunk, content.size() - position});
        content.copy(buffer, count, position);
        position += count;
        return static_cast<long long>(count);
    }
};

struct LoopCase {
    const char* name;
    ScriptedSource source;
    std::size_t limit;
    FileRead expected;
    std::string_view text;
};

void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.name; }

class ReadingLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(ReadingLoop, ReadsToTheEndOrTheLimitAndDropsEverythingOnAnError)
{
    LoopCase c = GetParam();
    std::string text = "left from before";
    EXPECT_EQ(platform::readBounded(std::ref(c.source), c.limit, text), c.expected);
    EXPECT_EQ(text, c.text);
}

constexpr std::string_view tenBytes = "0123456789";

INSTANTIATE_TEST_SUITE_P(
    Sources, ReadingLoop,
    ::testing::Values(
        LoopCase{"whole_in_one_read", {tenBytes}, 100, FileRead::Whole, tenBytes},
        LoopCase{"whole_one_byte_at_a_time", {tenBytes, 1}, 100, FileRead::Whole, tenBytes},
        LoopCase{"empty", {""}, 100, FileRead::Whole, ""},
        LoopCase{"exactly_the_limit_is_whole", {tenBytes, 3}, 10, FileRead::Whole, tenBytes},
        LoopCase{"longer_than_the_limit_is_cut", {tenBytes, 3}, 4, FileRead::Cut, "0123"},
        LoopCase{"error_on_the_first_read", {tenBytes, 3, 0}, 100, FileRead::Unreadable, ""},
        LoopCase{"error_after_some_bytes_were_read", {tenBytes, 3, 2}, 100, FileRead::Unreadable, ""},
        LoopCase{"error_where_the_end_would_show", {tenBytes, 5, 2}, 100, FileRead::Unreadable, ""},
        LoopCase{"error_just_past_the_limit", {tenBytes, 4, 1}, 4, FileRead::Unreadable, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingLoopLimits, ASourceThatNeverEndsStopsAtTheLimit)
{
    // Like a device that gives bytes for ever: the text never grows past the limit.
    long long calls = 0;
    const auto endless = [&calls](char* buffer, std::size_t size) {
        ++calls;
        std::fill(buffer, buffer + size, 'z');
        return static_cast<long long>(size);
    };
    std::string text;
    EXPECT_EQ(platform::readBounded(endless, 1 << 20, text), FileRead::Cut);
    EXPECT_EQ(text, std::string(1 << 20, 'z'));
    EXPECT_LT(calls, 100) << "read in large steps";
}

TEST(ReadingLoopLimits, ASourceClaimingMoreThanItWasAskedForIsAnError)
{
    const auto lying = [](char*, std::size_t size) { return static_cast<long long>(size) + 1; };
    std::string text;
    EXPECT_EQ(platform::readBounded(lying, 100, text), FileRead::Unreadable);
    EXPECT_EQ(text, "");
}

// --- Real files -------------------------------------------------------------------

class RegularFile : public ::testing::Test {
protected:
    fs::path write(const char* name, const std::string& bytes) const
    {
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
        return folder.path() / name;
    }

    testsupport::TemporaryFolder folder{"quorvel-read-"};
};

TEST_F(RegularFile, IsReadWholeWithinTheLimitAndCutBeyondIt)
{
    const std::string bytes = "[GRAPHICS]\r\nFullscreen:1\r\n\0binary\xff"s;
    const fs::path file = write("settings.txt", bytes);
    std::string text;
    EXPECT_EQ(platform::readRegularFile(file, 1 << 20, text), FileRead::Whole);
    EXPECT_EQ(text, bytes);
    EXPECT_EQ(platform::readRegularFile(file, bytes.size(), text), FileRead::Whole);
    EXPECT_EQ(text, bytes);
    EXPECT_EQ(platform::readRegularFile(file, 5, text), FileRead::Cut);
    EXPECT_EQ(text, "[GRAP");
}

TEST_F(RegularFile, LargerThanOneReadStepIsReadWhole)
{
    std::string bytes;
    for (int line = 0; bytes.size() < 300'000; ++line)
        bytes += std::to_string(line) + "x" + std::to_string(line) + "\r\n";
    const fs::path file = write("big.txt", bytes);
    std::string text;
    EXPECT_EQ(platform::readRegularFile(file, 16 << 20, text), FileRead::Whole);
    EXPECT_EQ(text, bytes);
}

TEST_F(RegularFile, OnlyWhatIsNotThereAtAllIsMissing)
{
    std::string text = "left from before";
    EXPECT_EQ(platform::readRegularFile(folder.path() / "absent.txt", 100, text), FileRead::Missing);
    EXPECT_EQ(text, "");
    EXPECT_EQ(platform::readRegularFile(folder.path() / "no-folder" / "absent.txt", 100, text),
              FileRead::Missing);
    EXPECT_EQ(platform::readRegularFile(fs::path(), 100, text), FileRead::Missing);
    // A folder is there, but it is no file.
    EXPECT_EQ(platform::readRegularFile(folder.path(), 100, text), FileRead::Unreadable);
    EXPECT_EQ(text, "");
}

TEST_F(RegularFile, AReadErrorAfterASuccessfulOpenIsUnreadable)
{
    // /proc/self/mem is a regular file that opens, but reading it at its
    // start fails (EIO): nothing is mapped at address 0.
    if (testsupport::testSystem != testsupport::System::posix || !fs::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem on this system";
    const fs::path link = folder.path() / "settings.txt";
    fs::create_symlink("/proc/self/mem", link);
    std::string text = "left from before";
    EXPECT_EQ(platform::readRegularFile(link, 1 << 20, text), FileRead::Unreadable);
    EXPECT_EQ(text, "");
}

} // namespace
