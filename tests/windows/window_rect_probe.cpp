// Prints a top-level window's outer rectangle, the screen's size and the
// window's drawing area as a Windows program sees them, for the Wine window
// tests:
//
//   quorvel_window_rect.exe TITLE
//
// finds the window titled TITLE (FindWindowA) and prints one line,
// "left top right bottom screen-width screen-height client-left client-top
// client-right client-bottom" (GetWindowRect, GetSystemMetrics, and
// GetClientRect placed on the screen with ClientToScreen), then exits with
// 0; exits with 1 when no window has the title, and with 2 on a wrong
// command line.
//
// The probe makes itself system-DPI-aware (SetProcessDPIAware) first, as
// SFML's first window makes the launcher, so that at a high DPI it reads the
// physical rectangles, not the scaled ones Windows (and Wine 10) give a
// program unaware of DPI.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: quorvel_window_rect.exe TITLE\n", stderr);
        return 2;
    }
    SetProcessDPIAware();

    // The window, its rectangle (frame included) and its drawing area.
    const HWND window = FindWindowA(nullptr, argv[1]);
    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (window == nullptr || !GetWindowRect(window, &outer) || !GetClientRect(window, &client)
        || !ClientToScreen(window, &origin)) {
        std::fprintf(stderr, "no window titled \"%s\"\n", argv[1]);
        return 1;
    }
    std::printf("%ld %ld %ld %ld %d %d %ld %ld %ld %ld\n", outer.left, outer.top, outer.right, outer.bottom,
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), origin.x, origin.y,
                origin.x + client.right, origin.y + client.bottom);
    return 0;
}
