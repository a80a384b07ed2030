#!/bin/sh
# Runs the launcher's benchmarks in order and prints their reports. Nothing
# here passes or fails on a figure, and nothing here works one out: the
# benchmark programs print their own tables, and the start-up reporter
# (quorvel_bench_report, bench/report) prints the tables of what hyperfine,
# GNU time and the programs' start-up marks measure. Every figure is the
# median of its runs by one rule (bench/common/statistics.h), printed beside
# its goal (bench/common/goals.h).
#
# Usage: scripts/run-benchmarks.sh [BUILD_DIR]   (default: build)
# The build must exist (`make bench` builds it first). Programs that need a
# display get a private virtual one (Xvfb).
#
# Each benchmark is one shell function, bench_<name>; the list `benchmarks`
# below says which run, in order. A new benchmark is a new function and a new
# word in that list. QUORVEL_BENCHMARKS="name ..." runs only the ones named.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
benchmarks=${QUORVEL_BENCHMARKS:-"launcher_startup wine_startup dialog_open dialog_frame bridge_renderer"}
# The Windows build the Wine section runs (made by it when missing).
windows_build=${QUORVEL_WINDOWS_BUILD:-$here/build-windows-tests}
report="$build/bin/quorvel_bench_report"

work=$(mktemp -d)
xvfb_pid=""
wine_prefix=""

cleanup() {
    if [ -n "$wine_prefix" ]; then
        WINEPREFIX="$wine_prefix" wineserver -k 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Fails unless every program named is built.
require() {
    for program in "$@"; do
        if [ ! -x "$program" ]; then
            echo "missing $program: build first (make bench)" >&2
            return 1
        fi
    done
}

# Runs a command with its output kept in $work/NAME.log; when it fails, the
# end of that log is printed and the caller fails.
quietly() {
    log="$work/$1.log"
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "failed: $*" >&2
        return 1
    fi
}

# Starts one Xvfb server (1920 x 1080) for every benchmark and exports DISPLAY.
# -displayfd makes the server pick a free display and write its number once it
# accepts clients.
start_display() {
    [ -n "$xvfb_pid" ] && return 0
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp \
        3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    tries=0
    while ! grep -q '^[0-9]' "$work/display" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt 400 ]; then
            echo "Xvfb did not start" >&2
            exit 1
        fi
        sleep 0.05
    done
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY
}

# Runs one benchmark program of the build on the virtual display, with the
# arguments given after its name.
run_bench_program() {
    program="$build/bin/$1"
    shift
    require "$program"
    start_display
    "$program" "$@"
}

# Writes the peak resident set size, in KiB, of each of `runs` runs of a
# program to FILE, one run a line (GNU time's %M).
record_peaks() {
    runs=$1
    file=$2
    shift 2
    : >"$file"
    i=0
    while [ "$i" -lt "$runs" ]; do
        if ! /usr/bin/time -a -o "$file" -f '%M' "$@" >/dev/null 2>&1; then
            echo "failed under GNU time: $*" >&2
            return 1
        fi
        i=$((i + 1))
    done
}

# Runs `rounds` rounds of hyperfine over the commands that follow (each
# given as --command-name NAME COMMAND), each round `runs` runs of every
# command in turn after `warmup` ones, so that a change in the machine's load
# falls on every program alike. Each round's export is written to
# $work/PREFIX-round-NN.json, NN its number, so that the files' names sort in
# the rounds' order; the reporter takes the ratios round by round.
run_rounds() {
    prefix=$1
    rounds=$2
    runs=$3
    warmup=$4
    shift 4
    round=1
    while [ "$round" -le "$rounds" ]; do
        quietly "$prefix-round" hyperfine -N --warmup "$warmup" --runs "$runs" \
            --export-json "$work/$prefix-round-$(printf '%02d' "$round").json" "$@"
        round=$((round + 1))
    done
}

# Writes the start-up mark "exec" to the standard error, with the time on the
# clock the marks use (the steady clock: CLOCK_MONOTONIC), then runs the
# command in its place (Perl's exec), so that the mark is the command's start
# and the phase before main is measured too.
stamped() {
    perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e '
        printf STDERR "startup-mark exec %.0f\n", clock_gettime(CLOCK_MONOTONIC) * 1e9;
        exec { $ARGV[0] } @ARGV or die "cannot run $ARGV[0]: $!\n";' "$@"
}

