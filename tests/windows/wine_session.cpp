// The Windows launcher under Wine on a managed display, driven from outside.
#include "wine_session.h"

#include "files.h"
#include "frame_watch.h"
#include "launcher_facts.h"
#include "polling.h"
#include "standin_record.h"

#include "sfml_graphics.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace winetest {

using namespace testsupport;

namespace {

constexpr const char* winePath = "/usr/bin/wine";

// The folders of a prefix that hold the system's libraries and programs
// (some 630 of its 700 MB), which Wine only reads once a prefix is set up.
constexpr std::array<const char*, 3> systemFolders{"drive_c/windows/system32", "drive_c/windows/syswow64",
                                                   "drive_c/windows/winsxs"};

// The install folder outside the ANSI code page, under the prefix's drive C:
// "é" is in Windows-1252, "Ω" is not.
constexpr const char* unicodeFolderInDriveC = "Spiele/Quorvél Ωmega";
constexpr const char* unicodeFolderInWindows = "C:\\Spiele\\Quorvél Ωmega";

// Points of the launcher's background picture, away from the buttons.
constexpr std::array<Point, 3> backgroundPoints{{{100, 100}, {20, 440}, {300, 30}}};

void requireFile(const std::filesystem::path& file, const char* what)
{
    if (!std::filesystem::is_regular_file(file))
        throw std::runtime_error(std::string("missing ") + what + ": " + file.string()
                                 + " (build the Windows zip and the Windows tests first: make test)");
}

// True when `relative` (a path within a prefix) lies in one of its system
// folders.
bool inSystemFolder(const std::filesystem::path& relative)
{
    const std::string text = relative.generic_string();
    return std::any_of(systemFolders.begin(), systemFolders.end(), [&](const char* folder) {
        const std::string prefix = std::string(folder) + "/";
        return text.compare(0, prefix.size(), prefix) == 0;
    });
}

// Makes a Wine prefix of its own at `to` (which must not exist) from the
// finished prefix `from`: the registry, drive C: and every other file
// copied, the files of the system folders linked (symbolic links, which
// work across file systems), the links of the prefix (its drives) kept as
// they are, the name of the build prefix's server folder left out
// (tests/windows/end-wine-server.sh). Wine gives each prefix its own
// wineserver.
void makeOwnPrefix(const std::filesystem::path& from, const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    const fs::path source = fs::absolute(from);
    fs::create_directory(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path relative = entry.path().lexically_relative(source);
        const fs::path target = to / relative;
        if (relative == "wineserver")
            continue;
        if (entry.is_symlink())
            fs::copy_symlink(entry.path(), target);
        else if (entry.is_directory())
            fs::create_directory(target);
        else if (inSystemFolder(relative))
            fs::create_symlink(entry.path(), target);
        else
            fs::copy_file(entry.path(), target);
    }
}

// The private display of a session that is given none.
std::optional<XvfbServer> privateDisplay(const SessionOptions& options)
{
    if (!options.display.empty())
        return std::nullopt;
    return std::optional<XvfbServer>(std::in_place, 1280, 1024);
}

} // namespace

WineSetup builtSetup()
{
    return {QUORVEL_WINDOWS_ZIP,         QUORVEL_WINDOWS_STANDIN, QUORVEL_WINDOWS_RUNNER,
            QUORVEL_WINDOWS_WINDOW_RECT, QUORVEL_WINE_PREFIX,     QUORVEL_WINDOWS_MONITOR_LIST};
}

