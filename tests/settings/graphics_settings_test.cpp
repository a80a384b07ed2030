// settings.txt: first-run values, byte-exact writing, positional reading,
// and that the player's file is never lost or half-written.
#include "settings/graphics_settings.h"
#include "sfml_layer/graphics.h"

#include "settings_printing.h"
#include "settings_text.h"
#include "system_tools.h"
#include "temporary_user_folder.h"

namespace {

using namespace settings;
using namespace testsupport;

// Runs the settings code from two sides. Table-driven cases pass a desktop size or a text straight
// to firstRunSettings or parseGraphicsSettings and compare the returned record. The fixture cases
// go through loadGraphicsSettings and saveGraphicsSettings in a temporary user folder, then look
// at the bytes, links and entries left there as well as at the values. Both build most of their
// expected values with the helper below. Cases that need POSIX file behaviour skip themselves
// elsewhere.
GraphicsSettings record(std::int32_t w, std::int32_t h, std::int32_t aa, std::int32_t fs, std::int32_t stars,
                        std::int32_t setting, std::int32_t ratio)
{
    // The braces fill the fields by position, so the arguments must keep the struct's order:
    // resolutionSetting comes before aspectRatio, although the file has AspectRatio first. A text
    // ending in AspectRatio:07 and ResolutionSetting:-0x2 is therefore expected as record(..., -2,
    // 7).
    return GraphicsSettings{w, h, aa, fs, stars, setting, ratio};
}

// --- First run ---------------------------------------------------------------

struct DesktopCase {
    unsigned width, height;
    GraphicsSettings expected;
};

// The desktop's size names the case ("1920x1080").
std::string desktopName(const DesktopCase& c)
{
    // Also serves as the test name's suffix, where GoogleTest accepts only letters, digits and
    // underscores and refuses duplicates, so a size can stand in the table only once.
    return std::to_string(c.width) + "x" + std::to_string(c.height);
}

// GoogleTest finds this by the argument's type; without it a failure would show the case as raw
// bytes.
void PrintTo(const DesktopCase& c, std::ostream* out) { *out << desktopName(c); }

class FirstRunByDesktop : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(FirstRunByDesktop, PicksTheRowOfTheDesktopsRatioKey)
{
    const DesktopCase& c = GetParam();
    EXPECT_EQ(firstRunSettings(c.width, c.height), c.expected);
}

// The key is the width times 100 divided by the height, cut to a whole number: 1280x768 gives
// 166.67, so 166. Sizes with one key share a row, so 1680x1050 and 1280x800 both start at 1440x900
// rather than at their own size. An unlisted key falls back to 1280x720, and so does a height of
// 0, which has to be caught before the division.
INSTANTIATE_TEST_SUITE_P(
    Desktops, FirstRunByDesktop,
    ::testing::Values(DesktopCase{1920, 1080, firstRun1920x1080},                // key 177
                      DesktopCase{1280, 1024, firstRun1280x1024},                // key 125
                      DesktopCase{1024, 768, firstRun1024x768},                  // key 133
                      DesktopCase{1680, 1050, record(1440, 900, 0, 1, 1, 0, 2)}, // key 160
                      DesktopCase{1280, 800, record(1440, 900, 0, 1, 1, 0, 2)},  // key 160
                      DesktopCase{1280, 768, record(1280, 720, 0, 1, 1, 1, 1)},  // key 166: not listed
                      DesktopCase{2560, 1080, record(1280, 720, 0, 1, 1, 1, 1)}, // key 237: not listed
                      DesktopCase{800, 0, record(1280, 720, 0, 1, 1, 1, 1)}),    // no height: no key
    [](const auto& info) { return desktopName(info.param); });

using SettingsFile = TemporaryUserFolder;

TEST_F(SettingsFile, FirstLoadCreatesTheFolderAndTheFileFromTheDesktop)
{
    // Asked from the real display, so the case holds on whatever screen the tests run.
    const sf::Vector2u desktop = sfml_layer::desktopSize();
    const GraphicsSettings expected = firstRunSettings(desktop.x, desktop.y);

    const GraphicsSettings loaded = loadGraphicsSettings();

    EXPECT_EQ(loaded, expected);
    // The desktop's size and place in its list, with the first-run flags:
    // no VSync, fullscreen, static stars.
    const std::string text = readFile("settings.txt");
    EXPECT_EQ(text, settingsText({expected.resolutionWidth, expected.resolutionHeight, 0, 1, StarfieldStatic,
                                  expected.resolutionSetting, expected.aspectRatio}));
    EXPECT_EQ(loadGraphicsSettings(), expected) << "a second load reads the file back";
    EXPECT_EQ(readFile("settings.txt"), text) << "loading never rewrites an existing file";
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.txt"}) << "no temporary left";
}

TEST_F(SettingsFile, FirstLoadWithoutTheAppDataFolderReturnsFirstRunValuesAndWritesNothing)
{
    // With the parent gone, creating the game's folder would take two levels. The load has to give
    // up on writing and still return usable values.
    std::filesystem::remove_all(base);
    const sf::Vector2u desktop = sfml_layer::desktopSize();
    EXPECT_EQ(loadGraphicsSettings(), firstRunSettings(desktop.x, desktop.y));
    EXPECT_FALSE(std::filesystem::exists(base)) << "only the one Quorvel level is ever created";
}

// --- Writing -----------------------------------------------------------------

TEST_F(SettingsFile, SaveWritesSevenCrLfLinesWithAspectRatioFirstAndReadsBack)
{
    // Needed because a save does not create the folder itself.
    makeGameFolder();
    const GraphicsSettings s = record(1280, 720, 0, 1, -1, 1, 1);
    saveGraphicsSettings(s);
    EXPECT_EQ(readFile("settings.txt"), settingsText(s));
    EXPECT_EQ(loadGraphicsSettings(), s);

    // Values far outside any menu's range must come back unchanged: neither the writer nor the
    // reader clamps, and both ends of the 32-bit range survive the trip through text.
    const GraphicsSettings extremes = record(INT32_MIN, INT32_MAX, -2, 7, 0, -5, 9);
    saveGraphicsSettings(extremes);
    EXPECT_EQ(loadGraphicsSettings(), extremes);
}

TEST_F(SettingsFile, SaveNeverCreatesTheFolder)
{
    saveGraphicsSettings(GraphicsSettings{});
    EXPECT_FALSE(std::filesystem::exists(gameFolder()));
}

// File-size limits, symbolic links and file modes are POSIX tools; the
// Windows build has its own cases of these faults (tests/windows).
constexpr const char* posixOnly = "a POSIX case; tests/windows holds the Windows ones";

TEST_F(SettingsFile, FailedWriteLeavesTheOldFileWholeAndNoTemporary)
{
    if (testSystem != System::posix)
        GTEST_SKIP() << posixOnly;
    // Differs from the new record in all seven fields, so even a partly replaced file would show.
    const std::string old = formatGraphicsSettings(record(800, 600, 1, 0, 2, 1, 0));
    writeFile("settings.txt", old);

    // Let no file grow past 16 bytes: the write of the new content fails half-way.
    withFileSizeLimit(16, [&] { saveGraphicsSettings(record(1920, 1200, 0, 1, 3, 2, 2)); });

    EXPECT_EQ(readFile("settings.txt"), old);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.txt"});
}

// A settings.txt kept elsewhere (a dotfiles folder) and linked into place:
// the save updates that file, and the link stays.
TEST_F(SettingsFile, SaveThroughALinkUpdatesTheLinkedFileAndKeepsTheLink)
{
    if (testSystem != System::posix)
        GTEST_SKIP() << posixOnly;
    writeFile("kept.txt", formatGraphicsSettings(record(800, 600, 1, 0, 2, 1, 0)));
    // The relative target is resolved from the link's own folder, not from the working directory.
    // A rename onto the link's path would replace the link with a plain file and leave kept.txt
    // old, which the checks below would catch.
    std::filesystem::create_symlink("kept.txt", gameFolder() / "settings.txt");
    const GraphicsSettings saved = record(1920, 1200, 0, 1, 3, 2, 2);
    saveGraphicsSettings(saved);
    EXPECT_TRUE(std::filesystem::is_symlink(gameFolder() / "settings.txt"));
    EXPECT_EQ(readFile("kept.txt"), formatGraphicsSettings(saved));
    EXPECT_EQ(loadGraphicsSettings(), saved);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"kept.txt", "settings.txt"}));
}

