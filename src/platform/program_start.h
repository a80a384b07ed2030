// Starting another program of the installation (the game, the uninstaller).
#pragma once

namespace platform {

/// Starts the program file `fileName` from the working directory (".\name" on
/// Windows, "./name" elsewhere, never searched for on the PATH) with an empty
/// command line, the launcher's environment and working directory, and does
/// not wait for it. Returns true when the program was started.
bool startProgram(const char* fileName);

} // namespace platform
