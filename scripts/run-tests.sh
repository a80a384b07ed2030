#!/bin/sh
# Builds and runs every test of the launcher on a fresh Debian machine, after
# checking that the C++ files are formatted as .clang-format says:
#   1. the normal build (warnings are errors) and its whole ctest suite;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzz targets, built with clang's libFuzzer, each for a bounded time;
#   4. the Windows build with its tests, run under Wine: the unit tests by
#      ctest through Wine, and the window tests of the zip's program. A
#      release without Wine, or with SFML 3 (whose sources the Windows
#      libraries are not built from: Debian testing), leaves this stage to
#      Debian 12 and 13 and says so in one line.
# Tests that need a display get a virtual one (Xvfb) when DISPLAY is unset;
# window tests start their own Xvfb servers at the screen sizes they need.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

# Each stage's wall time, printed at the end (also when a stage fails).
stages=""
stage_started=$(date +%s)
run_started=$stage_started
stage_name=""
# Starts the stage $1, ending the one before.
stage() {
    now=$(date +%s)
    [ -n "$stage_name" ] && stages="$stages$(printf '%-44s %5d s' "$stage_name" $((now - stage_started)))
"
    stage_name=$1
    stage_started=$now
    [ -n "$stage_name" ] && echo "== $stage_name"
    return 0
}
report_times() {
    status=$?
    stage ""
    printf '\n== Stage times\n%s%-44s %5d s\n' "$stages" "make test in all" $(($(date +%s) - run_started))
    exit $status
}
trap report_times EXIT

stage "Installing what is missing"
"$here/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

stage "Formatting"
"$here/scripts/check-format.sh"

# The three Linux builds are CMake workflow presets (CMakePresets.json):
# configure, build and test in one call each. Builds and ctest use every core;
# tests that share something hold a ctest resource lock.
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs" CTEST_PARALLEL_LEVEL="$jobs"

# Runs a command on a virtual display when there is none.
on_display() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"
    fi
}

stage "Normal build and tests"
# The Wine tests (label wine) need the Windows build: they run in its stage.
on_display cmake --workflow --preset normal

stage "AddressSanitizer + UBSan build and tests"
# Leaks inside the X and Mesa libraries are theirs; tests/lsan.supp names
# them one by one (the preset sets the sanitizer options). Our own code must
# be leak-free.
on_display cmake --workflow --preset sanitizers

stage "Fuzz targets (libFuzzer)"
cmake --workflow --preset fuzzing

stage "Windows build"
# The Windows stages need Wine, and the Windows libraries are built from
# this release's SFML 2 sources (scripts/build-windows-deps.sh); why they
# cannot run here, if they cannot.
windows_left_out() {
    reasons=""
    command -v wine >/dev/null 2>&1 || reasons="Wine is not installed (wine has no installation candidate here)"
    sfml=$(dpkg-query -W -f='${Version}' libsfml-dev 2>/dev/null || true)
    case "$sfml" in
        2.* | [0-9]:2.*) ;;
        *) reasons="${reasons:+$reasons; }the Windows libraries are built from SFML 2's sources, and this release has SFML ${sfml:-of no known version}" ;;
    esac
    echo "$reasons"
}
left_out=$(windows_left_out)
if [ -n "$left_out" ]; then
    echo "Windows build and Wine tests left to Debian 12 and 13: $left_out"
    exit 0
fi
# The Windows libraries first. Status 3 means exactly that the mirror lacks
# Debian's changes of one of their source packages (and nobody asked for its
# upstream tarball): the Windows stages are skipped then, with one line, and
# make test passes on what it ran. Any other failure fails. On Debian 12,
# where the shipped zip is built, the script fails outright instead.
windows_deps=0
"$here/scripts/build-windows-deps.sh" >/dev/null || windows_deps=$?
if [ "$windows_deps" -eq 3 ]; then
    echo "Windows build and Wine tests skipped: this mirror lacks Debian's changes of a library's source package; the shipped zip is built and tested on Debian 12"
    exit 0
fi
[ "$windows_deps" -eq 0 ] || exit "$windows_deps"
# One Wine server and one display for the unit tests: they run one by one.
# In parallel they took 32 s instead of 47 s, but in a few runs a Wine
# program twice ended at once with status 1 and no output (a test, and a
# listing after the server had been started early); the runs one by one
# before that never did.
export CTEST_PARALLEL_LEVEL=1
"$here/scripts/build-windows-tests.sh" build-windows-tests
stage "Windows unit tests under Wine"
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
stage "Windows program's window tests under Wine"
on_display ctest --test-dir build --output-on-failure -L wine
