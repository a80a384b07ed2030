// Driving the real dialog with xdotool and reading it through Xlib.
#include "dialog_driver.h"

#include "dialog/dialog_constants.h"
#include "frame_watch.h"
#include "launcher_facts.h"
#include "polling.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <tuple>

namespace dialogtest {

using namespace dialog;
using namespace std::chrono_literals;
using launchertest::screenTimeout;
using launchertest::startTimeout;
using testsupport::countPixels;
using testsupport::dialogColours;
using testsupport::dialogFacts;
using testsupport::fingerprint;
using testsupport::FrameWatch;
using testsupport::near;
using testsupport::Seen;
using testsupport::settingsSlot;
using testsupport::waitUntil;

namespace {

// Two looks this far apart that agree mean the picture stands still.
constexpr auto stillInterval = 100ms;

// Layouts measured once per dialog state: they only depend on whether the
// Resolution control is shown, and for an open list on which list it is and
// which row it marks.
const testsupport::DialogLayout& cachedLayout(const GraphicsSettings& shown)
{
    static std::map<bool, testsupport::DialogLayout> layouts;
    const bool withResolution = shown.aspectRatio >= 0 && shown.aspectRatio <= 3;
    auto found = layouts.find(withResolution);
    if (found == layouts.end())
        found = layouts.emplace(withResolution, testsupport::measureDialog(shown)).first;
    return found->second;
}

const testsupport::OpenListLayout& cachedList(const GraphicsSettings& shown, const std::string& label,
                                              const testsupport::WheelTurn& turn = {})
{
    using Key = std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t, int, int, int>;
    static std::map<Key, testsupport::OpenListLayout> lists;
    const Key key{label,        shown.aspectRatio, shown.resolutionSetting, shown.starfield, turn.notchesDown,
                  turn.point.x, turn.point.y};
    auto found = lists.find(key);
    if (found == lists.end())
        found = lists.emplace(key, testsupport::measureOpenList(shown, label, turn)).first;
    return found->second;
}

// True when most of `shot` shows an open list's light grey: rows, their text
// and the scrollbar cover part of it; the rest is the list's background.
bool showsOpenList(const Screenshot& shot)
{
    const std::size_t grey =
        countPixels(shot, [](Rgb colour) { return near(colour, dialogColours.openList, 2); });
    return grey * 2 > static_cast<std::size_t>(shot.width()) * shot.height();
}

// True when a checkbox's square shows a tick: a stroke of another colour
// across the square's plain fill, which the pixel next to its top-left
// corner shows.
bool showsTick(const Screenshot& square)
{
    const Rgb fill = square.at(square.left(), square.top());
    const std::size_t plain = countPixels(square, [fill](Rgb colour) { return near(colour, fill, 6); });
    return static_cast<std::size_t>(square.width()) * square.height() - plain >= 8;
}

// How much of an open list's rectangle shows the list's light grey, for
// failure messages: "12 of its 3000 pixels the open list's (212, 212, 212)".
std::string describeListPicture(const Screenshot& shot)
{
    const std::size_t grey =
        countPixels(shot, [](Rgb colour) { return near(colour, dialogColours.openList, 2); });
    return std::to_string(grey) + " of its " + std::to_string(shot.pixels().size())
           + " pixels the open list's " + testsupport::toString(dialogColours.openList);
}

// "the far corner at 1222, 747 shows (10, 200, 10), not (240, 240, 240)",
// for failure messages.
std::string showsInstead(const char* what, Point at, Rgb colour, Rgb expected)
{
    return std::string(what) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y) + " shows "
           + testsupport::toString(colour) + ", not " + testsupport::toString(expected);
}

} // namespace

DialogDriver::DialogDriver(LauncherSession& session, const GraphicsSettings& shown, Press press)
    : session_(session)
    , shown_(shown)
    , press_(press)
{}

void DialogDriver::open()
{
    if (press_ == Press::tap)
        ASSERT_NO_FATAL_FAILURE(session_.tapButton(settingsSlot));
    else
        ASSERT_NO_FATAL_FAILURE(session_.clickButton(settingsSlot));
    ASSERT_NO_FATAL_FAILURE(waitUntilShown());
}

void DialogDriver::waitUntilShown()
{
    // Mapped at the dialog's size, then a frame with the "Settings" window.
    // A dialog whose frames go on showing something else, or a launcher
    // that ended, will not show it: the wait ends there.
    std::string seen = "nothing yet";
    std::unique_ptr<testsupport::FrameWatch> frames;
    const Seen shown = waitUntil([&] { return lookForControls(seen, frames); }, startTimeout, 5ms);
    ASSERT_TRUE(testsupport::isMet(shown))
        << "the dialog did not show its controls: " << seen
        << (shown == Seen::notYet ? ", when the wait's limit ran out" : "") << "; launcher output:\n"
        << session_.launcherOutput();
}

