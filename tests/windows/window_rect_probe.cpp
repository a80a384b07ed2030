// Prints a top-level window's outer rectangle, the screen's size and the
// window's drawing area as a Windows program sees them, for the Wine window
// tests:
//
//   quorvel_window_rect.exe TITLE
//
// finds the window titled TITLE (FindWindowA) and prints one line,
// "left top right bottom screen-width screen-height client-left client-top
// client-right client-bottom awareness" (GetWindowRect, GetSystemMetrics,
// GetClientRect placed on the screen with ClientToScreen, and the DPI
// awareness the window's program has: 0 unaware, 1 system-aware, 2
// per-monitor aware, -1 where the system cannot say), then exits with 0;
// exits with 1 when no window has the title, and with 2 on a wrong command
// line.
//
// The probe makes itself system-DPI-aware (SetProcessDPIAware) first, as
// SFML's first window makes the launcher, so that at a high DPI it reads the
// physical rectangles, not the scaled ones Windows (and Wine 10) give a
// program unaware of DPI.
#include <windows.h>

#include <cstdio>

namespace {

// user32's own `function` (Windows 10's calls, which Windows 7 and 8 lack),
// or null. Through a data pointer: GetProcAddress's own type fits no
// function.
template <typename Function>
Function user32(const char* function)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), function)));
}

// The DPI awareness of `window`'s program; -1 where the system cannot say.
int dpiAwarenessOf(HWND window)
{
    using WindowContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using AwarenessOf = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    const auto windowContext = user32<WindowContext>("GetWindowDpiAwarenessContext");
    const auto awarenessOf = user32<AwarenessOf>("GetAwarenessFromDpiAwarenessContext");
    if (windowContext == nullptr || awarenessOf == nullptr)
        return -1;
    return static_cast<int>(awarenessOf(windowContext(window)));
}

} // namespace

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
    std::printf("%ld %ld %ld %ld %d %d %ld %ld %ld %ld %d\n", outer.left, outer.top, outer.right,
                outer.bottom, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), origin.x,
                origin.y, origin.x + client.right, origin.y + client.bottom, dpiAwarenessOf(window));
    return 0;
}