# Runs a command, given as the shell would read it (quoted words, or a
# function of this script's as its first word), keeping its standard error
# in FILE; when it fails, the end of that file is printed and
# the caller fails.
record_marks_of() {
    file=$1
    # The command as the shell reads it: quoted words, this script's functions.
    if ! eval "$2" >/dev/null 2>"$file"; then
        tail -n 30 "$file" >&2
        echo "failed with its marks on: $2" >&2
        return 1
    fi
}

# Runs the launcher's and the picture floor's commands (as words) `runs`
# times in turn with their start-up marks on, keeping each run's standard
# error as FOLDER/launcher/NN and FOLDER/floor/NN.
record_marks() {
    folder=$1
    runs=$2
    mkdir -p "$folder/launcher" "$folder/floor"
    # Set for these runs only: the timed runs write no marks.
    QUORVEL_STARTUP_MARKS=1
    export QUORVEL_STARTUP_MARKS
    i=1
    while [ "$i" -le "$runs" ]; do
        name=$(printf '%02d' "$i")
        record_marks_of "$folder/launcher/$name" "$3"
        record_marks_of "$folder/floor/$name" "$4"
        i=$((i + 1))
    done
    unset QUORVEL_STARTUP_MARKS
}

# Launcher start-up: time from process start to the first presented frame,
# and peak memory, against three floors (bench/launcher/floor_window.cpp): a
# bare SFML program that opens a window of the same size and presents one
# frame, the same with one textured draw (the graphics driver's first one),
# and the same loading and drawing the launcher's thirteen pictures. Every
# program ends right after that frame, so each run's wall time is start-up
# plus teardown. hyperfine times the runs in alternating rounds, GNU time
# reads their peaks, and the launcher's start-up phases are set against the
# picture floor's from their marks; the reporter prints the tables.
bench_launcher_startup() {
    echo "== Launcher start-up (process start to first presented frame)"
    bin="$build/bin"
    require "$bin/QuorvelLauncherFirstFrame" "$bin/QuorvelFloorWindow" "$report"
    start_display

    # The launcher and the picture floor load the pictures from their working
    # directory. The launcher's first run writes settings.txt; the measured
    # runs find it, as a player's do.
    APPDATA="$work/appdata"
    export APPDATA
    mkdir -p "$APPDATA"
    cd "$bin"
    quietly first-run ./QuorvelLauncherFirstFrame

    run_rounds startup 8 5 1 \
        --command-name launcher ./QuorvelLauncherFirstFrame \
        --command-name floor-pictures "./QuorvelFloorWindow --pictures" \
        --command-name floor-textured "./QuorvelFloorWindow --textured" \
        --command-name floor ./QuorvelFloorWindow

    # One file per program, named as in hyperfine's export.
    peaks=""
    if [ -x /usr/bin/time ]; then
        peaks="$work/peaks"
        mkdir -p "$peaks"
        record_peaks 15 "$peaks/launcher" ./QuorvelLauncherFirstFrame
        record_peaks 15 "$peaks/floor-pictures" ./QuorvelFloorWindow --pictures
        record_peaks 15 "$peaks/floor" ./QuorvelFloorWindow
        record_peaks 15 "$peaks/floor-textured" ./QuorvelFloorWindow --textured
    else
        echo "GNU time (/usr/bin/time, Debian package 'time') is missing: no memory figures" >&2
    fi

    # The phases, from the program's start when Perl can stamp it.
    start=""
    if perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e 1 2>/dev/null; then
        start=stamped
    else
        echo "Perl's Time::HiRes is missing: the phases start at main" >&2
    fi
    record_marks "$work/marks" 20 "$start ./QuorvelLauncherFirstFrame" "$start ./QuorvelFloorWindow --pictures"
    cd "$here"

    echo
    "$report" startup ${peaks:+--peaks "$peaks"} "$work"/startup-round-*.json
    echo
    echo "Start-up phases, launcher against the picture floor:"
    "$report" phases "$work/marks/launcher" "$work/marks/floor"
    echo
}

