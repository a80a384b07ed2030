// How long placing the settings dialog's window waits for its frame: opens a
// window like the dialog's (its size and title, title bar and close box; the
// launcher's facts, launcher_facts.h) a number of times on the display that DISPLAY names, and times the
// frame look and the whole centring of each. Run it on a display with the window manager to measure (none,
// metacity, openbox, ...):
//
//   QuorvelFramePlacement [openings]     (default 20)
//
// It prints the frame the manager reported, the primary monitor found, and
// the median and largest times of the frame look, of the monitor query (one
// connection to the X server and its monitor list, as each placement asks)
// and of the whole placement (both again, and the move). Nothing passes or
// fails.
#include "platform/window_placement.h"
#include "sfml_layer/graphics.h"

#include "launcher_facts.h"
#include "statistics.h"

#include <SFML/Window/Window.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds between two points of the clock.
double milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The median and the largest of the samples.
void printTimes(const char* what, const std::vector<double>& samples)
{
    const bench::Spread figures = bench::spread(samples);
    std::printf("%-34s median %8.3f ms   max %8.3f ms\n", what, figures.median, figures.max);
}

} // namespace

int main(int argc, char** argv)
{
    const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const testsupport::WindowFacts& dialog = testsupport::dialogFacts;
    std::vector<double> frameLooks;
    std::vector<double> monitorQueries;
    std::vector<double> placements;
    platform::FrameExtents frame;
    platform::DesktopRect monitor;

    for (int opening = 0; opening < openings; ++opening) {
        sf::Window window(sfml_layer::videoMode(
                              {static_cast<unsigned>(dialog.width), static_cast<unsigned>(dialog.height)}),
                          dialog.title, sf::Style::Titlebar | sf::Style::Close);

        // The frame look and the monitor query alone, then the whole
        // placement (which does both again).
        const Clock::time_point start = Clock::now();
        frame = platform::windowFrame(window);
        const Clock::time_point looked = Clock::now();
        monitor = platform::primaryMonitor();
        const Clock::time_point queried = Clock::now();
        platform::placeNewFramedWindow(window);
        const Clock::time_point placed = Clock::now();
        frameLooks.push_back(milliseconds(start, looked));
        monitorQueries.push_back(milliseconds(looked, queried));
        placements.push_back(milliseconds(queried, placed));
    }

    std::printf("%d openings of a %d x %d titled window; frame left %d, right %d, top %d, bottom %d\n",
                openings, dialog.width, dialog.height, frame.left, frame.right, frame.top, frame.bottom);
    std::printf("primary monitor %u x %u at %d, %d\n", monitor.width, monitor.height, monitor.x, monitor.y);
    printTimes("frame look (waits for the manager)", frameLooks);
    printTimes("monitor query", monitorQueries);
    printTimes("whole placement", placements);
    return 0;
}