Seen DialogDriver::lookForControls(std::string& seen, std::unique_ptr<testsupport::FrameWatch>& frames)
{
    // A launcher that has ended shows nothing more.
    if (const auto ended = session_.describeEnd()) {
        seen = *ended;
        return Seen::settledOtherwise;
    }
    testsupport::XDisplay& x = session_.x();
    const auto found = x.findWindow(dialogFacts.title);
    if (!found) {
        seen = "no window named \"" + std::string(dialogFacts.title)
               + "\" (the launcher's: " + x.describe(x.geometry(session_.window())) + ")";
        return Seen::notYet;
    }
    // Its frames are counted from the first look that finds it.
    if (!frames || window_ != *found) {
        window_ = *found;
        frames = std::make_unique<testsupport::FrameWatch>(session_.display(), window_);
    }
    const auto where = x.geometry(window_);
    seen = "its " + x.describe(where);
    if (!where || !where->viewable)
        return Seen::notYet;
    const auto settled = [&] { return frames->settledOrNotYet(seen, seen); };

    // The points looked at lie in a window of the dialog's size.
    if (where->width != static_cast<unsigned int>(dialogFacts.width)
        || where->height != static_cast<unsigned int>(dialogFacts.height)) {
        seen += "; a " + std::to_string(dialogFacts.width) + " x " + std::to_string(dialogFacts.height)
                + " window was expected";
        return settled();
    }

    // The title bar grey at the bar's right end (clear of the title text)
    // and the clear colour in the far corner of the drawing area. The window
    // may stand partly off the screen for a moment: it is placed right after
    // it opens. What lies off the screen shows nothing.
    const auto& bar = layout().titleBar;
    const Point barPoint{where->x + static_cast<int>(bar.max.x) - 4,
                         where->y + static_cast<int>((bar.min.y + bar.max.y) / 2)};
    const Point cornerPoint{where->x + dialogFacts.width - 3, where->y + dialogFacts.height - 3};
    const auto barColour = x.pixel(barPoint.x, barPoint.y);
    const auto cornerColour = x.pixel(cornerPoint.x, cornerPoint.y);
    if (!barColour || !cornerColour) {
        seen += ", partly off the screen";
        return Seen::notYet;
    }
    const bool barShown = near(*barColour, dialogColours.titleBar);
    const bool cornerShown = *cornerColour == dialogColours.clear;
    if (barShown && cornerShown)
        return Seen::met;
    // What is seen at the points that show something else.
    if (!barShown)
        seen += "; " + showsInstead("the title bar", barPoint, *barColour, dialogColours.titleBar);
    if (!cornerShown)
        seen += "; " + showsInstead("the far corner", cornerPoint, *cornerColour, dialogColours.clear);
    return settled();
}

testsupport::WindowGeometry DialogDriver::geometry()
{
    const auto where = session_.x().geometry(window_);
    if (!where)
        ADD_FAILURE() << "the dialog window is gone";
    return where.value_or(testsupport::WindowGeometry{});
}

Point DialogDriver::toScreen(sf::Vector2i inDialog)
{
    const auto where = geometry();
    return {where.x + inDialog.x, where.y + inDialog.y};
}

std::optional<Screenshot> DialogDriver::look(const ControlRect& inDialog)
{
    const testsupport::PixelRect area = inDialog.area();
    const Point corner = toScreen({area.left, area.top});
    return session_.x().capture(corner.x, corner.y, static_cast<unsigned int>(area.width),
                                static_cast<unsigned int>(area.height));
}

std::optional<Screenshot> DialogDriver::capture(const ControlRect& inDialog)
{
    std::optional<Screenshot> shot = look(inDialog);
    if (!shot)
        ADD_FAILURE() << "cannot see " << describeArea(inDialog);
    return shot;
}

std::string DialogDriver::describeArea(const ControlRect& inDialog)
{
    const testsupport::PixelRect area = inDialog.area();
    const Point corner = toScreen({area.left, area.top});
    return "the dialog's " + std::to_string(area.width) + " x " + std::to_string(area.height) + " area "
           + session_.x().describePlace(corner.x, corner.y, static_cast<unsigned int>(area.width),
                                        static_cast<unsigned int>(area.height));
}

std::string DialogDriver::describeWindows()
{
    testsupport::XDisplay& x = session_.x();
    const auto ended = session_.describeEnd();
    return "the dialog's " + x.describe(x.geometry(window_)) + "; the launcher's "
           + x.describe(x.geometry(session_.window())) + (ended ? "; " + *ended : std::string());
}

