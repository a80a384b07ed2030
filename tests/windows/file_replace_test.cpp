// Replacing a file on Windows (platform::replaceFileContent), run under Wine:
// the bytes land exactly (binary, no line-end or end-of-file translation),
// and a replacement that fails keeps the old file whole and leaves no
// temporary behind.
#include "platform/file_replace.h"

#include "files.h"
#include "temporary_folder.h"
#include "windows_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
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
        EXPECT_FALSE(platform::replaceFileContent(target, awkwardBytes));
        EXPECT_EQ(readBytes(target), old);
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(folderEntries(folder.path()), entries);
    }

    // With the obstacle gone the same replacement goes through.
    EXPECT_TRUE(platform::replaceFileContent(target, awkwardBytes));
    EXPECT_EQ(readBytes(target), awkwardBytes);
}

// The target held open by another reader that does not share deletion, as a
// virus scanner or an editor may hold it.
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
