// Prints where the dialog's controls lie, for scripts that drive the real
// program (tools/make-screenshots.sh): one line per control, "label x y" with
// a point that hits it, in pixels of the dialog's drawing area, then the
// "Settings" window's rectangle as "window left top right bottom". The
// layout is that of a dialog showing a resolution list (any aspect ratio of
// the four), measured with the dialog's own controls. Needs DISPLAY.
#include "dialog_layout.h"
#include "settings_text.h"

#include <cstdio>
#include <cstdlib>

int main()
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "DISPLAY is not set\n");
        return 1;
    }
    using namespace testsupport;
    const DialogLayout layout = measureDialog(firstRun1280x1024);
    for (const auto& [label, rect] : layout.controls) {
        const sf::Vector2i point = rect.pressPoint();
        std::printf("%s\t%d\t%d\n", label.c_str(), point.x, point.y);
    }
    const ControlRect& window = layout.settingsWindow;
    std::printf("window\t%d\t%d\t%d\t%d\n", static_cast<int>(window.min.x), static_cast<int>(window.min.y),
                static_cast<int>(window.max.x), static_cast<int>(window.max.y));
    return 0;
}
