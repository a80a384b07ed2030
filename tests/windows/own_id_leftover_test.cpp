// A temporary that an earlier launcher left beside a file when it was killed
// in the middle of a save, and whose name carries this process's id:
// Windows hands out process ids again soon (Wine starts every session's ids
// afresh), so a leftover named "<file>.tmp<own id>" is a dead writer's, not
// this process's. The real save of settings.txt and the creation of a
// missing resolution list remove it and go through, run under Wine.
#include "settings/graphics_settings.h"
#include "settings/resolution_catalogue.h"

#include "files.h"
#include "settings_text.h"
#include "temporary_app_data.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace settings;
namespace fs = std::filesystem;

// What a save killed after its first bytes leaves in its temporary.
const std::string halfWritten = "[GRAPHICS]\r\nResol";

struct LeftoverCase {
    const char* name;
    const char* file;              ///< the file of the per-user folder that is written
    std::function<void()> write;   ///< what the launcher does that writes it
    std::string expected;          ///< the file's bytes afterwards
    std::vector<std::string> kept; ///< the folder's entries afterwards, sorted
    std::function<void()> checkIn; ///< what the launcher then holds in memory
};

// Test names and failure messages show the case by its name.
void PrintTo(const LeftoverCase& c, std::ostream* out) { *out << c.name; }

class OwnIdLeftover : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(OwnIdLeftover, IsRemovedAndTheFileIsWritten)
{
    const LeftoverCase& c = GetParam();
    testsupport::TemporaryAppData appData;
    const fs::path leftover =
        appData.gameFolder() / (std::string(c.file) + ".tmp" + std::to_string(GetCurrentProcessId()));
    testsupport::writeBytes(leftover, halfWritten);

    c.write();

    EXPECT_EQ(testsupport::readBytes(appData.gameFolder() / c.file), c.expected)
        << "the file was not written past the leftover " << leftover.filename().string();
    EXPECT_EQ(testsupport::folderEntries(appData.gameFolder()), c.kept) << "the leftover is still there";
    c.checkIn();
}

// A choice that differs from the built-in and the first-run values.
constexpr GraphicsSettings chosen{2560, 1440, 1, 0, StarfieldStatic, 5, AspectRatio16x9};

INSTANTIATE_TEST_SUITE_P(
    Files, OwnIdLeftover,
    ::testing::Values(LeftoverCase{"settings_saved_on_accept",
                                   "settings.txt",
                                   [] { saveGraphicsSettings(chosen); },
                                   testsupport::settingsText(chosen),
                                   {"settings.txt"},
                                   [] { EXPECT_EQ(loadGraphicsSettings(), chosen) << "read back"; }},
                      LeftoverCase{"list_created_as_the_dialog_opens",
                                   "16x9Resolutions.txt",
                                   [] { loadResolutionCatalogue(); },
                                   testsupport::defaultListFiles[2].content,
                                   {"16x10Resolutions.txt", "16x9Resolutions.txt", "4x3Resolutions.txt",
                                    "5x4Resolutions.txt"},
                                   [] { EXPECT_EQ(resolutionList(AspectRatio16x9).count(), 8); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
