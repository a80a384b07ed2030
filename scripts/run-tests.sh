#!/bin/sh
# Builds and runs every test of the launcher on a fresh Debian machine, after
# checking that the C++ files are formatted as .clang-format says:
#   1. the normal build (warnings are errors) and its whole ctest suite;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the fuzz targets, built with clang's libFuzzer, each for a bounded time;
#   4. on Debian 12 (bookworm), where the shipped archives are built: the
#      Linux archive as `make package` builds it (dist/), checked as a player
#      uses it by scripts/check-linux-archive.sh; other releases say in one
#      line that their Debian stage checks it there;
#   5. the Windows build with its tests, run under Wine: the unit tests by
#      ctest through Wine, and the window tests of the zip's program. A
#      release without Wine, or with SFML 3 (whose sources the Windows
#      libraries are not built from: Debian testing), leaves this stage to
#      Debian 12 and 13 and says so in one line.
# Tests that need a display get a virtual one (Xvfb) when DISPLAY is unset;
# window tests start their own Xvfb servers at the screen sizes they need.
#
# The output of each stage's tools (apt, dpkg, CMake, the compilers, ctest)
# goes to a log file of its own, build-logs/<n>-<stage>.log, emptied at each
# start and kept by `make clean`. The terminal gets one line per stage, the
# lines worth reading from its log (ctest's summaries and lists of failed or
# skipped tests, the install and formatting notes, CMake's warnings), and the
# stage times at the end. When a stage fails it also gets the output of the
# failed tests and the last lines of the stage's log.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

# The stages' logs, relative to the checkout so that the lines that name them
# read the same in a clone elsewhere (the Debian stages' roots).
logs=build-logs
mkdir -p "$logs"
rm -f "$logs"/*.log
# How many of a failed log's last lines are shown, and of each failed test's
# output.
tail_lines=60
test_output_lines=40
# Failed tests whose output is shown; the log has the others'.
shown_failed_tests=5

# Each stage's wall time, printed at the end (also when a stage fails).
stages=""
stage_started=$(date +%s)
run_started=$stage_started
stage_name=""
stage_number=0
log=/dev/null
# Starts the stage $1, whose log is named after $2, ending the one before.
stage() {
    now=$(date +%s)
    [ -n "$stage_name" ] && stages="$stages$(printf '%-44s %5d s' "$stage_name" $((now - stage_started)))
"
    stage_name=$1
    stage_started=$now
    [ -n "$stage_name" ] || return 0
    stage_number=$((stage_number + 1))
    log="$logs/$stage_number-$2.log"
    : >"$log"
    echo "== $stage_name (log: $log)"
}
report_times() {
    status=$?
    stage ""
    printf '\n== Stage times\n%s%-44s %5d s\n' "$stages" "make test in all" $(($(date +%s) - run_started))
    echo "Each stage's output: $logs/<n>-<stage>.log"
    exit $status
}
trap report_times EXIT

# The awk program that picks what the terminal shows from a stage's log.
# With failed=0: the lines worth reading (ctest's summary line, its lists of
# failed and of skipped tests, the scripts' notes, CMake's warnings). With
# failed=1, in this order: the output of the first failed tests (each result
# line with the last lines of the output that --output-on-failure put after
# it), those lines worth reading that come before the log's tail, and the
# tail itself; so that every ctest summary line is printed exactly once.
# Needs total, the log's line count, to know where the tail starts.
# shellcheck disable=SC2016 # an awk program, expanded by awk
picker='
function worth(line) {
    if (line ~ /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/) { list = 0; return 1 }
    if (line ~ /^No tests were found/) return 1
    if (line ~ /^The following tests (FAILED|did not run):/) { list = 1; return 1 }
    if (list && line ~ /^[[:space:]]+[0-9]+ - /) return 1
    list = 0
    if (line ~ /^CMake (Deprecation )?Warning/) { warning = 1; warning_lines = 0 }
    if (warning) {
        if (line == "" || ++warning_lines > 20) { warning = 0; return 0 }
        return 1
    }
    if (line ~ /^(install-deps: |Installing missing packages:|Formatting: |check-format: |Not formatted as )/) return 1
    if (line ~ /^build-static-deps: (WARNING: |the mirror lacks )/) return !seen[line]++
    if (line ~ /^check-linux-archive: (PASSED|FAILED)/) return 1
    return 0
}
# Ends the output block of a failed test, keeping its last lines.
function end_block() {
    if (!in_block) return
    in_block = 0
    if (++blocks > shown) return
    out = out block_head "\n"
    if (block_n > keep) out = out "  ... (" block_n - keep " lines before; the whole output is in the log)\n"
    for (i = (block_n > keep ? block_n - keep + 1 : 1); i <= block_n; i++) out = out block[i] "\n"
}
BEGIN { tail_start = total - tail_lines + 1 }
{
    line = $0
    if (!failed) { if (worth(line)) print line; next }
    # ctest: "Start N: name", "k/M Test #N: name ...", the closing lines.
    if (line ~ /^ *Start +[0-9]+: / || line ~ /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / ||
        line ~ /^[0-9]+% tests passed/ || line ~ /^Errors while running CTest/)
        end_block()
    else if (in_block) block[++block_n] = line
    if (line ~ /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .*\*\*\*/ && line !~ /\*\*\*Skipped/) {
        in_block = 1; block_n = 0; block_head = line
    }
    if (NR < tail_start) { if (worth(line)) before = before line "\n" }
    else tail = tail line "\n"
}
END {
    if (!failed) exit
    end_block()
    if (blocks > 0) {
        printf "-- output of the failed tests\n%s", out
        if (blocks > shown) printf "  ... and %d more failed tests: their output is in the log\n", blocks - shown
    }
    printf "%s", before
    printf "-- the last %d lines of the log\n%s", (NR < tail_lines ? NR : tail_lines), tail
}'

