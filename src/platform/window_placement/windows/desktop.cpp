// The desktop of Windows, as the window placement takes it: the monitors of
// the system's monitor list, where the one Windows marks primary has the
// desktop's origin at its top-left corner. Only reported here; the choice
// among them is window_placement.cpp's.
#include "platform/window_placement.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace platform {

namespace {

// Adds one monitor of the enumeration to the list that `data` points to.
BOOL CALLBACK collectMonitor(HMONITOR handle, HDC, LPRECT, LPARAM data)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(handle, &info)) {
        const RECT& r = info.rcMonitor;
        reinterpret_cast<std::vector<Monitor>*>(data)->push_back(
            {{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<unsigned int>(r.right - r.left),
              static_cast<unsigned int>(r.bottom - r.top)},
             (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

} // namespace

Desktop currentDesktop()
{
    // Whole monitors, taskbar included, as the desktop video mode is.
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (choosePrimaryMonitor(monitors))
        return {std::move(monitors)};
    // None listed: the primary screen, at the origin as Windows puts it.
    return {{{{0, 0, static_cast<unsigned int>(GetSystemMetrics(SM_CXSCREEN)),
               static_cast<unsigned int>(GetSystemMetrics(SM_CYSCREEN))},
              true}}};
}

} // namespace platform
