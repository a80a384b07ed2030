// The Windows launcher under Wine, driven from outside.
#include "wine_session.h"

#include "polling.h"

#include <SFML/Graphics/Image.hpp>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace winetest {

using testsupport::waitUntil;

namespace {

constexpr const char* launcherTitle = "Quorvel Launcher";
constexpr const char* winePath = "/usr/bin/wine";
constexpr const char* wineserverPath = "/usr/bin/wineserver";

// Points of the launcher's background picture, away from the buttons.
constexpr std::array<Point, 3> backgroundPoints{{{100, 100}, {20, 440}, {300, 30}}};

// True when both captures hold the same pixels.
bool samePixels(const testsupport::Screenshot& a, const testsupport::Screenshot& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (unsigned int row = 0; row < a.height(); ++row)
        for (unsigned int column = 0; column < a.width(); ++column) {
            const int x = static_cast<int>(column);
            const int y = static_cast<int>(row);
            if (!(a.at(a.left() + x, a.top() + y) == b.at(b.left() + x, b.top() + y)))
                return false;
        }
    return true;
}

// True when two colours differ by at most `tolerance` in every channel.
bool near(testsupport::Rgb a, testsupport::Rgb b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
           && std::abs(a.blue - b.blue) <= tolerance;
}

// The environment every Wine process of the tests gets.
std::map<std::string, std::string> wineEnvironment(const std::filesystem::path& prefix,
                                                   const std::string& display)
{
    return {{"WINEPREFIX", prefix.string()}, {"WINEDEBUG", "-all"}, {"DISPLAY", display}};
}

void requireFile(const std::filesystem::path& file, const char* what)
{
    if (!std::filesystem::is_regular_file(file))
        throw std::runtime_error(std::string("missing ") + what + ": " + file.string()
                                 + " (build the Windows zip and the Windows tests first: make test)");
}

} // namespace

WineSetup builtSetup()
{
    return {QUORVEL_WINDOWS_ZIP, QUORVEL_WINDOWS_STANDIN, QUORVEL_WINDOWS_RUNNER, QUORVEL_WINE_PREFIX};
}

std::string windowsPath(const std::filesystem::path& linuxPath)
{
    std::string path = "Z:" + std::filesystem::absolute(linuxPath).string();
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

WineLauncherSession::WineLauncherSession(const WineSetup& setup)
    : setup_(setup)
    , server_(1280, 1024)
    , x_(server_.display())
    , input_(server_.display())
{
    requireFile(setup_.zip, "Windows zip");
    requireFile(setup_.standIn, "Windows stand-in program");
    requireFile(setup_.runner, "Windows runner program");
    if (!std::filesystem::is_directory(setup_.winePrefix))
        throw std::runtime_error("missing Wine prefix " + setup_.winePrefix.string());

    // The zip unpacked as a player would, plus the two stand-ins.
    programFolder_ = work_.path() / "program";
    appdataFolder_ = work_.path() / "appdata";
    std::filesystem::create_directories(programFolder_);
    std::filesystem::create_directories(appdataFolder_);
    testsupport::ProcessOptions unzip;
    unzip.program = QUORVEL_CMAKE_COMMAND;
    unzip.arguments = {"-E", "tar", "xf", setup_.zip.string()};
    unzip.workingDirectory = programFolder_;
    if (testsupport::runProgram(unzip, 60s) != 0)
        throw std::runtime_error("cannot unpack " + setup_.zip.string());
    for (const char* name : {"GameEngine.exe", "unins000.exe"})
        std::filesystem::copy_file(setup_.standIn, programFolder_ / name);

    // No Wine process of an earlier test is left on another display.
    wineserver("-k");
    wineserver("-w");
    input_.mouseMove(0, 0);
}

WineLauncherSession::~WineLauncherSession()
{
    try {
        wineserver("-k");
        wineserver("-w");
    } catch (const std::exception&) {
        // Nothing more can be done in a destructor; the next session tries again.
    }
}

void WineLauncherSession::wineserver(const std::string& option)
{
    testsupport::ProcessOptions options;
    options.program = wineserverPath;
    options.arguments = {option};
    options.environment = wineEnvironment(setup_.winePrefix, server_.display());
    testsupport::runProgram(options, 60s);
}

bool WineLauncherSession::start()
{
    testsupport::ProcessOptions options;
    options.program = winePath;
    options.arguments = {setup_.runner.string(), windowsPath(appdataFolder_), "QuorvelLauncher.exe"};
    options.workingDirectory = programFolder_;
    options.environment = wineEnvironment(setup_.winePrefix, server_.display());
    options.outputFile = work_.path() / "wine-output.txt";
    wine_ = std::make_unique<testsupport::ChildProcess>(options);

    const auto window = waitForStillWindow(launcherTitle);
    if (!window)
        return false;
    launcher_ = *window;

    // The background picture shows where no button is.
    sf::Image background;
    if (!background.loadFromFile((programFolder_ / "launcherBG.png").string()))
        return false;
    return waitUntil(
        [&] {
            const auto where = geometry(launcher_);
            if (!where)
                return false;
            for (const Point point : backgroundPoints) {
                const sf::Color want =
                    background.getPixel(static_cast<unsigned>(point.x), static_cast<unsigned>(point.y));
                const testsupport::Rgb seen = x_.capture(where->x + point.x, where->y + point.y, 1, 1)
                                                  .at(where->x + point.x, where->y + point.y);
                if (!near(seen, {want.r, want.g, want.b}, 2))
                    return false;
            }
            return true;
        },
        screenTimeout, 50ms);
}

std::optional<testsupport::XWindowId> WineLauncherSession::waitForStillWindow(const std::string& title)
{
    // Mapped, and at the same place and size in two looks 300 ms apart.
    std::optional<testsupport::XWindowId> window;
    std::optional<testsupport::WindowGeometry> last;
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

bool WineLauncherSession::waitUntilHidden(testsupport::XWindowId window)
{
    return waitUntil(
        [&] {
            const auto where = x_.geometry(window);
            return !where || !where->viewable;
        },
        screenTimeout, 20ms);
}

std::optional<testsupport::WindowGeometry> WineLauncherSession::geometry(testsupport::XWindowId window)
{
    return x_.geometry(window);
}

std::optional<testsupport::Screenshot> WineLauncherSession::capture(testsupport::XWindowId window, Area area)
{
    const auto where = x_.geometry(window);
    if (!where || !where->viewable)
        return std::nullopt;
    return x_.capture(where->x + area.left, where->y + area.top, static_cast<unsigned>(area.width),
                      static_cast<unsigned>(area.height));
}

bool WineLauncherSession::holdClick(testsupport::XWindowId window, Area area, Point point)
{
    const auto where = x_.geometry(window);
    const auto before = capture(window, area);
    if (!where || !before)
        return false;

    // The hover look, once it has settled.
    input_.mouseMove(where->x + point.x, where->y + point.y);
    std::optional<testsupport::Screenshot> hovered;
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
    const bool pressShown = waitUntil(
        [&] {
            const auto now = capture(window, area);
            return now && !samePixels(*now, *hovered);
        },
        screenTimeout, 20ms);
    input_.mouseUp();
    return pressShown;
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
    std::map<std::string, std::string> record;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            record[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return record;
}

bool WineLauncherSession::hasRecord(const std::string& program) const
{
    return std::filesystem::exists(programFolder_ / (program + ".record"));
}

std::string WineLauncherSession::output() const
{
    std::ifstream in(work_.path() / "wine-output.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace winetest
