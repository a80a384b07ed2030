// The Windows program from its zip under Wine while another program holds
// settings.txt and a resolution list open for reading and writing, started
// in the same Wine session before the launcher: an editor that keeps the
// document it opened lets others read it but neither write it nor replace
// it (Office's and a .NET FileStream's sharing); a script or a sync tool
// writing through the C runtime's fopen lets others read and write. The
// dialog shows what the files hold, exactly as it shows it once they are let
// go; Accept's save waits for the held settings.txt, gives up, and keeps the
// file whole without a temporary; once the holder has let go, Accept saves.
#include "wine_player_steps.h"
#include "wine_session.h"

#include "dialog_layout.h"
#include "files.h"
#include "launcher_facts.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace settings;
using namespace testsupport;
using winetest::holdClickButton;
using winetest::holdClickControl;
using winetest::WineLauncherSession;
namespace fs = std::filesystem;

// What the files hold: every control shows something else than the
// built-in values (16:9, 1920x1080 from the built-in 16:9 list, VSync and
// Fullscreen off, the moving and rotating starfield), and the resolution
// comes from a list that only the held file has.
constexpr GraphicsSettings stored{2880, 1800, 1, 1, StarfieldMoving, 1, AspectRatio16x10};
constexpr const char* listName = "16x10Resolutions.txt";
const std::string listContent = "1440x900\r\n2880x1800\r\n";

// Where two pictures of one size differ: the count of pixels and the
// rectangle around them, for a failure message.
std::string differences(const Screenshot& a, const Screenshot& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return "pictures of different sizes";
    std::size_t count = 0;
    unsigned int left = a.width(), top = a.height(), right = 0, bottom = 0;
    for (unsigned int y = 0; y < a.height(); ++y)
        for (unsigned int x = 0; x < a.width(); ++x)
            if (a.pixels()[y * a.width() + x] != b.pixels()[y * b.width() + x]) {
                ++count;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return std::to_string(count) + " pixels differ, within x " + std::to_string(left) + ".."
           + std::to_string(right) + ", y " + std::to_string(top) + ".." + std::to_string(bottom)
           + " of the drawing area";
}

// Opens the dialog with the launcher's Settings button; its window, once it
// holds still, and its settled picture.
struct OpenDialog {
    XWindowId window = 0;
    winetest::DialogPicture picture;
};
OpenDialog openSettledDialog(WineLauncherSession& session, const DialogLayout& layout)
{
    OpenDialog open{0, {std::nullopt, ""}};
    if (const testing::AssertionResult opened = winetest::openDialog(session, open.window); !opened) {
        open.picture.lastSeen = opened.message();
        return open;
    }
    open.picture = winetest::waitForSettledDialog(session, open.window, layout);
    return open;
}

// Switches VSync, waits for its tick (the release would land on Accept
// otherwise), clicks Accept, and waits until the dialog has gone and the
// launcher is back; false when any of it did not happen.
bool switchVSyncAndAccept(WineLauncherSession& session, XWindowId dialog, const DialogLayout& layout)
{
    return winetest::toggleCheckbox(session, dialog, layout.control("VSync"))
           && holdClickControl(session, dialog, layout.control("Accept")) && session.waitUntilHidden(dialog)
           && static_cast<bool>(session.waitForStillWindow(launcherFacts.title));
}

TEST(WineHeldFiles, TheDialogShowsWhatTheyHoldAndTheSaveGivesUpKeepingSettingsWhole)
{
    const DialogLayout layout = measureDialog(stored);
    WineLauncherSession session;
    const fs::path gameFolder = gameFolderIn(session.appdataFolder());
    const fs::path settingsFile = gameFolder / settingsFileName;
    writeBytes(settingsFile, settingsText(stored));
    writeBytes(gameFolder / listName, listContent);

    // The holder, in the launcher's Wine session, holding both files before
    // the launcher starts.
    const TemporaryFolder holderFolder{"quorvel-holder-"};
    const fs::path release = holderFolder.path() / "release";
    const fs::path holderOutput = holderFolder.path() / "output.txt";
    const auto holder =
        session.startWindowsProgram(QUORVEL_WINDOWS_FILE_HOLDER,
                                    {winetest::windowsPath(release), "r", winetest::windowsPath(settingsFile),
                                     "rw", winetest::windowsPath(gameFolder / listName)},
                                    holderOutput);
    const auto holderSays = [&](const std::string& word) {
        return readBytes(holderOutput).value_or("").find(word) != std::string::npos;
    };
    ASSERT_TRUE(waitUntil([&] { return holderSays("holding") || !holder->running(); }, winetest::startTimeout)
                && holderSays("holding"))
        << "the holder does not hold the files: " << readBytes(holderOutput).value_or("");

    // Held: the dialog opens with what the files hold.
    ASSERT_NO_FATAL_FAILURE(session.start());
    const OpenDialog held = openSettledDialog(session, layout);
    ASSERT_TRUE(held.picture.settled)
        << "the dialog never showed its controls and held still: " << held.picture.lastSeen << "; output:\n"
        << session.output();

    // Accept: the save waits for settings.txt, gives up, and leaves it whole
    // with no temporary beside it; the launcher comes back.
    ASSERT_TRUE(switchVSyncAndAccept(session, held.window, layout)) << session.output();
    EXPECT_EQ(readBytes(settingsFile), settingsText(stored)) << "the held settings.txt was changed";
    EXPECT_EQ(readBytes(gameFolder / listName), listContent);
    std::vector<std::string> entries{settingsFileName};
    for (const ListFile& list : defaultListFiles)
        entries.push_back(list.name);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(folderEntries(gameFolder), entries) << "a temporary was left, or a file is missing";

    // Let go: the dialog shows the same picture, which it read freely.
    std::ofstream{release}.put('\n');
    ASSERT_EQ(holder->waitForExit(winetest::exitTimeout), 0) << readBytes(holderOutput).value_or("");
    const OpenDialog letGo = openSettledDialog(session, layout);
    ASSERT_TRUE(letGo.picture.settled)
        << "the dialog never showed its controls again: " << letGo.picture.lastSeen << "; output:\n"
        << session.output();
    EXPECT_TRUE(samePixels(*held.picture.settled, *letGo.picture.settled))
        << "with the files held, the dialog showed something else than what they hold: "
        << differences(*held.picture.settled, *letGo.picture.settled);

    // Accept now saves, with the values the dialog read.
    ASSERT_TRUE(switchVSyncAndAccept(session, letGo.window, layout)) << session.output();
    GraphicsSettings accepted = stored;
    accepted.antialiasing = 0;
    EXPECT_EQ(readBytes(settingsFile), settingsText(accepted));

    ASSERT_TRUE(holdClickButton(session, exitSlot));
    EXPECT_EQ(session.waitForExit(), 0) << session.output();
}

} // namespace
