// The display check on Windows: a desktop session always has a display.
#include "platform/display_check.h"

namespace platform {

std::optional<std::string> displayProblem() { return std::nullopt; }

} // namespace platform
