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
#include <algorithm>
#include <string>
#include <vector>

namespace {

using windowstest::FileCall;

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
    const auto created = std::find_if(calls.begin(), calls.end(), [&](const FileCall& c) {
        return c.name == "CreateFileW" && c.path.rfind(temporaryPrefix, 0) == 0;
    });
    ASSERT_NE(created, calls.end()) << "no new file created beside settings.txt; " << trace;
    const std::wstring temporary = created->path;
    const auto lastWrite = std::find_if(calls.rbegin(), calls.rend(), [&](const FileCall& c) {
                               return c.name == "WriteFile" && c.path == temporary;
                           }).base();
    ASSERT_NE(lastWrite, calls.begin()) << "nothing written to the new file; " << trace;

    // Flushed after the last write, closed after the flush, moved after the close.
    const auto flushed = std::find_if(lastWrite, calls.end(), [&](const FileCall& c) {
        return c.name == "FlushFileBuffers" && c.path == temporary;
    });
    const auto closed = std::find_if(lastWrite, calls.end(), [&](const FileCall& c) {
        return c.name == "CloseHandle" && c.path == temporary;
    });
    const auto moved = std::find_if(created, calls.end(), [&](const FileCall& c) {
        return c.name == "MoveFileExW" && c.path == temporary && c.to == target.wstring();
    });
    ASSERT_NE(moved, calls.end()) << "the new file was not moved over settings.txt; " << trace;
    ASSERT_NE(flushed, calls.end()) << "the new file was not flushed after its content was written; "
                                    << trace;
    ASSERT_NE(closed, calls.end()) << "the new file was not closed; " << trace;
    EXPECT_TRUE(flushed < closed) << "closed before its flush; " << trace;
    EXPECT_TRUE(closed < moved) << "moved before it was closed; " << trace;

    // The move replaces the old file and is on the disk when it returns.
    EXPECT_NE(moved->flags & MOVEFILE_WRITE_THROUGH, 0u) << "the move is not written through; " << trace;
    EXPECT_NE(moved->flags & MOVEFILE_REPLACE_EXISTING, 0u) << trace;
}

} // namespace
