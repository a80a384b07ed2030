// A save that survives a power loss on Windows, checked on the real save
// (settings::saveGraphicsSettings) through the calls it makes, under Wine:
// the new file's content is written and flushed (FlushFileBuffers), the file
// closed, and then moved over settings.txt with a move that is written
// through to the disk before it returns (MOVEFILE_WRITE_THROUGH), replacing
// the old file.
#include "settings/graphics_settings.h"

#include "files.h"
#include "settings_text.h"
#include "temporary_app_data.h"

#include <gtest/gtest.h>

// <windows.h> (through the log's header) after the test support, whose names
// its macros would change.
#include "file_call_log.h"

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using windowstest::FileCall;

/// The position of the first call at or after `from` that `matches`; none when there is none.
template <typename Match>
std::optional<std::size_t> firstFrom(const std::vector<FileCall>& calls, std::size_t from, Match matches)
{
    for (std::size_t at = from; at < calls.size(); ++at)
        if (matches(calls[at]))
            return at;
    return std::nullopt;
}

TEST(SaveDurability, TheNewFileIsFlushedClosedThenMovedWithAWriteThroughMove)
{
    testsupport::TemporaryAppData appData;
    const std::filesystem::path target = appData.gameFolder() / L"settings.txt";
    testsupport::writeBytes(target, testsupport::settingsText(settings::GraphicsSettings{}));
    settings::GraphicsSettings chosen;
    chosen.resolutionWidth = 2560;
    chosen.resolutionHeight = 1440;
    chosen.antialiasing = 1;

    windowstest::FileCallLog log;
    ASSERT_TRUE(log.redirected()) << "the program does not import every file call it is expected to";
    settings::saveGraphicsSettings(chosen);
    const std::vector<FileCall> calls = log.calls();
    const std::string trace = "the save's calls:" + log.listing();
    ASSERT_EQ(testsupport::readBytes(target), testsupport::settingsText(chosen)) << trace;

    // The new file: created beside the target, then written.
    const std::wstring temporaryPrefix = target.wstring() + L".tmp";
    const auto created = firstFrom(calls, 0, [&](const FileCall& c) {
        return c.name == "CreateFileW" && c.path.rfind(temporaryPrefix, 0) == 0;
    });
    ASSERT_TRUE(created) << "no new file created beside settings.txt; " << trace;
    const std::wstring temporary = calls[*created].path;
    std::optional<std::size_t> lastWrite;
    for (std::size_t at = *created; at < calls.size(); ++at)
        if (calls[at].name == "WriteFile" && calls[at].path == temporary)
            lastWrite = at;
    ASSERT_TRUE(lastWrite) << "nothing written to the new file; " << trace;

    // Flushed after the last write, closed after the flush, moved after the close.
    const auto flushed = firstFrom(calls, *lastWrite, [&](const FileCall& c) {
        return c.name == "FlushFileBuffers" && c.path == temporary;
    });
    const auto closed = firstFrom(
        calls, *lastWrite, [&](const FileCall& c) { return c.name == "CloseHandle" && c.path == temporary; });
    const auto moved = firstFrom(calls, *created, [&](const FileCall& c) {
        return c.name == "MoveFileExW" && c.path == temporary && c.to == target.wstring();
    });
    ASSERT_TRUE(moved) << "the new file was not moved over settings.txt; " << trace;
    ASSERT_TRUE(flushed) << "the new file was not flushed after its content was written; " << trace;
    ASSERT_TRUE(closed) << "the new file was not closed; " << trace;
    EXPECT_LT(*flushed, *closed) << "closed before its flush; " << trace;
    EXPECT_LT(*closed, *moved) << "moved before it was closed; " << trace;

    // The move replaces the old file and is on the disk when it returns.
    EXPECT_NE(calls[*moved].flags & MOVEFILE_WRITE_THROUGH, 0u)
        << "the move is not written through; " << trace;
    EXPECT_NE(calls[*moved].flags & MOVEFILE_REPLACE_EXISTING, 0u) << trace;
}

} // namespace
