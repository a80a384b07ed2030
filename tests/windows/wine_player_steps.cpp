// Clicks on the Windows launcher and its dialog under Wine, and the wait
// for the dialog's settled picture.
#include "wine_player_steps.h"

#include "frame_watch.h"
#include "pixels.h"
#include "polling.h"

#include <memory>

namespace winetest {

using namespace testsupport;

namespace {

// The pause between two looks at the dialog that must agree.
constexpr auto stillInterval = 100ms;

// True when the checkbox `checkbox` of the dialog shows a tick: its square
// is as high as the control, at its left end, and a tick is a stroke of
// another colour across the square's plain fill, which the pixel next to
// its top-left corner shows. Nothing when the dialog is not viewable.
std::optional<bool> ticked(WineLauncherSession& session, XWindowId dialog, const ControlRect& checkbox)
{
    const auto where = session.geometry(dialog);
    if (!where || !where->viewable)
        return std::nullopt;
    const int side = static_cast<int>(checkbox.max.y - checkbox.min.y);
    const std::optional<Screenshot> seen = session.x().capture(
        where->x + static_cast<int>(checkbox.min.x) + 1, where->y + static_cast<int>(checkbox.min.y) + 1,
        static_cast<unsigned>(side - 2), static_cast<unsigned>(side - 2));
    if (!seen)
        return std::nullopt;
    const Screenshot& square = *seen;
    const Rgb fill = square.at(square.left(), square.top());
    const std::size_t plain = countPixels(square, [fill](Rgb colour) { return near(colour, fill, 6); });
    return static_cast<std::size_t>(square.width()) * square.height() - plain >= 8;
}

} // namespace

bool holdClickButton(WineLauncherSession& session, Slot slot)
{
    const PixelRect button = buttonRect(slot);
    return session.holdClick(session.launcherWindow(), button, button.centre());
}

bool holdClickControl(WineLauncherSession& session, XWindowId dialog, const ControlRect& control)
{
    const sf::Vector2i press = control.pressPoint();
    return session.holdClick(dialog, control.area(), {press.x, press.y});
}

bool toggleCheckbox(WineLauncherSession& session, XWindowId dialog, const ControlRect& checkbox)
{
    const std::optional<bool> before = ticked(session, dialog, checkbox);
    return before && holdClickControl(session, dialog, checkbox)
           && waitUntil([&] { return ticked(session, dialog, checkbox) == !*before; }, screenTimeout);
}

testing::AssertionResult openDialog(WineLauncherSession& session, XWindowId& dialog)
{
    if (!holdClickButton(session, settingsSlot))
        return testing::AssertionFailure() << "the click on Settings did not show its press";
    const StillWindow window = session.waitForStillWindow(dialogFacts.title);
    if (!window)
        return testing::AssertionFailure()
               << "no still " << dialogFacts.title << " window: " << window.seen << "; output:\n"
               << session.output();
    dialog = *window;
    return testing::AssertionSuccess();
}

DialogPicture waitForSettledDialog(WineLauncherSession& session, XWindowId dialog, const DialogLayout& layout)
{
    // The two points, in the drawing area.
    const ControlRect& bar = layout.titleBar;
    const Point barPoint{static_cast<int>(bar.max.x) - 4, static_cast<int>((bar.min.y + bar.max.y) / 2)};
    const Point cornerPoint{dialogFacts.width - 3, dialogFacts.height - 3};

    // Looks until one shows the controls and matches the one before; a
    // window whose frames go on showing something else ends the wait.
    DialogPicture result{std::nullopt, "the window never viewable"};
    std::optional<Screenshot> last;
    std::unique_ptr<FrameWatch> frames;
    const auto settledOtherwise = [&] { return frames->settledOrNotYet(result.lastSeen, result.lastSeen); };
    const Seen settled = waitUntil(
        [&] {
            const auto where = session.geometry(dialog);
            result.lastSeen = "its " + session.x().describe(where);
            if (!where || !where->viewable)
                return Seen::notYet;
            if (!frames)
                frames = std::make_unique<FrameWatch>(session.display(), dialog);
            // Of another size, it shows no controls where the layout has them.
            if (where->width != static_cast<unsigned>(dialogFacts.width)
                || where->height != static_cast<unsigned>(dialogFacts.height)) {
                result.lastSeen += "; a " + std::to_string(dialogFacts.width) + " x "
                                   + std::to_string(dialogFacts.height) + " window was expected";
                return settledOtherwise();
            }
            std::optional<Screenshot> seen =
                session.x().capture(where->x, where->y, where->width, where->height);
            if (!seen) {
                result.lastSeen =
                    "the window "
                    + session.x().describePlace(where->x, where->y, where->width, where->height);
                return Seen::notYet;
            }
            Screenshot now = std::move(*seen);
            const Rgb barSeen = now.at(where->x + barPoint.x, where->y + barPoint.y);
            const Rgb cornerSeen = now.at(where->x + cornerPoint.x, where->y + cornerPoint.y);
            result.lastSeen +=
                "; its title bar shows " + toString(barSeen) + ", its far corner " + toString(cornerSeen);
            const bool shown = near(barSeen, dialogColours.titleBar) && cornerSeen == dialogColours.clear;
            const bool same = shown && last && samePixels(*last, now);
            last = shown ? std::optional<Screenshot>(std::move(now)) : std::nullopt;
            if (same)
                return Seen::met;
            return shown ? Seen::notYet : settledOtherwise();
        },
        screenTimeout, stillInterval);
    if (settled == Seen::met)
        result.settled = std::move(last);
    return result;
}

} // namespace winetest