bool DialogDriver::waitForPicture(const ControlRect& inDialog,
                                  const std::function<bool(const Screenshot&)>& wanted,
                                  const std::function<std::string(const Screenshot&)>& describe,
                                  std::string& seen, std::chrono::milliseconds interval)
{
    // Frames are counted from here, after the input that the wait is for
    // reached the display.
    FrameWatch frames(session_.display(), window_);
    const Seen shown = waitUntil(
        [&] {
            if (const auto ended = session_.describeEnd()) {
                seen = *ended;
                return Seen::settledOtherwise;
            }
            // A dialog that has closed shows nothing more.
            if (const auto where = session_.x().geometry(window_); !where || !where->viewable) {
                seen = "the dialog's " + session_.x().describe(where);
                return Seen::settledOtherwise;
            }
            const auto shot = look(inDialog);
            if (shot && wanted(*shot))
                return Seen::met;
            seen = describeArea(inDialog) + (shot ? ", " + describe(*shot) : ", not wholly on the screen");
            return frames.settledOrNotYet(shot ? fingerprint(*shot) : seen, seen);
        },
        screenTimeout, interval);
    if (shown == Seen::notYet)
        seen += ", when the wait's limit ran out";
    return testsupport::isMet(shown);
}

const testsupport::DialogLayout& DialogDriver::layout() const { return cachedLayout(shown_); }

void DialogDriver::clickScreen(Point target)
{
    session_.input().mouseMove(target.x, target.y);
    session_.input().click();
}

void DialogDriver::pressKeys(const std::string& keys)
{
    const Point corner = toScreen({dialogFacts.width - 10, dialogFacts.height - 10});
    session_.input().mouseMove(corner.x, corner.y);
    session_.input().key(keys);
}

void DialogDriver::clickControl(const ControlRect& area, sf::Vector2i inDialog)
{
    const Point target = toScreen(inDialog);
    if (press_ == Press::tap) {
        clickScreen(target);
        return;
    }

    // The pointer rests on the control until its hovered look stands still;
    // the button then stays down until the look changes: the program has
    // drawn a frame that read the press.
    session_.input().mouseMove(target.x, target.y);
    std::string seen;
    const std::optional<Screenshot> hovered = stillPicture(area, seen);
    ASSERT_TRUE(hovered) << "the control under the pointer never stood still: " << seen;
    session_.input().mouseDown();
    const bool pressShown = waitForPicture(
        area, [&](const Screenshot& now) { return now != *hovered; },
        [](const Screenshot&) { return std::string("the same picture as before the press"); }, seen, 5ms);
    session_.input().mouseUp();
    ASSERT_TRUE(pressShown) << "the control never showed the press: " << seen;
}

testsupport::OpenListLayout DialogDriver::openList(const std::string& label)
{
    // A closed list shows no pressed look: it is tapped.
    const testsupport::OpenListLayout list = cachedList(shown_, label);
    clickScreen(toScreen(layout().control(label).pressPoint()));
    std::string seen;
    const bool opened = waitForPicture(list.rect, showsOpenList, describeListPicture, seen);
    EXPECT_TRUE(opened) << "the list " << label << " did not open: " << seen;
    return list;
}

bool DialogDriver::listShows(const testsupport::OpenListLayout& list)
{
    const auto shot = capture(list.rect);
    return shot && showsOpenList(*shot);
}

void DialogDriver::choose(const std::string& label, int row)
{
    const testsupport::OpenListLayout list = openList(label);
    ASSERT_TRUE(listShows(list)) << "the list " << label << " did not open";
    pick(label, list, row);
}

void DialogDriver::pick(const std::string& label, const testsupport::OpenListLayout& list, int row)
{
    const auto point = list.rowPoints.find(row);
    ASSERT_NE(point, list.rowPoints.end())
        << "row " << row << " of " << label << " is not shown when it opens";
    ASSERT_NO_FATAL_FAILURE(clickControl(list.rect, point->second));
    std::string seen;
    const bool closed = waitForPicture(
        list.rect, [](const Screenshot& shot) { return !showsOpenList(shot); }, describeListPicture, seen);
    ASSERT_TRUE(closed) << "the list " << label << " stays open after a click on row " << row << ": " << seen;

    // Follow the choice, so later layouts are measured for what is shown.
    if (label == aspectRatioLabel)
        shown_.aspectRatio = row;
    else if (label == resolutionLabel)
        shown_.resolutionSetting = row;
    else
        shown_.starfield = row;
}

