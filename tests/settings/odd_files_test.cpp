// Whatever sits at the path of settings.txt or of a list file, loading
// returns at once, without an exception, with the built-in defaults (or, for
// a list, nothing added), or with what the readable start of a large file
// holds, and leaves the path as it was.
#include "settings/graphics_settings.h"
#include "settings/resolution_catalogue.h"
#include "settings/settings_files.h"

#include "files.h"
#include "settings_printing.h"
#include "system_tools.h"
#include "temporary_user_folder.h"

#include <chrono>
#include <functional>
#include <future>

namespace {

using namespace settings;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Loading a file must return within this time (a sanitizer build on a busy
// machine included); a read waiting on a FIFO would not.
constexpr auto loadDeadline = 10s;

// --- What can sit at a path -------------------------------------------------------

enum class Kind { folder, linkToFolder, oversized, fifo, linkToDevZero, danglingLink, failingRead };

struct KindCase {
    const char* name;
    Kind kind;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }

// The kinds every platform can make; FIFOs, devices and symbolic links only
// where they are at home.
std::vector<KindCase> kinds()
{
    std::vector<KindCase> all{{"folder", Kind::folder}, {"oversized_file", Kind::oversized}};
    if (testsupport::testSystem == testsupport::System::posix)
        all.insert(all.end(), {{"link_to_folder", Kind::linkToFolder},
                               {"fifo", Kind::fifo},
                               {"link_to_dev_zero", Kind::linkToDevZero},
                               {"dangling_link", Kind::danglingLink},
                               {"read_error_after_open", Kind::failingRead}});
    return all;
}

// What a path is, to see that loading left it as it was.
struct PathState {
    fs::file_type type = fs::file_type::none; ///< the path's own type, links not followed
    fs::path linkTarget;                      ///< where a link points
    std::string content;                      ///< a regular file's bytes
    std::size_t folderEntries = 0;            ///< how many entries a folder holds

    bool operator==(const PathState&) const = default;
};

PathState stateOf(const fs::path& path)
{
    PathState state;
    state.type = fs::symlink_status(path).type();
    if (state.type == fs::file_type::symlink)
        state.linkTarget = fs::read_symlink(path);
    if (state.type == fs::file_type::regular)
        state.content = testsupport::readBytes(path).value_or("");
    if (state.type == fs::file_type::directory)
        state.folderEntries =
            static_cast<std::size_t>(std::distance(fs::directory_iterator(path), fs::directory_iterator()));
    return state;
}

void PrintTo(const PathState& state, std::ostream* out)
{
    *out << "type " << static_cast<int>(state.type) << ", link " << state.linkTarget << ", "
         << state.content.size() << " bytes, " << state.folderEntries << " entries";
}

// Runs `load` on a thread of its own and waits at most loadDeadline. A load
// that waits on the FIFO at `fifo` is then let go (the FIFO opened for
// writing and closed again, so that its reader sees an end) and the test
// fails instead of hanging.
bool finishesInTime(const std::function<void()>& load, const fs::path& fifo)
{
    auto done = std::async(std::launch::async, load);
    if (done.wait_for(loadDeadline) == std::future_status::ready)
        return true;
    while (done.wait_for(100ms) != std::future_status::ready)
        testsupport::releaseFifoReader(fifo);
    done.wait();
    return false;
}

class OddFile : public testsupport::TemporaryUserFolder, public ::testing::WithParamInterface<KindCase> {
protected:
    // Puts the case's kind at `name` in the game's folder; `oversized` is the
    // content of the oversized file.
    void place(const char* name, const std::string& oversized)
    {
        makeGameFolder();
        const fs::path path = gameFolder() / name;
        switch (GetParam().kind) {
        case Kind::folder:
            fs::create_directory(path);
            break;
        case Kind::linkToFolder:
            fs::create_directory(base / "elsewhere");
            fs::create_directory_symlink(base / "elsewhere", path);
            break;
        case Kind::oversized:
            writeFile(name, oversized);
            break;
        case Kind::fifo:
            ASSERT_TRUE(testsupport::makeFifo(path));
            break;
        case Kind::linkToDevZero:
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::danglingLink:
            fs::create_symlink(base / "nowhere" / name, path);
            break;
        case Kind::failingRead:
            // A regular file that opens, but whose first read fails (EIO).
            fs::create_symlink("/proc/self/mem", path);
            break;
        default:
            FAIL() << "kind not made on this platform";
        }
    }
};

// --- settings.txt ---------------------------------------------------------------------

const GraphicsSettings storedBeforeTheLimit{1600, 900, 1, 1, StarfieldMoving, 3, AspectRatio16x9};

// Seven valid lines, then more text than the read limit.
std::string oversizedSettings()
{
    std::string text = formatGraphicsSettings(storedBeforeTheLimit);
    const std::string filler = "; more text that nothing reads\r\n";
    while (text.size() <= settings::settingsFileLimit + 100'000)
        text += filler;
    return text;
}

using SettingsFileKinds = OddFile;

TEST_P(SettingsFileKinds, LoadReturnsAtOnceWithDefaultsOrTheReadablePrefixAndKeepsThePath)
{
    ASSERT_NO_FATAL_FAILURE(place("settings.txt", oversizedSettings()));
    const fs::path path = gameFolder() / "settings.txt";
    const PathState before = stateOf(path);

    GraphicsSettings loaded;
    loaded.fullscreen = -99; // changed by any load
    ASSERT_TRUE(finishesInTime([&] { loaded = loadGraphicsSettings(); }, path)) << "loading hung";

    const bool oversized = GetParam().kind == Kind::oversized;
    EXPECT_EQ(loaded, oversized ? storedBeforeTheLimit : GraphicsSettings{});
    EXPECT_EQ(stateOf(path), before) << "the path was changed";
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.txt"}) << "something was written";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsFileKinds, ::testing::ValuesIn(kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A list file ------------------------------------------------------------------------

// Two entries, blank lines past the read limit, then an entry beyond it.
std::string oversizedList()
{
    std::string text = "1280x720\r\n1600x900\r\n";
    text.append(settings::listFileLimit, '\n');
    return text + "7680x4320\r\n";
}

using ListFileKinds = OddFile;

TEST_P(ListFileKinds, LoadReturnsAtOnceAddingNothingOrTheReadablePrefixAndKeepsThePath)
{
    ASSERT_NO_FATAL_FAILURE(place("4x3Resolutions.txt", oversizedList()));
    const fs::path path = gameFolder() / "4x3Resolutions.txt";
    const PathState before = stateOf(path);

    ASSERT_TRUE(finishesInTime([] { loadResolutionCatalogue(); }, path)) << "loading hung";

    const ResolutionList& list = resolutionList(AspectRatio4x3);
    const std::vector<std::string> entries(list.items(), list.items() + list.count());
    if (GetParam().kind == Kind::oversized)
        EXPECT_EQ(entries, (std::vector<std::string>{"1280x720", "1600x900"}));
    else
        EXPECT_EQ(entries, std::vector<std::string>{});
    EXPECT_EQ(stateOf(path), before) << "the path was changed";

    // The other three files are created and read as usual.
    EXPECT_EQ(resolutionList(AspectRatio16x9).count(), 8);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"16x10Resolutions.txt", "16x9Resolutions.txt",
                                                         "4x3Resolutions.txt", "5x4Resolutions.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListFileKinds, ::testing::ValuesIn(kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The limit cuts a line -------------------------------------------------------------

using ReadLimit = testsupport::TemporaryUserFolder;

TEST_F(ReadLimit, ASettingsLineThatTheLimitCutsIsNotRead)
{
    // Six lines, blank lines up to where the limit ends the file inside
    // "ResolutionSetting:31": read, that would give 3.
    std::string text = "[GRAPHICS]\r\nResolution:1280x720\r\nAntialiasing:1\r\nFullscreen:1\r\n"
                       "Starfield:0\r\nAspectRatio:2\r\n";
    const std::string cutLine = "ResolutionSetting:3";
    text.append(settings::settingsFileLimit - text.size() - cutLine.size(), '\n');
    text += cutLine + "1\r\n";
    writeFile("settings.txt", text);

    const GraphicsSettings loaded = loadGraphicsSettings();

    EXPECT_EQ(loaded, (GraphicsSettings{1280, 720, 1, 1, 0, GraphicsSettings{}.resolutionSetting, 2}));
    EXPECT_EQ(readFile("settings.txt"), text);
}

TEST_F(ReadLimit, ListEntriesUpToTheLimitAreReadAndTheOneItCutsIsDropped)
{
    // A 9-byte first line, then 17-byte lines "<7 digits>x1234567": the limit
    // falls 9 bytes into a line, after "<7 digits>x1".
    std::string text = "640x480\r\n";
    int lines = 0;
    while (text.size() <= settings::listFileLimit)
        text += std::to_string(1'000'000 + lines++) + "x1234567\r\n";
    ASSERT_EQ((settings::listFileLimit - 9) % 17, 9u);
    const int wholeLines = static_cast<int>((settings::listFileLimit - 9) / 17);
    writeFile("16x9Resolutions.txt", text);

    loadResolutionCatalogue();

    const ResolutionList& list = resolutionList(AspectRatio16x9);
    ASSERT_EQ(list.count(), 1 + wholeLines);
    EXPECT_EQ(std::string(list.items()[0]), "640x480");
    EXPECT_EQ(std::string(list.items()[wholeLines]), std::to_string(1'000'000 + wholeLines - 1) + "x1234567");
}

} // namespace
