// How long placing the settings dialog's window waits for its frame: opens a
// window like the dialog's (530 x 420, title bar and close box) a number of
// times on the display that DISPLAY names, and times the frame look and the
// whole centring of each. Run it on a display with the window manager to
// measure (none, metacity, openbox, ...):
//
//   QuorvelFramePlacement [openings]     (default 20)
//
// It prints the frame the manager reported and the median and largest
// times. Nothing passes or fails.
#include "platform/window_frame.h"
#include "platform/window_placement.h"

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

// The median and the largest of the samples, in place.
void printTimes(const char* what, std::vector<double>& samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    const double median =
        samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    std::printf("%-34s median %8.3f ms   max %8.3f ms\n", what, median, samples.back());
}

} // namespace

int main(int argc, char** argv)
{
    const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::vector<double> frameLooks;
    std::vector<double> placements;
    platform::FrameExtents frame;

    for (int opening = 0; opening < openings; ++opening) {
        sf::Window window(sf::VideoMode(530, 420, 32), "Game Settings",
                          sf::Style::Titlebar | sf::Style::Close);

        // The frame look alone, then the whole placement (which looks again).
        const Clock::time_point start = Clock::now();
        frame = platform::windowFrame(window);
        const Clock::time_point looked = Clock::now();
        platform::centreFramedOnDesktop(window);
        const Clock::time_point placed = Clock::now();
        frameLooks.push_back(milliseconds(start, looked));
        placements.push_back(milliseconds(looked, placed));
    }

    std::printf("%d openings of a 530 x 420 titled window; frame left %d, right %d, top %d, bottom %d\n",
                openings, frame.left, frame.right, frame.top, frame.bottom);
    printTimes("frame look (waits for the manager)", frameLooks);
    printTimes("whole placement", placements);
    return 0;
}