# Prints what the terminal shows of the stage's log; $1 is 1 when the stage
# failed.
show_log() {
    awk -v failed="$1" -v total="$(wc -l <"$log")" -v tail_lines="$tail_lines" \
        -v keep="$test_output_lines" -v shown="$shown_failed_tests" "$picker" "$log"
}

# Runs "$@" with its output appended to the stage's log; returns its status.
logged() {
    "$@" >>"$log" 2>&1
}
# Shows what is worth reading of the stage's log after a command that ended
# with status $1; when that is a failure, also the failed tests' output and
# the log's tail, and returns it (which, under set -e, ends make test with it).
report() {
    if [ "$1" -eq 0 ]; then
        show_log 0
        return 0
    fi
    show_log 1
    echo "FAILED: $stage_name, exit status $1 (its whole output: $log)"
    return "$1"
}
# Runs "$@" quietly: its output in the stage's log, then report's lines.
quietly() {
    status=0
    logged "$@" || status=$?
    report "$status"
}

stage "Installing what is missing" install
quietly "$here/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

stage "Formatting" format
quietly "$here/scripts/check-format.sh"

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

# Each suite runs with a temporary folder of its own, checked for leftovers.
. "$here/scripts/temporary-folder-check.sh"

stage "Normal build and tests" normal
# The Wine tests (label wine) need the Windows build: they run in its stage.
quietly leaving_no_temporary_files on_display cmake --workflow --preset normal

stage "AddressSanitizer + UBSan build and tests" sanitizers
# Leaks inside the X and Mesa libraries are theirs; tests/lsan.supp names
# them one by one (the preset sets the sanitizer options). Our own code must
# be leak-free.
quietly leaving_no_temporary_files on_display cmake --workflow --preset sanitizers

stage "Fuzz targets (libFuzzer)" fuzzing
quietly leaving_no_temporary_files cmake --workflow --preset fuzzing

# The Linux archive is built and checked where it is shipped from; the
# Debian 13 and testing stages (scripts/test-on-debian.sh) check the same
# archive on their release.
shipped_release=bookworm
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [ "$codename" = "$shipped_release" ]; then
    stage "Linux archive" linux-archive
    # Built as make package builds it (its packages are installed by now),
    # then checked as a player uses it.
    archive=""
    build_archive() { archive=$("$here/scripts/build-package.sh" build-package dist); }
    quietly build_archive
    echo "Linux archive: $archive"
    quietly "$here/scripts/check-linux-archive.sh" "$archive"
else
    echo "Linux archive: built on Debian 12 ($shipped_release) and checked on this release by its Debian stage (scripts/test-on-debian.sh)"
fi

stage "Windows build" windows-build
# The Windows stages need Wine, and the Windows libraries are built from
# this release's SFML 2 sources (scripts/build-static-deps.sh); why they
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
# Its standard output, the prefix, is for the build script that asks again.
logged "$here/scripts/build-static-deps.sh" win64 || windows_deps=$?
if [ "$windows_deps" -eq 3 ]; then
    report 0
    echo "Windows build and Wine tests skipped: this mirror lacks Debian's changes of a library's source package; the shipped zip is built and tested on Debian 12"
    exit 0
fi
report "$windows_deps"
# One Wine server and one display for the unit tests: they run one by one.
# In parallel they took 32 s instead of 47 s, but in a few runs a Wine
# program twice ended at once with status 1 and no output (a test, and a
# listing after the server had been started early); the runs one by one
# before that never did.
export CTEST_PARALLEL_LEVEL=1
quietly "$here/scripts/build-windows-tests.sh" build-windows-tests
stage "Windows unit tests under Wine" windows-unit
# The unit tests through Wine (the build's emulator), all on one display
# with one Wine server, which is waited for, its socket folder removed,
# before the display goes.
quietly leaving_no_temporary_files on_display sh tests/windows/run-unit-tests.sh build-windows-tests --output-on-failure
# The zip's program under Wine, driven on virtual displays of its own, each
# test in a Wine prefix of its own: side by side.
stage "Windows program's window tests under Wine" wine-windows
quietly leaving_no_temporary_files on_display ctest --test-dir build --output-on-failure -L wine -j "$jobs"
