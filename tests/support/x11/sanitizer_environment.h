// Environment for programs started by tests of a sanitizer build.
//
// Under AddressSanitizer, Mesa's software GL driver (swrast_dri.so) is
// unloaded at exit before LeakSanitizer looks. Memory still referenced from
// the driver's globals then shows up as leaks from an "unknown module", which
// no suppression can name. Preloading the driver keeps it mapped until the
// end, so LeakSanitizer sees those references and stays fully switched on.
#pragma once

#include <map>
#include <string>

namespace testsupport {

/// Variables to add to a started program's environment in a sanitizer build
/// (LD_PRELOAD of the sanitizer runtime and the GL driver); empty otherwise,
/// or when the driver was not found at configure time.
std::map<std::string, std::string> sanitizerEnvironment();

} // namespace testsupport