# Launcher start-up under Wine: the Windows build of the launcher ending
# after its first presented frame, against the Windows build of the same
# three floors, all started by Wine in one run, in alternating rounds as
# natively. The prefix is unmanaged (see tests/windows/make-wine-prefix.sh):
# without a window manager, a managed prefix adds a 2 s wait to every
# window's end, which every program would pay. One Wine server and its
# services serve the whole run, so each run pays for its own program's start
# and end only. The phases start at main: Wine's clock is not Linux's.
bench_wine_startup() {
    echo "== Launcher start-up under Wine (process start to first presented frame)"
    require "$report"
    bin="$windows_build/bin"
    # Made when missing, brought up to date otherwise: an older floor would
    # not know the picture floor.
    if [ ! -f "$bin/QuorvelLauncherFirstFrame.exe" ] || [ ! -f "$bin/QuorvelFloorWindow.exe" ]; then
        quietly windows-build "$here/scripts/build-windows-tests.sh" "$windows_build"
    else
        quietly windows-update cmake --build "$windows_build" --target QuorvelLauncherFirstFrame QuorvelFloorWindow
    fi
    start_display
    wine_prefix="$windows_build/wine-prefix-bench"
    sh "$here/tests/windows/make-wine-prefix.sh" "$wine_prefix" unmanaged
    WINEPREFIX=$wine_prefix WINEDEBUG=-all
    export WINEPREFIX WINEDEBUG
    # Debian 13's Wine aborts whenever TMPDIR is set (see wine-run.sh.in).
    saved_tmpdir=${TMPDIR-}
    unset TMPDIR
    # Every Wine start with its address space laid out the same way (a
    # randomised layout ends about one start in 2,500 at once).
    wine="'$here/tests/windows/wine-fixed-layout.sh' wine"
    wineserver -p
    "$here/tests/windows/wine-fixed-layout.sh" wineboot </dev/null >/dev/null 2>&1

    # The launcher's first run writes settings.txt under Wine's APPDATA; the
    # measured runs find it, as a player's do.
    cd "$bin"
    quietly wine-first-run sh -c "$wine ./QuorvelLauncherFirstFrame.exe"

    run_rounds wine 6 8 2 \
        --command-name launcher "$wine ./QuorvelLauncherFirstFrame.exe" \
        --command-name floor-pictures "$wine ./QuorvelFloorWindow.exe --pictures" \
        --command-name floor-textured "$wine ./QuorvelFloorWindow.exe --textured" \
        --command-name floor "$wine ./QuorvelFloorWindow.exe"
    record_marks "$work/wine-marks" 10 "$wine ./QuorvelLauncherFirstFrame.exe" \
        "$wine ./QuorvelFloorWindow.exe --pictures"
    cd "$here"
    sh "$here/tests/windows/end-wine-server.sh" "$wine_prefix"
    [ -z "$saved_tmpdir" ] || export TMPDIR="$saved_tmpdir"
    unset WINEPREFIX WINEDEBUG
    wine_prefix=""

    echo
    "$report" startup "$work"/wine-round-*.json
    echo
    echo "Start-up phases under Wine from main, launcher against the picture floor:"
    "$report" phases "$work/wine-marks/launcher" "$work/wine-marks/floor"
    echo
}

# Settings dialog opening: the real launcher from its build folder, with the
# shipped pictures, clicked from outside with xdotool; the screen is polled
# until the dialog's window is mapped, its first frame presented and its
# controls shown. Times run from the click's release.
bench_dialog_open() {
    echo "== Settings dialog opening (click on Settings to the dialog on screen)"
    run_bench_program quorvel_dialog_open_bench 21
    echo
}

# Settings dialog frame: the dialog's frame (its controls, the per-triangle
# draw, the present) built in-process into a real 530 x 420 window, with the
# Resolution list open and with every list closed. Every repetition reaches
# the program's table, which prints their medians.
bench_dialog_frame() {
    echo "== Settings dialog steady frame time"
    run_bench_program quorvel_dialog_frame_bench --benchmark_min_time=1 --benchmark_repetitions=5
    echo
}

# The bridge's renderer: a recorded dialog frame with a list open, drawn per
# triangle as the dialog draws it, against the same triangles in one batched
# vertex-array draw (the floor), into an off-screen target.
bench_bridge_renderer() {
    echo "== Draw-list renderer (per triangle against one batched draw)"
    run_bench_program quorvel_imgui_sfml_bench --benchmark_repetitions=5
    echo
}

for benchmark in $benchmarks; do
    "bench_$benchmark"
done