TEST_F(SettingsFile, FailedRenameLeavesTheTargetAndNoTemporary)
{
    // A folder in the file's place cannot be replaced by a file.
    makeGameFolder();
    std::filesystem::create_directory(gameFolder() / "settings.txt");
    saveGraphicsSettings(GraphicsSettings{});
    EXPECT_TRUE(std::filesystem::is_directory(gameFolder() / "settings.txt"));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.txt"});
}

// --- An existing file is never overwritten by loading -----------------------

TEST_F(SettingsFile, UnreadableExistingFileIsKeptAndGivesBuiltInDefaults)
{
    if (testSystem != System::posix)
        GTEST_SKIP() << posixOnly;
    // A link to a drive that is not there: it exists, but cannot be opened.
    makeGameFolder();
    // The folder "elsewhere" is never made, so the link dangles. A check that follows links would
    // call the file missing and start a first run; getting the built-in defaults instead shows
    // that the load told the two apart.
    const auto target = base / "elsewhere" / "settings.txt";
    std::filesystem::create_symlink(target, gameFolder() / "settings.txt");

    EXPECT_EQ(loadGraphicsSettings(), GraphicsSettings{});
    EXPECT_TRUE(std::filesystem::is_symlink(gameFolder() / "settings.txt"));
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing is written through the link";
}