std::string windowsPath(const std::filesystem::path& linuxPath)
{
    std::string path = "Z:" + std::filesystem::absolute(linuxPath).string();
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

WineLauncherSession::WineLauncherSession(Install install, const WineSetup& setup)
    : WineLauncherSession(SessionOptions{.install = install}, setup)
{}

WineLauncherSession::WineLauncherSession(const SessionOptions& options, const WineSetup& setup)
    : setup_(setup)
    , server_(privateDisplay(options))
    , display_(server_ ? server_->display() : options.display)
    , x_(display_)
    , input_(display_)
    , prefix_(work_.path() / "prefix")
    , install_(options.install)
{
    requireFile(setup_.zip, "Windows zip");
    requireFile(setup_.standIn, "Windows stand-in program");
    requireFile(setup_.runner, "Windows runner program");
    requireFile(setup_.windowRect, "Windows window rectangle program");
    requireFile(setup_.monitorList, "Windows monitor list program");
    if (!std::filesystem::is_regular_file(setup_.winePrefix / "system.reg"))
        throw std::runtime_error("missing Wine prefix " + setup_.winePrefix.string());
    makeOwnPrefix(setup_.winePrefix, prefix_);

    // Every window managed, as on Windows, unless the test wants none.
    if (!options.windowManager.empty())
        manager_ = std::make_unique<WindowManager>(options.windowManager, display_,
                                                   work_.path() / "manager-output.txt");

    // The zip unpacked as a player would, plus the two stand-ins.
    programFolder_ = install_ == Install::unicodeFolder ? prefix_ / "drive_c" / unicodeFolderInDriveC
                                                        : work_.path() / "program";
    appdataFolder_ = work_.path() / "appdata";
    std::filesystem::create_directories(programFolder_);
    std::filesystem::create_directories(appdataFolder_);
    ProcessOptions unzip;
    unzip.program = QUORVEL_CMAKE_COMMAND;
    unzip.arguments = {"-E", "tar", "xf", setup_.zip.string()};
    unzip.workingDirectory = programFolder_;
    if (runProgram(unzip, 60s) != 0)
        throw std::runtime_error("cannot unpack " + setup_.zip.string());
    for (const char* name : {"GameEngine.exe", "unins000.exe"})
        std::filesystem::copy_file(setup_.standIn, programFolder_ / name);

    // The DPI, set before the programs' Wine starts: Wine 10 takes the
    // monitors' DPI when its server starts and the system DPI later, so a
    // server started with another LogPixels (reg's own) would tell the
    // programs a system DPI other than the monitor's, as a Windows desktop
    // never does at one scaling (and draw part of its own title bar inside
    // the dialog). Ended, the server saves the registry.
    if (options.dpi) {
        const std::optional<int> status =
            runWindowsProgram({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                               "REG_DWORD", "/d", std::to_string(*options.dpi), "/f"},
                              work_.path() / "reg-output.txt");
        if (status != 0)
            throw std::runtime_error("cannot set LogPixels to " + std::to_string(*options.dpi) + ": "
                                     + readBytes(work_.path() / "reg-output.txt").value_or(""));
        endWineServer();
    }
    input_.mouseMove(0, 0);
}

WineLauncherSession::~WineLauncherSession()
{
    // The prefix itself goes with the work folder.
    try {
        endWineServer();
    } catch (const std::exception&) {
        // Nothing more can be done in a destructor; the wineserver ends by
        // itself once its last client is gone.
    }
}

std::string WineLauncherSession::programFolderInWindows() const
{
    return install_ == Install::unicodeFolder ? unicodeFolderInWindows : windowsPath(programFolder_);
}

ProcessOptions WineLauncherSession::wineProcess(std::vector<std::string> arguments) const
{
    // Wine starts through the script that fixes its address space's layout:
    // with a randomised one, about one start in 2,500 ends at once with
    // status 1 (see the script).
    ProcessOptions options;
    options.program = "/bin/sh";
    options.arguments = {QUORVEL_WINE_FIXED_LAYOUT, winePath};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.environment = {{"WINEPREFIX", prefix_.string()}, {"WINEDEBUG", "-all"}, {"DISPLAY", display_}};
    // Debian 13's Wine aborts at once ("free(): invalid pointer") whenever
    // TMPDIR is set, to any folder. Without it Wine keeps its server's
    // sockets in /tmp, which endWineServer() cleans up.
    options.unsetEnvironment = {"TMPDIR"};
    return options;
}

void WineLauncherSession::endWineServer()
{
    // The script runs with the session's Wine environment.
    ProcessOptions options = wineProcess({});
    options.arguments = {QUORVEL_END_WINE_SERVER, prefix_.string()};
    runProgram(options, 60s);
}

std::optional<int> WineLauncherSession::runWindowsProgram(const std::vector<std::string>& arguments,
                                                          const std::filesystem::path& output)
{
    std::filesystem::remove(output);
    ProcessOptions options = wineProcess(arguments);
    options.outputFile = output;
    return runProgram(options, startTimeout);
}

void WineLauncherSession::start()
{
    // What the first frame shows, from the unpacked pictures.
    std::vector<ExpectedPixel> expected;
    try {
        expected = expectedFirstFrame();
    } catch (const std::runtime_error& error) {
        FAIL() << "no launcher pictures to look for: " << error.what();
    }

    ProcessOptions options =
        wineProcess({setup_.runner.string(), windowsPath(appdataFolder_), "QuorvelLauncher.exe"});
    options.workingDirectory = programFolder_;
    options.outputFile = work_.path() / "wine-output.txt";
    wine_ = std::make_unique<ChildProcess>(options);

    // Up once its window holds still and shows its pictures; a start over
    // the budget is reported as slow.
    const auto started = std::chrono::steady_clock::now();
    const StillWindow window = waitForStillWindow(launcherFacts.title);
    ASSERT_TRUE(window) << "no still launcher window: " << window.seen << "; output:\n" << output();
    launcher_ = *window;
    FrameWatch frames(display_, launcher_);
    std::string seen = "nothing yet";
    const Seen shown =
        waitUntil([&] { return lookForPictures(expected, frames, seen); }, screenTimeout, 50ms);
    ASSERT_TRUE(isMet(shown)) << "no launcher pictures on screen: " << seen
                              << (shown == Seen::notYet ? ", when the wait's limit ran out" : "")
                              << "; output:\n"
                              << output();
    reportSlowStart("the launcher under Wine", std::chrono::steady_clock::now() - started, startLimits);
}

std::string WineLauncherSession::programEnd()
{
    if (!wine_ || wine_->running())
        return {};
    const std::optional<int> status = wine_->waitForExit(0ms);
    return "the program ended with exit status "
           + (status ? std::to_string(*status) : std::string("unknown"));
}

std::vector<WineLauncherSession::ExpectedPixel> WineLauncherSession::expectedFirstFrame() const
{
    // The pictures as unpacked.
    const auto load = [&](const char* name) {
        sf::Image image;
        if (!image.loadFromFile((programFolder_ / name).string()))
            throw std::runtime_error(std::string("the unpacked picture ") + name + " cannot be read");
        return image;
    };
    const auto colourOf = [](const sf::Image& image, int x, int y) {
        const sf::Color pixel =
            testsupport::pixelAt(image, {static_cast<unsigned>(x), static_cast<unsigned>(y)});
        return Rgb{pixel.r, pixel.g, pixel.b};
    };
    const sf::Image background = load(backgroundPicture);

    // The background where no button is.
    std::vector<ExpectedPixel> expected;
    for (const Point point : backgroundPoints)
        expected.push_back({"the background", point, colourOf(background, point.x, point.y), 2});

    // Each button at half size: window pixels whose 2 x 2 block of picture
    // pixels is opaque, of one colour and unlike the background there.
    for (const ButtonFacts& button : buttonFacts) {
        const char* name = button.pictures[normalPicture];
        const sf::Image picture = load(name);
        int checked = 0;
        const int width = static_cast<int>(picture.getSize().x) / buttonScaleDown;
        const int height = static_cast<int>(picture.getSize().y) / buttonScaleDown;
        for (int x = 4; x < width; x += 16) {
            const int y = height / 2;
            const Rgb block = colourOf(picture, 2 * x, 2 * y);
            bool plain = true;
            for (int corner = 0; corner < 4; ++corner) {
                const sf::Color pixel =
                    testsupport::pixelAt(picture, {static_cast<unsigned>(2 * x + corner % 2),
                                                   static_cast<unsigned>(2 * y + corner / 2)});
                plain = plain && pixel.a == 255 && near({pixel.r, pixel.g, pixel.b}, block, 2);
            }
            const Point inWindow{button.place.x + x, button.place.y + y};
            if (!plain || near(block, colourOf(background, inWindow.x, inWindow.y), 10))
                continue;
            expected.push_back({std::string("the picture ") + name, inWindow, block, 3});
            ++checked;
        }
        // Too few such pixels to tell the picture from the background.
        if (checked < 2)
            throw std::runtime_error(std::string("the picture ") + name
                                     + " has too few plain pixels to be told from the background");
    }
    return expected;
}

Seen WineLauncherSession::lookForPictures(const std::vector<ExpectedPixel>& expected, FrameWatch& frames,
                                          std::string& seen)
{
    if (const std::string ended = programEnd(); !ended.empty()) {
        seen = ended;
        return Seen::settledOtherwise;
    }
    const auto where = geometry(launcher_);
    seen = "its " + x_.describe(where);
    if (!where || !where->viewable)
        return Seen::notYet;
    // Each point against its colour; what lies off the screen shows nothing,
    // so it is not shown.
    for (const ExpectedPixel& point : expected) {
        const auto pixel = x_.pixel(where->x + point.inWindow.x, where->y + point.inWindow.y);
        if (pixel && near(*pixel, point.colour, point.tolerance))
            continue;
        seen += "; at window point " + std::to_string(point.inWindow.x) + ", "
                + std::to_string(point.inWindow.y) + ", where " + point.what + " shows "
                + toString(point.colour) + ", "
                + (pixel ? "the screen shows " + toString(*pixel) : std::string("nothing (off the screen)"));
        return frames.settledOrNotYet(seen, seen);
    }
    return Seen::met;
}

StillWindow WineLauncherSession::waitForStillWindow(const std::string& title)
{
    // Mapped, and at the same place and size in two looks 300 ms apart; a
    // program that has ended opens nothing more.
    StillWindow result{std::nullopt, "no window named \"" + title + "\""};
    std::optional<XWindowId> window;
    std::optional<WindowGeometry> last;
    const Seen still = waitUntil(
        [&] {
            window = x_.findWindow(title);
            const auto now = window ? x_.geometry(*window) : std::nullopt;
            if (window)
                result.seen = "its " + x_.describe(now);
            if (const std::string ended = programEnd(); !ended.empty()) {
                result.seen += "; " + ended;
                return Seen::settledOtherwise;
            }
            if (!now || !now->viewable) {
                last.reset();
                return Seen::notYet;
            }
            const bool same = last && last->x == now->x && last->y == now->y && last->width == now->width
                              && last->height == now->height;
            last = now;
            return same ? Seen::met : Seen::notYet;
        },
        startTimeout, 300ms);
    if (still == Seen::met)
        result.window = window;
    else if (still == Seen::notYet)
        result.seen += ", when the wait's limit ran out";
    return result;
}

bool WineLauncherSession::waitUntilHidden(XWindowId window)
{
    return waitUntil(
        [&] {
            const auto where = x_.geometry(window);
            return !where || !where->viewable;
        },
        screenTimeout, 20ms);
}

std::optional<WindowGeometry> WineLauncherSession::geometry(XWindowId window) { return x_.geometry(window); }

std::optional<WindowRect> WineLauncherSession::windowRect(const std::string& title)
{
    // The helper prints one line: the outer rectangle, the screen's size,
    // the drawing area, the DPI awareness.
    const std::filesystem::path output = work_.path() / "window-rect.txt";
    if (runWindowsProgram({setup_.windowRect.string(), title}, output) != 0)
        return std::nullopt;
    std::ifstream in(output);
    WindowRect r{};
    if (!(in >> r.left >> r.top >> r.right >> r.bottom >> r.screenWidth >> r.screenHeight >> r.clientLeft
          >> r.clientTop >> r.clientRight >> r.clientBottom >> r.dpiAwareness))
        return std::nullopt;
    return r;
}

WindowsDesktop WineLauncherSession::windowsDesktop()
{
    // One line per monitor, "left top right bottom" of the whole and of the
    // work area and the primary flag, then "dpi N".
    const std::filesystem::path listFile = work_.path() / "monitors.txt";
    const std::optional<int> status = runWindowsProgram({setup_.monitorList.string()}, listFile);
    const std::string printed = readBytes(listFile).value_or("");
    const auto unread = [&](const std::string& why) {
        return std::runtime_error("no monitor list from Windows: the probe " + why + "; it printed:\n"
                                  + printed + "\nWine's output:\n" + output());
    };
    if (status != 0)
        throw unread(status ? "ended with status " + std::to_string(*status)
                            : std::string("did not end in time"));
    std::istringstream in(printed);
    WindowsDesktop desktop;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word;
        if (line.rfind("dpi ", 0) == 0) {
            fields >> word >> desktop.dpi;
            continue;
        }
        std::array<int, 8> edges{};
        int primary = 0;
        for (int& edge : edges)
            fields >> edge;
        if (!(fields >> primary))
            throw unread("printed a line that is not a monitor's");
        const auto rect = [](int left, int top, int right, int bottom) {
            return PixelRect{left, top, right - left, bottom - top};
        };
        desktop.monitors.push_back({rect(edges[0], edges[1], edges[2], edges[3]),
                                    rect(edges[4], edges[5], edges[6], edges[7]), primary != 0});
    }
    if (desktop.monitors.empty() || desktop.dpi == 0)
        throw unread("printed no monitor or no DPI");
    return desktop;
}

