#!/bin/sh
# Runs one test suite many times in a row, as make test runs it and at its
# parallelism, in a random order each time, and prints every test that ever
# failed with how often: a way to see a test that fails by chance before CI
# does. Run it beside a loaded machine (another build on every core) to
# shake out races.
#
#   scripts/repeat-tests.sh [--runs N] [--jobs J] SUITE
#
#   SUITE   normal      the normal build's suite (preset normal, build/)
#           sanitizers  the AddressSanitizer + UBSan suite (build-asan/)
#           windows     the Windows unit tests through Wine
#                       (build-windows-tests/, one Wine server a run)
#           wine        the Windows program's window tests under Wine
#                       (label wine of build/, on build-windows-tests/)
#   --runs  how many runs (default 30)
#   --jobs  tests at once (default: make test's, every core; one for the
#           Windows unit tests, which share one Wine server)
#
# The suite is built first, as make test builds it (its packages must be
# installed: make deps). Each run's ctest output goes to
# build-logs/repeat-SUITE/run-K.log; the terminal gets one line a run and
# the table at the end. Exits with 1 when any test failed in any run.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
. "$here/scripts/temporary-folder-check.sh"

usage() { echo "usage: $0 [--runs N] [--jobs J] normal|sanitizers|windows|wine" >&2; exit 2; }

runs=30
jobs=""
while [ $# -gt 1 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        *) usage ;;
    esac
done
[ $# -eq 1 ] || usage
suite=$1
case "$runs" in '' | *[!0-9]*) usage ;; esac
case "$jobs" in *[!0-9]*) usage ;; esac
cores=$(nproc 2>/dev/null || echo 2)
# How many of a failed test's last output lines the table is followed by.
shown_lines=30

# Runs a command on a virtual display when there is none, as make test does.
on_display() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"
    fi
}

# The suite's build folder, its build, and the ctest call of one run
# (without -j), each as make test has them.
case "$suite" in
    normal | sanitizers)
        build_dir=build
        [ "$suite" = normal ] || build_dir=build-asan
        build_suite() { cmake --preset "$suite" && cmake --build --preset "$suite" -j "$cores"; }
        one_run() { on_display ctest --preset "$suite" --schedule-random -j "$1"; }
        ;;
    windows)
        build_dir=build-windows-tests
        build_suite() { scripts/build-windows-tests.sh "$build_dir"; }
        one_run() {
            on_display sh tests/windows/run-unit-tests.sh "$build_dir" --output-on-failure --schedule-random -j "$1"
        }
        [ -n "$jobs" ] || jobs=1
        ;;
    wine)
        build_dir=build
        build_suite() {
            scripts/build-windows-tests.sh build-windows-tests &&
                cmake --preset normal && cmake --build --preset normal -j "$cores"
        }
        one_run() { on_display ctest --test-dir build --output-on-failure -L wine --schedule-random -j "$1"; }
        ;;
    *) usage ;;
esac
[ -n "$jobs" ] || jobs=$cores

logs="build-logs/repeat-$suite"
rm -rf "$logs"
mkdir -p "$logs"
echo "repeat-tests: building the $suite suite (log: $logs/build.log)"
build_suite >"$logs/build.log" 2>&1 || {
    tail -n 30 "$logs/build.log"
    echo "repeat-tests: the $suite suite did not build"
    exit 1
}

# Each failed test's name, one line per failure, over all runs.
failures="$logs/failures.txt"
: >"$failures"
started=$(date +%s)
failed_runs=0
run=1
while [ "$run" -le "$runs" ]; do
    log="$logs/run-$run.log"
    # ctest rewrites this list only when a run has failures.
    rm -f "$build_dir/Testing/Temporary/LastTestsFailed.log"
    run_started=$(date +%s)
    status=0
    leaving_no_temporary_files one_run "$jobs" >"$log" 2>&1 || status=$?
    summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || true)
    listed="$build_dir/Testing/Temporary/LastTestsFailed.log"
    if [ -f "$listed" ]; then
        # "NUMBER:NAME" a line.
        sed 's/^[0-9]*://' "$listed" >>"$failures"
    fi
    if [ "$status" -ne 0 ]; then
        failed_runs=$((failed_runs + 1))
        # A run that failed without naming a test (a crash of ctest itself,
        # a build that went stale) still counts, under its own name.
        [ -f "$listed" ] || echo "(run $run: ctest exit status $status, no test named; see $log)" >>"$failures"
    fi
    echo "run $run/$runs: ${summary:-no summary (exit status $status)} ($(($(date +%s) - run_started)) s)"
    run=$((run + 1))
done

echo
echo "== $suite: $runs runs at $jobs tests at once, $failed_runs with failures, $(($(date +%s) - started)) s"
if [ -s "$failures" ]; then
    echo "failures  test"
    sort "$failures" | uniq -c | sort -rn | awk '{ count = $1; $1 = ""; printf "%8d %s\n", count, substr($0, 2) }'
    # The output of each test's first failure, its last lines (a Debian
    # stage's run logs go with its throw-away root). ctest prints a failed
    # test's output after its result line, up to the next test's lines.
    echo "-- each failed test's first failure, its last $shown_lines lines of output"
    run=1
    while [ "$run" -le "$runs" ]; do
        echo "$logs/run-$run.log"
        run=$((run + 1))
    done | xargs awk -v keep="$shown_lines" '
        function flush() {
            if (!in_block) return
            in_block = 0
            if (seen[name]++) return
            print "[" file "] " head
            for (i = (n > keep ? n - keep + 1 : 1); i <= n; i++) print "    " block[i]
        }
        FNR == 1 { flush(); file = FILENAME; sub(/.*\//, "", file) }
        /^ *Start +[0-9]+: / || /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / || /^[0-9]+% tests passed/ { flush() }
        { if (in_block) block[++n] = $0 }
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .*\*\*\*/ && !/\*\*\*Skipped/ {
            in_block = 1; n = 0; head = $0
            name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
        }
        END { flush() }'
    echo "Each run's output: $logs/run-<k>.log"
    exit 1
fi
echo "no test failed in any run"
