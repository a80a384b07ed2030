// The monitors of a Windows desktop, from the system's monitor list; the one
// Windows marks primary has the desktop's origin at its top-left corner.
#include "platform/monitors.h"

#include <windows.h>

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

DesktopRect primaryMonitor()
{
    // The whole monitor, taskbar included, as the desktop video mode is.
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (const auto chosen = choosePrimaryMonitor(monitors))
        return *chosen;
    return {0, 0, static_cast<unsigned int>(GetSystemMetrics(SM_CXSCREEN)),
            static_cast<unsigned int>(GetSystemMetrics(SM_CYSCREEN))};
}

// Nothing asks the monitors while a window is created on Windows.
DesktopRect primaryMonitorForNewWindow(const sf::Window&) { return primaryMonitor(); }

} // namespace platform
