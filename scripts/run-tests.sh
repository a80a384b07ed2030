#!/bin/sh
# Builds and runs every test of the launcher on a fresh Debian machine:
#   1. the normal build (warnings are errors) and its whole ctest suite;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzz targets, built with clang's libFuzzer, each for a bounded time;
#   4. the Windows build with its tests, run under Wine: the unit tests by
#      ctest through Wine, and the window tests of the zip's program.
# Tests that need a display get a virtual one (Xvfb) when DISPLAY is unset;
# window tests start their own Xvfb servers at the screen sizes they need.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

"$here/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

# Runs ctest on one build folder, with any further ctest arguments, on a
# virtual display when there is none.
run_suite() {
    dir=$1
    shift
    if [ -n "${DISPLAY:-}" ]; then
        ctest --test-dir "$dir" --output-on-failure "$@"
    else
        xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
            ctest --test-dir "$dir" --output-on-failure "$@"
    fi
}

echo "== Normal build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQUORVEL_BUILD_TESTS=ON
cmake --build build -j "$jobs"
# The Wine tests (label wine) need the Windows build: they run in its stage.
run_suite build -LE wine

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
      -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
# Leaks inside the X and Mesa libraries are theirs; tests/lsan.supp names
# them one by one. Our own code must be leak-free.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
    run_suite build-asan -LE wine

echo "== Fuzz targets (libFuzzer)"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DQUORVEL_FUZZ=ON -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target quorvel_fuzz_targets
ctest --test-dir build-fuzz --output-on-failure -L fuzz

echo "== Windows build and its tests under Wine"
"$here/scripts/build-windows-tests.sh" build-windows-tests
# The unit tests through Wine (the build's emulator), all on one display
# with one Wine server, which is waited for before the display goes.
wine_suite='ctest --test-dir build-windows-tests --output-on-failure && status=0 || status=$?
wineserver -w
exit $status'
if [ -n "${DISPLAY:-}" ]; then
    WINEPREFIX="$here/build-windows-tests/wine-prefix" sh -c "$wine_suite"
else
    WINEPREFIX="$here/build-windows-tests/wine-prefix" \
        xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" sh -c "$wine_suite"
fi
# The zip's program under Wine, driven on virtual displays of its own.
run_suite build -L wine
