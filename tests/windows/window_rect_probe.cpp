// Prints a top-level window's outer rectangle and the screen's size as a
// Windows program sees them, for the Wine window tests:
//
//   quorvel_window_rect.exe TITLE
//
// finds the window titled TITLE (FindWindowA) and prints one line,
// "left top right bottom screen-width screen-height" (GetWindowRect,
// GetSystemMetrics), then exits with 0; exits with 1 when no window has the
// title, and with 2 on a wrong command line.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: quorvel_window_rect.exe TITLE\n", stderr);
        return 2;
    }

    // The window and its rectangle, frame included.
    const HWND window = FindWindowA(nullptr, argv[1]);
    RECT outer{};
    if (window == nullptr || !GetWindowRect(window, &outer)) {
        std::fprintf(stderr, "no window titled \"%s\"\n", argv[1]);
        return 1;
    }
    std::printf("%ld %ld %ld %ld %d %d\n", outer.left, outer.top, outer.right, outer.bottom,
                GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return 0;
}
