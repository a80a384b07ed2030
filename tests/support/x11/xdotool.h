// Real mouse and keyboard input for window tests, through xdotool (which
// uses the XTEST extension, so the program under test sees ordinary device
// events). Every call targets the display given at construction.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

/// Mouse buttons as X numbers them.
enum class MouseButton : int { left = 1, middle = 2, right = 3 };

/// Sends input to one X display with xdotool. Each call waits for xdotool to
/// finish and throws std::runtime_error when it fails.
class Xdotool {
public:
    /// Input goes to `display` (such as ":3").
    explicit Xdotool(std::string display);

    /// Moves the pointer to screen coordinates (x, y); it is there on return.
    void mouseMove(int x, int y) const;
    /// Presses a mouse button and holds it.
    void mouseDown(MouseButton button = MouseButton::left) const;
    /// Releases a mouse button.
    void mouseUp(MouseButton button = MouseButton::left) const;
    /// Presses and releases a mouse button back to back (a program may see
    /// both in one batch of events).
    void click(MouseButton button = MouseButton::left) const;
    /// Turns the vertical wheel `notches` notches, back to back: positive
    /// away from the user (X button 4), negative toward the user (button 5).
    void wheel(int notches) const;
    /// Presses and releases a key, named as xdotool names keys ("Escape").
    void key(const std::string& name) const;

    /// Runs xdotool with any other arguments.
    void run(const std::vector<std::string>& arguments) const;

private:
    std::string display_;
};

} // namespace testsupport
