// The monitors of a Windows desktop, from the system's monitor list; the one
// Windows marks primary has the desktop's origin at its top-left corner. The
// primary one, and the area a window that has just opened is centred on.
#include "platform/monitors.h"

#include <windows.h>

#include <optional>
#include <span>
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

// A choice from a monitor list: choosePrimaryMonitor or choosePlacementArea.
using Choice = std::optional<DesktopRect> (*)(std::span<const Monitor>);

// What `choose` picks from the system's monitors, else the primary screen.
DesktopRect chooseOnDesktop(Choice choose)
{
    // Whole monitors, taskbar included, as the desktop video mode is.
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (const auto chosen = choose(monitors))
        return *chosen;
    return {0, 0, static_cast<unsigned int>(GetSystemMetrics(SM_CXSCREEN)),
            static_cast<unsigned int>(GetSystemMetrics(SM_CYSCREEN))};
}

} // namespace

DesktopRect primaryMonitor() { return chooseOnDesktop(choosePrimaryMonitor); }

DesktopRect placementArea() { return chooseOnDesktop(choosePlacementArea); }

// Nothing asks the monitors while a window is created on Windows.
DesktopRect placementAreaForNewWindow(const sf::Window&) { return placementArea(); }

} // namespace platform