TEST_F(SettingsFile, FileWithoutReadPermissionIsKept)
{
    if (testSystem != System::posix)
        GTEST_SKIP() << posixOnly;
    if (runningAsRoot())
        GTEST_SKIP() << "root reads any file; the link case above covers this path";
    // Fullscreen:1 differs from the default 0, so a load that did manage to read the file would
    // fail the comparison.
    const std::string content = "[GRAPHICS]\r\nFullscreen:1\r\n";
    writeFile("settings.txt", content);
    std::filesystem::permissions(gameFolder() / "settings.txt", std::filesystem::perms::none);
    EXPECT_EQ(loadGraphicsSettings(), GraphicsSettings{});
    // Read permission has to return before the content can be compared.
    std::filesystem::permissions(gameFolder() / "settings.txt", std::filesystem::perms::owner_read);
    EXPECT_EQ(readFile("settings.txt"), content);
}

TEST_F(SettingsFile, EmptyFileGivesBuiltInDefaultsAndStaysEmpty)
{
    writeFile("settings.txt", "");
    // Spelled out to pin the defaults themselves. Fullscreen 0, where a first run gives 1, shows
    // that an empty file does not count as a missing one.
    EXPECT_EQ(loadGraphicsSettings(), record(1920, 1080, 0, 0, 3, 4, 1));
    EXPECT_EQ(readFile("settings.txt"), "");
}

// --- Reading -----------------------------------------------------------------

struct ParseCase {
    // Becomes the test name's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    GraphicsSettings expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class Parsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, ReadsPositionallyAndKeepsDefaultsForWhatDoesNotMatch)
{
    EXPECT_EQ(parseGraphicsSettings(GetParam().text), GetParam().expected);
}

// Keys are tried in a fixed order from where the last match stopped. An absent key is passed over,
// so a header followed by Fullscreen works, but text that matches no later key blocks the rest:
// after Fullscreen, a late Resolution also hides Starfield. "640 x 480" stores 640, stops at the
// blank and keeps height 1080. 4294967296 does not fit 32 bits, so the width stays 1920 while 900
// and the next line are still read. Prefixes choose the base: 0x500 is 1280, 010 is 8.
INSTANTIATE_TEST_SUITE_P(
    Files, Parsing,
    ::testing::Values(
        ParseCase{"complete",
                  "[GRAPHICS]\r\nResolution:1280x720\r\nAntialiasing:0\r\nFullscreen:1\r\n"
                  "Starfield:1\r\nAspectRatio:1\r\nResolutionSetting:1\r\n",
                  record(1280, 720, 0, 1, 1, 1, 1)},
        ParseCase{"lf_line_ends",
                  "[GRAPHICS]\nResolution:1280x720\nAntialiasing:0\nFullscreen:1\n"
                  "Starfield:1\nAspectRatio:1\nResolutionSetting:1",
                  record(1280, 720, 0, 1, 1, 1, 1)},
        ParseCase{"blank_lines_and_blank_after_colon",
                  "[GRAPHICS]\r\n\r\nResolution: 800x600\r\n\r\nAntialiasing: 1\r\nFullscreen: 1\r\n",
                  record(800, 600, 1, 1, 3, 4, 1)},
        ParseCase{"only_header_and_fullscreen", "[GRAPHICS]\r\nFullscreen:1\r\n",
                  record(1920, 1080, 0, 1, 3, 4, 1)},
        ParseCase{"no_header",
                  "Resolution:1024x768\r\nAntialiasing:1\r\nFullscreen:1\r\nStarfield:0\r\n"
                  "AspectRatio:0\r\nResolutionSetting:2\r\n",
                  record(1024, 768, 1, 1, 0, 2, 0)},
        ParseCase{"spaced_resolution_stops_everything_after_the_width",
                  "[GRAPHICS]\r\nResolution:1920 x 1080\r\nAntialiasing:1\r\nFullscreen:1\r\n",
                  record(1920, 1080, 0, 0, 3, 4, 1)},
        ParseCase{"spaced_resolution_keeps_its_width", "Resolution:640 x 480\r\nFullscreen:1\r\n",
                  record(640, 1080, 0, 0, 3, 4, 1)},
        ParseCase{"out_of_order_keys_stop_reading",
                  "[GRAPHICS]\r\nFullscreen:1\r\nResolution:800x600\r\nStarfield:0\r\n",
                  record(1920, 1080, 0, 1, 3, 4, 1)},
        ParseCase{"hex_octal_and_signs",
                  "[GRAPHICS]\r\nResolution:0x500x0x2D0\r\nAntialiasing:-1\r\nFullscreen:+1\r\n"
                  "Starfield:010\r\nAspectRatio:07\r\nResolutionSetting:-0x2\r\n",
                  record(1280, 720, -1, 1, 8, -2, 7)},
        ParseCase{"number_too_large_keeps_the_default",
                  "[GRAPHICS]\r\nResolution:4294967296x900\r\nAntialiasing:1\r\n",
                  record(1920, 900, 1, 0, 3, 4, 1)},
        ParseCase{"misspelt_key", "[GRAPHICS]\r\nResolution:800x600\r\nAntialiasin:1\r\nFullscreen:1\r\n",
                  record(800, 600, 0, 0, 3, 4, 1)},
        ParseCase{"empty", "", record(1920, 1080, 0, 0, 3, 4, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
