// How the window creation hook (window_creation_hook.cpp) finds Xlib's own
// XCreateWindow to pass each call on to. For the hook and its tests only.
#pragma once

namespace platform::x11 {

/// Finds a function by name in the libraries loaded after the program, as
/// dlsym(RTLD_NEXT, name) does; null when none has it.
using NextFunctionResolver = void* (*)(const char* name);

/// The function `name` as `resolve` finds it. When it finds none, ends the
/// program at once with exit status 1 and one line on stderr naming the
/// function: there is no window to open without it.
void* nextFunctionOrExit(const char* name, NextFunctionResolver resolve);

} // namespace platform::x11
