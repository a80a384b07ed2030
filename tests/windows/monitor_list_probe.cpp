// Prints the monitors as a Windows program sees them, for the Wine window
// tests:
//
//   quorvel_monitor_list.exe
//
// prints one line per monitor of the system's monitor list
// (EnumDisplayMonitors, GetMonitorInfoW), in the system's order:
// "left top right bottom work-left work-top work-right work-bottom primary",
// the whole area (rcMonitor), the work area left by taskbars (rcWork), and 1
// where Windows marks the monitor primary (MONITORINFOF_PRIMARY), else 0;
// then a last line "dpi N", the system DPI. Exits with 0, or with 1 when a
// monitor's information cannot be read.
//
// The probe makes itself system-DPI-aware (SetProcessDPIAware) before it
// asks anything, as SFML's first window makes the launcher, so that at a
// high DPI it is told the physical coordinates the launcher is told, not the
// scaled ones Windows (and Wine 10) give a program unaware of DPI.
#include <windows.h>

#include <cstdio>

namespace {

// Prints the monitor `handle`; `data` points to a flag cleared on failure.
BOOL CALLBACK printMonitor(HMONITOR handle, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(handle, &info)) {
        *reinterpret_cast<bool*>(data) = false;
        return FALSE;
    }
    const RECT& whole = info.rcMonitor;
    const RECT& work = info.rcWork;
    std::printf("%ld %ld %ld %ld %ld %ld %ld %ld %d\n", whole.left, whole.top, whole.right, whole.bottom,
                work.left, work.top, work.right, work.bottom,
                (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? 1 : 0);
    return TRUE;
}

} // namespace

int main()
{
    // Coordinates as the launcher gets them: system-DPI-aware.
    SetProcessDPIAware();

    bool read = true;
    EnumDisplayMonitors(nullptr, nullptr, printMonitor, reinterpret_cast<LPARAM>(&read));
    if (!read) {
        std::fputs("cannot read a monitor's information\n", stderr);
        return 1;
    }

    // The DPI the system tells a DPI-aware program.
    const HDC screen = GetDC(nullptr);
    std::printf("dpi %d\n", GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
    return 0;
}