std::optional<Screenshot> WineLauncherSession::capture(XWindowId window, PixelRect area)
{
    const auto where = x_.geometry(window);
    if (!where || !where->viewable)
        return std::nullopt;
    return x_.capture(where->x + area.left, where->y + area.top, static_cast<unsigned>(area.width),
                      static_cast<unsigned>(area.height));
}

bool WineLauncherSession::holdClick(XWindowId window, PixelRect area, Point point)
{
    const auto where = x_.geometry(window);
    const auto before = capture(window, area);
    if (!where || !before)
        return false;

    // The hover look, once it has settled.
    input_.mouseMove(where->x + point.x, where->y + point.y);
    std::optional<Screenshot> hovered;
    const bool hoverShown = waitUntil(
        [&] {
            auto now = capture(window, area);
            if (!now || samePixels(*now, *before))
                return false;
            const bool settled = hovered && samePixels(*now, *hovered);
            hovered = std::move(now);
            return settled;
        },
        screenTimeout, 50ms);
    if (!hoverShown)
        return false;

    // Held until a frame has shown the press, so the press and the release
    // reach the program in different frames.
    input_.mouseDown();
    std::optional<Screenshot> pressed;
    const bool pressShown = waitUntil(
        [&] {
            pressed = capture(window, area);
            return pressed && !samePixels(*pressed, *hovered);
        },
        screenTimeout, 20ms);
    input_.mouseUp();
    if (!pressShown)
        return false;

    // Released in a frame of its own: a pointer moved on for the next click
    // before the program has drawn the release would reach it in the same
    // frame, and the library would see the button released away from it.
    return waitUntil(
        [&] {
            const auto now = capture(window, area);
            return !now || !samePixels(*now, *pressed);
        },
        screenTimeout, 20ms);
}

std::unique_ptr<ChildProcess>
WineLauncherSession::startWindowsProgram(const std::filesystem::path& program,
                                         const std::vector<std::string>& arguments,
                                         const std::filesystem::path& output)
{
    ProcessOptions options = wineProcess({program.string()});
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.outputFile = output;
    return std::make_unique<ChildProcess>(options);
}

std::optional<int> WineLauncherSession::waitForExit()
{
    return wine_ ? wine_->waitForExit(exitTimeout) : std::nullopt;
}

std::optional<std::map<std::string, std::string>>
WineLauncherSession::waitForRecord(const std::string& program)
{
    const std::filesystem::path file = programFolder_ / (program + ".record");
    if (!waitUntil([&] { return std::filesystem::exists(file); }, screenTimeout))
        return std::nullopt;
    return parseRecord(readBytes(file).value_or(""));
}

bool WineLauncherSession::hasRecord(const std::string& program) const
{
    return std::filesystem::exists(programFolder_ / (program + ".record"));
}

std::string WineLauncherSession::output() const
{
    return readBytes(work_.path() / "wine-output.txt").value_or("");
}

} // namespace winetest
