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
    if (const std::optional<int> ended = session_.exitCode()) {
        seen = "the launcher ended with exit status " + std::to_string(*ended);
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
    const auto settled = [&] {
        if (!frames->lookSettled(seen))
            return Seen::notYet;
        seen += testsupport::FrameWatch::settledNote();
        return Seen::settledOtherwise;
    };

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

std::string DialogDriver::describeListArea(const ControlRect& inDialog)
{
    // Where the area lies and how much of it shows the list's light grey.
    std::string text = describeArea(inDialog);
    if (const auto shot = look(inDialog)) {
        const std::size_t grey =
            countPixels(*shot, [](Rgb colour) { return near(colour, dialogColours.openList, 2); });
        text += ", " + std::to_string(grey) + " of its " + std::to_string(shot->pixels().size())
                + " pixels the open list's " + testsupport::toString(dialogColours.openList);
    }
    return text;
}

std::string DialogDriver::describeWindows()
{
    testsupport::XDisplay& x = session_.x();
    return "the dialog's " + x.describe(x.geometry(window_)) + "; the launcher's "
           + x.describe(x.geometry(session_.window()));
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
    const std::optional<Screenshot> hovered = stillPicture(area);
    ASSERT_TRUE(hovered) << "the control under the pointer never stood still (" << describeArea(area) << ")";
    session_.input().mouseDown();
    const bool pressShown = waitUntil(
        [&] {
            const auto now = look(area);
            return now && *now != *hovered;
        },
        screenTimeout, 5ms);
    session_.input().mouseUp();
    ASSERT_TRUE(pressShown) << "the control never showed the press (" << describeArea(area) << ")";
}

testsupport::OpenListLayout DialogDriver::openList(const std::string& label)
{
    // A closed list shows no pressed look: it is tapped.
    const testsupport::OpenListLayout list = cachedList(shown_, label);
    clickScreen(toScreen(layout().control(label).pressPoint()));
    const bool opened = waitUntil(
        [&] {
            const auto shot = look(list.rect);
            return shot && showsOpenList(*shot);
        },
        screenTimeout);
    EXPECT_TRUE(opened) << "the list " << label << " did not open: " << describeListArea(list.rect);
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
    const bool closed = waitUntil(
        [&] {
            const auto shot = look(list.rect);
            return shot && !showsOpenList(*shot);
        },
        screenTimeout);
    ASSERT_TRUE(closed) << "the list " << label << " stays open after a click on row " << row << ": "
                        << describeListArea(list.rect);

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
    const auto before = stillPicture(list.rect);
    if (!before)
        return std::nullopt;

    // The turn moves the rows; wait until they stand still again.
    session_.input().wheel(-notchesDown);
    const bool moved = waitUntil(
        [&] {
            const auto now = look(list.rect);
            return now && *now != *before;
        },
        screenTimeout);
    if (!moved)
        return std::nullopt;
    if (!stillPicture(list.rect))
        return std::nullopt;
    return cachedList(shown_, label, {point, notchesDown});
}

std::optional<Screenshot> DialogDriver::stillPicture(const ControlRect& inDialog)
{
    std::optional<Screenshot> last;
    const bool still = waitUntil(
        [&] {
            std::optional<Screenshot> now = look(inDialog);
            const bool same = now && last && *last == *now;
            last = std::move(now);
            return same;
        },
        screenTimeout, stillInterval);
    return still ? last : std::nullopt;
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

void DialogDriver::toggle(const std::string& label)
{
    const bool before = ticked(label);
    const ControlRect& control = layout().control(label);
    ASSERT_NO_FATAL_FAILURE(clickControl(control, control.pressPoint()));
    const bool changed = waitUntil(
        [&] {
            const auto shot = look(tickSquare(label));
            return shot && showsTick(*shot) != before;
        },
        screenTimeout);
    ASSERT_TRUE(changed) << label << " still shows " << (before ? "a tick" : "no tick") << " after a click ("
                         << describeArea(tickSquare(label)) << ")";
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
    return waitUntil(
        [&] {
            const auto dialog = session_.x().geometry(window_);
            const auto launcher = session_.x().geometry(session_.window());
            return (!dialog || !dialog->viewable) && launcher && launcher->viewable;
        },
        screenTimeout, 5ms);
}

} // namespace dialogtest
