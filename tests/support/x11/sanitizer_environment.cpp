// The preload list is fixed at configure time (see CMakeLists.txt).
#include "sanitizer_environment.h"

namespace testsupport {

std::map<std::string, std::string> sanitizerEnvironment()
{
#ifdef QUORVEL_TEST_PRELOAD
    // The sanitizer runtime must come first in the preload list.
    return {{"LD_PRELOAD", QUORVEL_TEST_PRELOAD}};
#else
    return {};
#endif
}

} // namespace testsupport
