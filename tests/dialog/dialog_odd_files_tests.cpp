// The real program with something other than a file at the path of
// settings.txt or of a list file (a folder, a FIFO, a link to an endless
// device): the launcher starts, the dialog opens with what can be read and
// closes, the program exits with 0, and the path is as it was.
#include "dialog_driver.h"
#include "files.h"
#include "launcher_facts.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace settings;
using namespace dialogtest;
using testsupport::defaultListFiles;
using testsupport::firstRun1920x1080;
using testsupport::ListFile;
namespace fs = std::filesystem;

enum class Kind { folder, fifo, linkToDevZero };

struct OddPathCase {
    const char* name;
    const char* file; // the file of the game's folder that is not a file
    Kind kind;
    GraphicsSettings shown; // what the dialog opens with
};

void PrintTo(const OddPathCase& c, std::ostream* out) { *out << c.name; }

// Puts `kind` at `path`.
void place(Kind kind, const fs::path& path)
{
    fs::create_directories(path.parent_path());
    switch (kind) {
    case Kind::folder:
        fs::create_directory(path);
        break;
    case Kind::fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case Kind::linkToDevZero:
        fs::create_symlink("/dev/zero", path);
        break;
    }
}

// The path's own type and, for a link, where it points.
std::pair<fs::file_type, fs::path> stateOf(const fs::path& path)
{
    const fs::file_type type = fs::symlink_status(path).type();
    return {type, type == fs::file_type::symlink ? fs::read_symlink(path) : fs::path()};
}

class DialogWithOddPath : public testing::TestWithParam<OddPathCase> {};

TEST_P(DialogWithOddPath, OpensAndClosesAndTheProgramExitsWithZeroLeavingThePath)
{
    const OddPathCase& c = GetParam();
    LauncherSession session({.screenWidth = 1920, .screenHeight = 1080});
    const fs::path gameFolder = testsupport::gameFolderIn(session.appdataFolder());
    const fs::path path = gameFolder / c.file;
    ASSERT_NO_FATAL_FAILURE(place(c.kind, path));
    const auto before = stateOf(path);

    ASSERT_NO_FATAL_FAILURE(session.start());
    DialogDriver dialog(session, c.shown);
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    // Built-in defaults untick Fullscreen; the first-run values tick it.
    EXPECT_EQ(dialog.ticked("Fullscreen"), c.shown.fullscreen != 0);
    ASSERT_NO_FATAL_FAILURE(dialog.cancel());

    // A second opening reads everything again.
    DialogDriver again(session, c.shown);
    ASSERT_NO_FATAL_FAILURE(again.open());
    ASSERT_NO_FATAL_FAILURE(again.closeRequest());

    ASSERT_TRUE(session.x().sendCloseRequest(session.window()));
    EXPECT_EQ(session.waitForExit(), 0) << session.launcherOutput();

    EXPECT_EQ(stateOf(path), before) << c.file << " was changed";
    if (c.kind == Kind::folder) {
        EXPECT_TRUE(fs::is_empty(path)) << "something was written into the folder";
    }
    // The other files are there as usual, and no temporary is left.
    std::vector<std::string> expected{testsupport::settingsFileName};
    for (const ListFile& list : defaultListFiles)
        expected.push_back(list.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(testsupport::folderEntries(gameFolder), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogWithOddPath,
    testing::Values(
        OddPathCase{"SettingsFolder", "settings.txt", Kind::folder, GraphicsSettings{}},
        OddPathCase{"SettingsFifo", "settings.txt", Kind::fifo, GraphicsSettings{}},
        OddPathCase{"SettingsLinkToDevZero", "settings.txt", Kind::linkToDevZero, GraphicsSettings{}},
        OddPathCase{"FourByThreeListFolder", "4x3Resolutions.txt", Kind::folder, firstRun1920x1080},
        OddPathCase{"FourByThreeListFifo", "4x3Resolutions.txt", Kind::fifo, firstRun1920x1080}),
    [](const testing::TestParamInfo<OddPathCase>& info) { return std::string(info.param.name); });

} // namespace
