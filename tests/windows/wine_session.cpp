// The Windows launcher under Wine on a managed display, driven from outside.
#include "wine_session.h"

#include "files.h"
#include "launcher_facts.h"
#include "polling.h"
#include "standin_record.h"

#include "sfml_graphics.h"

#include <SFML/Graphics/Image.hpp>

#include <array>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace winetest {

using namespace testsupport;

namespace {

constexpr const char* winePath = "/usr/bin/wine";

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

} // namespace

WineSetup builtSetup()
{
    return {QUORVEL_WINDOWS_ZIP, QUORVEL_WINDOWS_STANDIN, QUORVEL_WINDOWS_RUNNER, QUORVEL_WINDOWS_WINDOW_RECT,
            QUORVEL_WINE_PREFIX};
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
    , server_(1280, 1024)
    , x_(server_.display())
    , input_(server_.display())
    , install_(options.install)
{
    requireFile(setup_.zip, "Windows zip");
    requireFile(setup_.standIn, "Windows stand-in program");
    requireFile(setup_.runner, "Windows runner program");
    requireFile(setup_.windowRect, "Windows window rectangle program");
    if (!std::filesystem::is_directory(setup_.winePrefix))
        throw std::runtime_error("missing Wine prefix " + setup_.winePrefix.string());

    // Every window managed, as on Windows, unless the test wants none.
    if (!options.windowManager.empty())
        manager_ = std::make_unique<WindowManager>(options.windowManager, server_.display(),
                                                   work_.path() / "manager-output.txt");

    // The zip unpacked as a player would, plus the two stand-ins; a folder in
    // the prefix that an interrupted run left behind is replaced.
    programFolder_ = install_ == Install::unicodeFolder
                         ? setup_.winePrefix / "drive_c" / unicodeFolderInDriveC
                         : work_.path() / "program";
    appdataFolder_ = work_.path() / "appdata";
    if (install_ == Install::unicodeFolder)
        std::filesystem::remove_all(programFolder_);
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

    // No Wine process of an earlier test is left on another display.
    endWineServer();
    input_.mouseMove(0, 0);
}

WineLauncherSession::~WineLauncherSession()
{
    try {
        endWineServer();
    } catch (const std::exception&) {
        // Nothing more can be done in a destructor; the next session tries again.
    }
    // The prefix keeps nothing of the test (the parent only when empty).
    if (install_ == Install::unicodeFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(programFolder_, ignored);
        std::filesystem::remove(programFolder_.parent_path(), ignored);
    }
}

std::string WineLauncherSession::programFolderInWindows() const
{
    return install_ == Install::unicodeFolder ? unicodeFolderInWindows : windowsPath(programFolder_);
}

ProcessOptions WineLauncherSession::wineProcess(std::vector<std::string> arguments) const
{
    ProcessOptions options;
    options.program = winePath;
    options.arguments = std::move(arguments);
    options.environment = {
        {"WINEPREFIX", setup_.winePrefix.string()}, {"WINEDEBUG", "-all"}, {"DISPLAY", server_.display()}};
    // Debian 13's Wine aborts at once ("free(): invalid pointer") whenever
    // TMPDIR is set, to any folder. Without it Wine keeps its server's
    // sockets in /tmp, which endWineServer() cleans up.
    options.unsetEnvironment = {"TMPDIR"};
    return options;
}

void WineLauncherSession::endWineServer()
{
    ProcessOptions options = wineProcess({QUORVEL_END_WINE_SERVER, setup_.winePrefix.string()});
    options.program = "/bin/sh";
    runProgram(options, 60s);
}

bool WineLauncherSession::start()
{
    ProcessOptions options =
        wineProcess({setup_.runner.string(), windowsPath(appdataFolder_), "QuorvelLauncher.exe"});
    options.workingDirectory = programFolder_;
    options.outputFile = work_.path() / "wine-output.txt";
    wine_ = std::make_unique<ChildProcess>(options);

    // Up once its window holds still and shows its pictures; a start over
    // the budget is reported as slow.
    const auto started = std::chrono::steady_clock::now();
    const auto window = waitForStillWindow(launcherFacts.title);
    if (!window)
        return false;
    launcher_ = *window;
    const bool shown = waitUntil([&] { return picturesShown(); }, screenTimeout, 50ms);
    if (shown)
        reportSlowStart("the launcher under Wine", std::chrono::steady_clock::now() - started, startLimits);
    return shown;
}

bool WineLauncherSession::picturesShown()
{
    // The pictures as unpacked; one that cannot be read is not shown either.
    sf::Image background;
    if (!background.loadFromFile((programFolder_ / backgroundPicture).string()))
        return false;
    const auto where = geometry(launcher_);
    if (!where || !where->viewable)
        return false;
    // What lies off the screen shows nothing, so it is not shown.
    const auto seenNear = [&](Point inWindow, Rgb expected, int tolerance) {
        const auto seen = x_.pixel(where->x + inWindow.x, where->y + inWindow.y);
        return seen && near(*seen, expected, tolerance);
    };
    const auto colourOf = [](const sf::Image& image, int x, int y) {
        const sf::Color pixel =
            testsupport::pixelAt(image, {static_cast<unsigned>(x), static_cast<unsigned>(y)});
        return Rgb{pixel.r, pixel.g, pixel.b};
    };

    // The background where no button is.
    for (const Point point : backgroundPoints)
        if (!seenNear(point, colourOf(background, point.x, point.y), 2))
            return false;

    // Each button at half size: window pixels whose 2 x 2 block of picture
    // pixels is opaque, of one colour and unlike the background there.
    for (const ButtonFacts& button : buttonFacts) {
        sf::Image picture;
        if (!picture.loadFromFile((programFolder_ / button.pictures[normalPicture]).string()))
            return false;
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
            if (!seenNear(inWindow, block, 3))
                return false;
            ++checked;
        }
        // Too few such pixels to tell the picture from the background.
        if (checked < 2)
            return false;
    }
    return true;
}

std::optional<XWindowId> WineLauncherSession::waitForStillWindow(const std::string& title)
{
    // Mapped, and at the same place and size in two looks 300 ms apart.
    std::optional<XWindowId> window;
    std::optional<WindowGeometry> last;
    const bool still = waitUntil(
        [&] {
            window = x_.findWindow(title);
            const auto now = window ? x_.geometry(*window) : std::nullopt;
            if (!now || !now->viewable) {
                last.reset();
                return false;
            }
            const bool same = last && last->x == now->x && last->y == now->y && last->width == now->width
                              && last->height == now->height;
            last = now;
            return same;
        },
        startTimeout, 300ms);
    return still ? window : std::nullopt;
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
    // The helper prints one line: left top right bottom width height.
    const std::filesystem::path output = work_.path() / "window-rect.txt";
    std::filesystem::remove(output);
    ProcessOptions options = wineProcess({setup_.windowRect.string(), title});
    options.outputFile = output;
    if (runProgram(options, startTimeout) != 0)
        return std::nullopt;
    std::ifstream in(output);
    WindowRect rect{};
    if (!(in >> rect.left >> rect.top >> rect.right >> rect.bottom >> rect.screenWidth >> rect.screenHeight))
        return std::nullopt;
    return rect;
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
