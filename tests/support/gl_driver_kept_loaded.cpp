// Keeps the OpenGL driver loaded until the process ends, for the leak check.
//
// Mesa's software driver (swrast_dri.so) makes two small one-time
// allocations (2 x 56 bytes) on the first draw and keeps them referenced
// from its own static data. When the last SFML object goes, SFML closes its
// X display and Mesa unloads the driver; those blocks then look leaked to
// LeakSanitizer, which runs after that. It cannot name the driver either:
// the driver is gone from the address space, and the stack ends at its
// first frame (no frame pointers), so no suppression by library can match.
// One SFML context that is never destroyed keeps the display open and the
// driver mapped; the blocks stay referenced and nothing of ours is hidden.
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

namespace {

/// Created when the tests start (not when they are only listed, which
/// happens at build time without a display), never destroyed.
sf::Context* keptContext = nullptr;

class KeepGlDriverLoaded : public ::testing::Environment {
public:
    void SetUp() override { keptContext = new sf::Context(); }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new KeepGlDriverLoaded);

} // namespace