std::optional<testsupport::OpenListLayout>
DialogDriver::turnWheel(const std::string& label, const testsupport::OpenListLayout& list, int notchesDown)
{
    // The pointer on the middle row shown, and the list at rest under it
    // (the row it hovers is highlighted).
    if (list.rowPoints.empty())
        return std::nullopt;
    auto middle = list.rowPoints.begin();
    std::advance(middle, static_cast<long>(list.rowPoints.size() / 2));
    const sf::Vector2i point = middle->second;
    const Point onScreen = toScreen(point);
    session_.input().mouseMove(onScreen.x, onScreen.y);
    std::string seen;
    const auto before = stillPicture(list.rect, seen);
    if (!before) {
        ADD_FAILURE() << "the list " << label << " under the pointer never stood still: " << seen;
        return std::nullopt;
    }

    // The turn moves the rows; wait until they stand still again.
    session_.input().wheel(-notchesDown);
    const bool moved = waitForPicture(
        list.rect, [&](const Screenshot& now) { return now != *before; },
        [](const Screenshot&) { return std::string("the same picture as before the turn"); }, seen);
    if (!moved) {
        ADD_FAILURE() << "the list " << label << " did not move under " << notchesDown
                      << " notches: " << seen;
        return std::nullopt;
    }
    if (!stillPicture(list.rect, seen)) {
        ADD_FAILURE() << "the list " << label << " never stood still after the turn: " << seen;
        return std::nullopt;
    }
    return cachedList(shown_, label, {point, notchesDown});
}

std::optional<Screenshot> DialogDriver::stillPicture(const ControlRect& inDialog, std::string& seen)
{
    // Each look against the one before; a launcher that has ended stops it.
    std::optional<Screenshot> last;
    const Seen still = waitUntil(
        [&] {
            if (const auto ended = session_.describeEnd()) {
                seen = *ended;
                return Seen::settledOtherwise;
            }
            std::optional<Screenshot> now = look(inDialog);
            if (!now)
                seen = describeArea(inDialog) + ", not wholly on the screen";
            else if (last)
                seen = describeArea(inDialog) + " changed between two looks "
                       + std::to_string(stillInterval.count())
                       + " ms apart: " + testsupport::describeChanges(*last, *now);
            const bool same = now && last && *last == *now;
            last = std::move(now);
            return same ? Seen::met : Seen::notYet;
        },
        screenTimeout, stillInterval);
    if (still == Seen::notYet)
        seen += ", when the wait's limit ran out";
    return testsupport::isMet(still) ? last : std::nullopt;
}

ControlRect DialogDriver::tickSquare(const std::string& label) const
{
    // The checkbox's square is as high as the control, at its left end.
    const ControlRect& control = layout().control(label);
    const float side = control.max.y - control.min.y;
    return {{control.min.x + 1, control.min.y + 1}, {control.min.x + side - 1, control.max.y - 1}};
}

bool DialogDriver::ticked(const std::string& label)
{
    const auto shot = capture(tickSquare(label));
    return shot && showsTick(*shot);
}

std::string DialogDriver::describeTick(const Screenshot& shot)
{
    // Against its fill, the colour next to the square's top-left corner.
    return testsupport::describeDifferences(shot, shot.at(shot.left(), shot.top()));
}

testing::AssertionResult DialogDriver::waitForTick(const std::string& label, bool tick)
{
    std::string seen;
    if (waitForPicture(
            tickSquare(label), [tick](const Screenshot& shot) { return showsTick(shot) == tick; },
            describeTick, seen))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << label << " shows " << (tick ? "no tick" : "a tick") << ": its square, " << seen;
}

void DialogDriver::toggle(const std::string& label)
{
    const bool before = ticked(label);
    const ControlRect& control = layout().control(label);
    ASSERT_NO_FATAL_FAILURE(clickControl(control, control.pressPoint()));
    ASSERT_TRUE(waitForTick(label, !before)) << "after a click on " << label;
    // A click stores 1 into a 0 and 0 into anything else.
    std::int32_t& field = label == vsyncLabel ? shown_.antialiasing : shown_.fullscreen;
    field = before ? 0 : 1;
}

void DialogDriver::accept() { clickToClose(acceptLabel); }

void DialogDriver::cancel() { clickToClose(cancelLabel); }

void DialogDriver::closeRequest()
{
    ASSERT_TRUE(session_.x().sendCloseRequest(window_));
    ASSERT_TRUE(waitUntilClosed()) << "the dialog is still open after a close request: " << describeWindows();
}

void DialogDriver::clickToClose(const std::string& label)
{
    const ControlRect& control = layout().control(label);
    ASSERT_NO_FATAL_FAILURE(clickControl(control, control.pressPoint()));
    ASSERT_TRUE(waitUntilClosed()) << "the dialog is still open after a click on " << label << ": "
                                   << describeWindows();
}

bool DialogDriver::waitUntilClosed()
{
    // A launcher that has ended brings no window back.
    const Seen closed = waitUntil(
        [&] {
            if (session_.describeEnd())
                return Seen::settledOtherwise;
            const auto dialog = session_.x().geometry(window_);
            const auto launcher = session_.x().geometry(session_.window());
            return (!dialog || !dialog->viewable) && launcher && launcher->viewable ? Seen::met
                                                                                    : Seen::notYet;
        },
        screenTimeout, 5ms);
    return testsupport::isMet(closed);
}

} // namespace dialogtest
