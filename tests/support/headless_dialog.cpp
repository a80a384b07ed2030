// Runs the dialog's opening and frames without a window and reads where its
// controls lie.
#include "headless_dialog.h"

#include "dialog/dialog_constants.h"
#include "imgui_sfml/imgui_sfml.h"
#include "sfml_events.h"

#include <stdexcept>
#include <vector>

namespace testsupport {

using dialog::FrameCanvas;
using dialog::FrameEvents;
using dialog::FrameReport;
using dialog::settingsWindowName;

namespace {

// The "Settings" window's value of a probe; throws before the first frame.
template <typename Value>
Value ofSettingsWindow(const std::optional<Value>& value)
{
    if (!value)
        throw std::runtime_error("no Settings window yet");
    return *value;
}

} // namespace

HeadlessDialog::LayoutFileOff::LayoutFileOff()
{
    // The context must exist and be current before GetIO can be used, so it is made here, ahead of
    // the opening, which is declared after this member.
    imgui_sfml::createImGuiContext();
    saved = ImGui::GetIO().IniFilename;
    ImGui::GetIO().IniFilename = nullptr;
}

// Members are destroyed in reverse order, so the opening has already ended; the context must still
// be current here.
HeadlessDialog::LayoutFileOff::~LayoutFileOff() { ImGui::GetIO().IniFilename = saved; }

HeadlessDialog::HeadlessDialog() = default;

FrameReport HeadlessDialog::frame(std::span<const sf::Event> events, FrameCanvas canvas)
{
    return frame(FrameEvents(events), canvas);
}

FrameReport HeadlessDialog::frame(FrameEvents source, FrameCanvas canvas)
{
    // Emptied first, so a control that this frame does not submit is missing afterwards instead of
    // keeping an old rectangle.
    controls.clear();
    const FrameReport report = opening.frame(source, canvas, &HeadlessDialog::record, this);
    if (afterEachFrame)
        afterEachFrame(*ImGui::GetDrawData());
    return report;
}

FrameReport HeadlessDialog::step(const MouseStep& next, FrameCanvas canvas)
{
    // Only what changed, as a window reports it; everything the first time.
    std::vector<sf::Event> events;
    // The move goes in before the button, so a press counts at the new position. From {10, 10}
    // released to {10, 10} held, only a press is sent.
    if (!mouse || mouse->position != next.position)
        events.push_back(moveEvent(next.position.x, next.position.y));
    if (!mouse || mouse->leftDown != next.leftDown)
        events.push_back(buttonEvent(next.leftDown ? pressed : released));
    if (next.wheel != 0.0f)
        events.push_back(wheelEvent(next.wheel));
    mouse = next;
    // A turn is spent once sent, while position and button last until the next step.
    mouse->wheel = 0.0f;
    return frame(events, canvas);
}

FrameReport HeadlessDialog::click(sf::Vector2i point)
{
    FrameReport seen;
    // Move, press, release, then two frames at rest: five in all.
    for (const MouseStep& next :
         {MouseStep{point}, MouseStep{point, true}, MouseStep{point}, MouseStep{point}, MouseStep{point}}) {
        const FrameReport report = step(next);
        // A click may be reported in just one of the five frames, so the flags are OR-ed together.
        seen.clicks.accept = seen.clicks.accept || report.clicks.accept;
        seen.clicks.cancel = seen.clicks.cancel || report.clicks.cancel;
        seen.closed = seen.closed || report.closed;
    }
    return seen;
}

ControlRect HeadlessDialog::control(const std::string& label) const
{
    const auto found = controls.find(label);
    if (found == controls.end())
        throw std::runtime_error("no control " + label + " in the last frame");
    return found->second;
}

ControlRect HeadlessDialog::settingsWindowRect() const
{
    return ofSettingsWindow(windowRect(settingsWindowName));
}

float HeadlessDialog::titleBarHeight() const
{
    // Qualified because the member of the same name hides the free function.
    return ofSettingsWindow(testsupport::titleBarHeight(settingsWindowName));
}

void HeadlessDialog::record(const char* label, void* self)
{
    // A label submitted twice in a frame keeps its last rectangle.
    static_cast<HeadlessDialog*>(self)->controls[label] = lastItemRect();
}

} // namespace testsupport
