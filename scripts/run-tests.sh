#!/bin/sh
# Builds and runs every test of the launcher on a fresh Debian machine:
#   1. the normal build (warnings are errors) and its whole ctest suite;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzz targets, built with clang's libFuzzer, each for a bounded time.
# Tests that need a display get a virtual one (Xvfb) when DISPLAY is unset;
# window tests start their own Xvfb servers at the screen sizes they need.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

"$here/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

# Runs ctest on one build folder, on a virtual display when there is none.
run_suite() {
    if [ -n "${DISPLAY:-}" ]; then
        ctest --test-dir "$1" --output-on-failure
    else
        xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
            ctest --test-dir "$1" --output-on-failure
    fi
}

echo "== Normal build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQUORVEL_BUILD_TESTS=ON
cmake --build build -j "$jobs"
run_suite build

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
      -DQUORVEL_SANITIZE=ON -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
# Leaks inside the X and Mesa libraries are theirs; tests/lsan.supp names
# them one by one. Our own code must be leak-free.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
    run_suite build-asan

echo "== Fuzz targets (libFuzzer)"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DQUORVEL_FUZZ=ON -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$jobs" --target quorvel_fuzz_targets
ctest --test-dir build-fuzz --output-on-failure -L fuzz
