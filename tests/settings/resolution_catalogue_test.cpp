// The resolution catalogue: default list files byte for byte, user-edited
// lists, recreated files, repeated loads and entries rebuilt from numbers.
#include "settings/resolution_catalogue.h"

#include "settings/graphics_settings.h"
#include "settings_text.h"
#include "system_tools.h"
#include "temporary_user_folder.h"

namespace {

using namespace settings;
using namespace testsupport;

// Exercises the resolution catalogue on two levels: the fixture tests load it from real files in a
// temporary user folder, while the parameterized tests feed text straight to the parser. A fixture
// test first arranges the folder, then calls loadResolutionCatalogue, and only then looks up lists
// through resolutionList, because the loaded lists are shared state that a later load replaces.
// The entriesOf helpers copy entries into strings, so comparisons cover text and order, not
// pointers.
std::vector<std::string> entriesOf(const ResolutionList& list)
{
    return std::vector<std::string>(list.items(), list.items() + list.count());
}

std::vector<std::string> entriesOf(std::string_view text)
{
    ResolutionList list;
    parseResolutionList(text, list);
    // The entries are copied out as strings before the local list is destroyed, so the result
    // doesn't depend on its storage.
    return entriesOf(list);
}

const std::vector<std::string> default16x9{"852x480",   "1280x720",  "1365x768",  "1600x900",
                                           "1920x1080", "2560x1440", "3840x2160", "7860x4320"};

using Catalogue = TemporaryUserFolder;

TEST_F(Catalogue, FirstLoadWritesTheFourDefaultFilesByteForByteAndReadsThem)
{
    // Loading doesn't create this folder itself; without it no default file would be written and
    // the lists would stay empty.
    makeGameFolder();
    loadResolutionCatalogue();

    for (const ListFile& list : defaultListFiles)
        EXPECT_EQ(readFile(list.name), list.content) << list.name;

    EXPECT_EQ(resolutionList(AspectRatio4x3).count(), 11);
    EXPECT_EQ(entriesOf(resolutionList(AspectRatio16x9)), default16x9);
    EXPECT_EQ(entriesOf(resolutionList(AspectRatio16x10)),
              (std::vector<std::string>{"1440x900", "1680x1050", "1920x1200", "2560x1600", "3840x2400",
                                        "7680x4800"}));
    EXPECT_EQ(entriesOf(resolutionList(AspectRatio5x4)),
              (std::vector<std::string>{"320x256", "640x512", "1280x1024", "2560x2048"}));
    EXPECT_EQ(std::string(resolutionList(AspectRatio4x3).items()[10]), "6400x4800")
        << "the last line, without a line end, is read and comes last";
}

TEST_F(Catalogue, DefaultsAgreeWithTheFirstRunValues)
{
    makeGameFolder();
    loadResolutionCatalogue();
    // One screen size of each shape: 16:9, 5:4, 4:3 and 16:10. The first pair spells out its type,
    // from which the braces after it take theirs.
    for (auto [width, height] : {std::pair{1920u, 1080u}, {1280u, 1024u}, {1024u, 768u}, {1680u, 1050u}}) {
        const GraphicsSettings s = firstRunSettings(width, height);
        const ResolutionList& list = resolutionList(s.aspectRatio);
        // Must stop the test on failure, since the next statement uses the setting as an index
        // into the list.
        ASSERT_LT(s.resolutionSetting, list.count());
        EXPECT_EQ(std::string(list.items()[s.resolutionSetting]),
                  std::to_string(s.resolutionWidth) + "x" + std::to_string(s.resolutionHeight));
    }
}

TEST_F(Catalogue, ReloadingReplacesTheListsInsteadOfAppending)
{
    makeGameFolder();
    loadResolutionCatalogue();
    loadResolutionCatalogue();
    // Appending would give 16 entries here and 22 in the 4x3 list.
    EXPECT_EQ(entriesOf(resolutionList(AspectRatio16x9)), default16x9);
    EXPECT_EQ(resolutionList(AspectRatio4x3).count(), 11);
}

TEST_F(Catalogue, UserEditedFileIsReadAndNeverRewritten)
{
    // This size is in none of the default lists, so finding it shows that the user's file was the
    // source.
    writeFile("16x9Resolutions.txt", "2560x1080");
    loadResolutionCatalogue();
    EXPECT_EQ(entriesOf(resolutionList(AspectRatio16x9)), std::vector<std::string>{"2560x1080"});
    EXPECT_EQ(readFile("16x9Resolutions.txt"), "2560x1080");
}

TEST_F(Catalogue, OnlyTheMissingFileIsRecreated)
{
    makeGameFolder();
    loadResolutionCatalogue();
    writeFile("4x3Resolutions.txt", "800x600\n");
    std::filesystem::remove(gameFolder() / "16x10Resolutions.txt");

    loadResolutionCatalogue();

    EXPECT_EQ(readFile("4x3Resolutions.txt"), "800x600\n");
    EXPECT_EQ(resolutionList(AspectRatio16x10).count(), 6);
    // Relies on the 16x10 file being at index 3; reordering defaultListFiles would make this check
    // a file other than the recreated one.
    const ListFile& sixteenByTen = defaultListFiles[3];
    EXPECT_EQ(readFile(sixteenByTen.name), sixteenByTen.content);
}

// Symbolic links are a POSIX tool here; tests/windows holds the Windows case.
TEST_F(Catalogue, UnreadableExistingFileAddsNothingAndIsKept)
{
    if (testsupport::testSystem != testsupport::System::posix)
        GTEST_SKIP() << "a POSIX case; tests/windows holds the Windows one";
    makeGameFolder();
    const auto target = base / "elsewhere.txt";
    // The link's target is never created, so the name exists in the folder but opening it for
    // reading fails. Writing through the link would create the target, which the check below rules
    // out.
    std::filesystem::create_symlink(target, gameFolder() / "5x4Resolutions.txt");
    loadResolutionCatalogue();
    EXPECT_EQ(resolutionList(AspectRatio5x4).count(), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(gameFolder() / "5x4Resolutions.txt"));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(resolutionList(AspectRatio16x9).count(), 8) << "the other files still load";
}

TEST_F(Catalogue, WithoutTheGameFolderNothingIsWrittenAndTheListsAreEmpty)
{
    loadResolutionCatalogue();
    EXPECT_FALSE(std::filesystem::exists(gameFolder()));
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(resolutionList(index).count(), 0);
}

// The name becomes part of the GoogleTest test name, so it must be unique and use only letters,
// digits and underscores.
struct ListCase {
    const char* name;
    const char* text;
    std::vector<std::string> expected;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class ListParsing : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListParsing, RebuildsEntriesFromTheNumbersRead)
{
    EXPECT_EQ(entriesOf(GetParam().text), GetParam().expected);
}

// Numbers follow C prefixes: 0x500 is 1280 and 0x2D0 is 720, while octal 01000 is 512 and 0600 is
// 384. Only the x between two numbers separates them. Text after a complete entry is ignored, but
// a line missing either number adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, ListParsing,
    ::testing::Values(
        ListCase{"lf_ends_and_final_line_end", "640x480\n800x600\n", {"640x480", "800x600"}},
        ListCase{"blank_lines_between", "\r\n640x480\r\n\r\n\r\n800x600\r\n\r\n", {"640x480", "800x600"}},
        ListCase{"sign_and_blank_before_a_number", "+640x480\r\n640x 480", {"640x480", "640x480"}},
        ListCase{"hex_and_octal_rebuilt_in_decimal", "0x500x0x2D0\r\n01000x0600", {"1280x720", "512x384"}},
        ListCase{
            "bad_lines_are_skipped", "abc\r\n640x480\r\n1024\r\nx768\r\n800x600", {"640x480", "800x600"}},
        ListCase{"number_too_large_adds_nothing", "99999999999x1080\r\n800x600", {"800x600"}},
        ListCase{"empty", "", {}}, ListCase{"blanks_only", " \r\n\t\r\n", {}},
        ListCase{"trailing_junk_after_an_entry", "640x480abc\r\n800x600", {"640x480", "800x600"}},
        ListCase{"negative_values", "-640x-480", {"-640x-480"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResolutionListEntries, PointerArrayStaysContiguousAndValidAsTheListGrows)
{
    ResolutionList list;
    // All entries are added before any is read, so a pointer left behind by an earlier growth step
    // would show up in the comparison.
    for (int i = 0; i < 1000; ++i)
        list.add(i, 2 * i);
    ASSERT_EQ(list.count(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(std::string(list.items()[i]), std::to_string(i) + "x" + std::to_string(2 * i));
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

} // namespace
