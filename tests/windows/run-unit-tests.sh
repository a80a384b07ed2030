#!/bin/sh
# Runs the Windows build's unit tests through Wine (the build's emulator,
# wine-run.sh) on the caller's display, all of them on one Wine server, which
# is then waited for and its socket folder removed:
#
#   tests/windows/run-unit-tests.sh BUILD-FOLDER [CTEST-ARGUMENT...]
#
# Exits with ctest's status.
set -eu
build=$1
shift
WINEPREFIX="$(cd "$build" && pwd)/wine-prefix"
export WINEPREFIX
status=0
ctest --test-dir "$build" "$@" || status=$?
sh "$(dirname "$0")/end-wine-server.sh" "$WINEPREFIX" wait
exit "$status"
