#!/bin/sh
# Runs the launcher's benchmarks and prints their figures. Nothing here passes
# or fails on a figure: each section prints its results beside its goal.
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
    if [ ! -x "$program" ]; then
        echo "missing $program: build first (make bench)" >&2
        return 1
    fi
    start_display
    "$program" "$@"
}

# Prints the median peak resident set size, in KiB, of `runs` runs of a program.
median_peak_kib() {
    runs=$1
    shift
    : >"$work/peaks"
    i=0
    while [ "$i" -lt "$runs" ]; do
        /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1
        cat "$work/peak" >>"$work/peaks"
        i=$((i + 1))
    done
    sort -n "$work/peaks" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Launcher start-up: time from process start to the first presented frame,
# and peak memory, against the floor of a bare SFML program that opens a
# window of the same size and presents one frame. Both programs end right
# after that frame, so each run's wall time is start-up plus teardown for both.
bench_launcher_startup() {
    echo "== Launcher start-up (process start to first presented frame)"
    bin="$build/bin"
    for program in QuorvelLauncherFirstFrame QuorvelFloorWindow; do
        if [ ! -x "$bin/$program" ]; then
            echo "missing $bin/$program: build first (make bench)" >&2
            return 1
        fi
    done
    start_display

    # The launcher loads its pictures from its working directory. Its first
    # run writes settings.txt; the measured runs find it, as a player's do.
    APPDATA="$work/appdata"
    export APPDATA
    mkdir -p "$APPDATA"
    cd "$bin"
    ./QuorvelLauncherFirstFrame >/dev/null 2>&1

    # The floor with one textured draw is context, not the goal's floor.
    hyperfine -N --warmup 5 --runs 40 --export-csv "$work/startup.csv" \
        --command-name launcher ./QuorvelLauncherFirstFrame \
        --command-name floor ./QuorvelFloorWindow \
        --command-name floor-textured "./QuorvelFloorWindow --textured"
    launcher_s=$(awk -F, '$1 == "launcher" { print $2 }' "$work/startup.csv")
    floor_s=$(awk -F, '$1 == "floor" { print $2 }' "$work/startup.csv")
    textured_s=$(awk -F, '$1 == "floor-textured" { print $2 }' "$work/startup.csv")

    if [ -x /usr/bin/time ]; then
        launcher_kib=$(median_peak_kib 15 ./QuorvelLauncherFirstFrame)
        floor_kib=$(median_peak_kib 15 ./QuorvelFloorWindow)
        textured_kib=$(median_peak_kib 15 ./QuorvelFloorWindow --textured)
    else
        echo "GNU time (/usr/bin/time, Debian package 'time') is missing: no memory figures" >&2
        launcher_kib=""
        floor_kib=""
        textured_kib=""
    fi
    cd "$here"

    echo
    awk -v ls="$launcher_s" -v fs="$floor_s" -v ts="$textured_s" \
        -v lk="$launcher_kib" -v fk="$floor_kib" -v tk="$textured_kib" 'BEGIN {
        printf "%-26s %10s %10s %16s   %s\n", "", "launcher", "floor", "launcher/floor", "goal"
        printf "%-26s %10.1f %10.1f %15.2fx   %s\n",
               "time to first frame (ms)", ls * 1000, fs * 1000, ls / fs, "at most 1.30x"
        if (lk != "" && fk != "")
            printf "%-26s %10.1f %10.1f %+12.1f MiB   %s\n",
                   "peak memory (MiB)", lk / 1024, fk / 1024, (lk - fk) / 1024, "at most +10 MiB"
        printf "\nContext: the floor plus one textured draw takes %.1f ms (%.2fx the floor)", ts * 1000, ts / fs
        if (tk != "" && fk != "")
            printf " and %.1f MiB (%+.1f MiB)", tk / 1024, (tk - fk) / 1024
        printf ";\nthat much of the difference is the graphics driver'"'"'s first textured draw.\n"
    }'
    echo
}

# Launcher start-up under Wine: the Windows build of the launcher ending
# after its first presented frame, against the Windows build of the same
# bare SFML floor, both started by Wine in one run. The prefix is unmanaged
# (see tests/windows/make-wine-prefix.sh): without a window manager, a
# managed prefix adds a 2 s wait to every window's end, which both programs
# would pay. One Wine server and its services serve the whole run, so each
# run pays for its own program's start and end only.
bench_wine_startup() {
    echo "== Launcher start-up under Wine (process start to first presented frame)"
    bin="$windows_build/bin"
    if [ ! -f "$bin/QuorvelLauncherFirstFrame.exe" ] || [ ! -f "$bin/QuorvelFloorWindow.exe" ]; then
        "$here/scripts/build-windows-tests.sh" "$windows_build" >"$work/windows-build.log" 2>&1 || {
            tail -n 30 "$work/windows-build.log" >&2
            echo "the Windows build failed" >&2
            return 1
        }
    fi
    start_display
    wine_prefix="$windows_build/wine-prefix-bench"
    sh "$here/tests/windows/make-wine-prefix.sh" "$wine_prefix" unmanaged
    WINEPREFIX=$wine_prefix WINEDEBUG=-all
    export WINEPREFIX WINEDEBUG
    wineserver -p
    wineboot </dev/null >/dev/null 2>&1

    # The launcher's first run writes settings.txt under Wine's APPDATA; the
    # measured runs find it, as a player's do.
    cd "$bin"
    wine ./QuorvelLauncherFirstFrame.exe >/dev/null 2>&1

    # Rounds of both programs one after the other, so a change in the load
    # of the machine falls on both alike; each round's ratio is of medians.
    rounds=6
    : >"$work/wine-rounds"
    round=1
    while [ "$round" -le "$rounds" ]; do
        hyperfine -N --style none --warmup 2 --runs 8 --export-csv "$work/wine-round.csv" \
            --command-name launcher "wine ./QuorvelLauncherFirstFrame.exe" \
            --command-name floor "wine ./QuorvelFloorWindow.exe"
        awk -F, -v round="$round" '$1 == "launcher" { l = $4 } $1 == "floor" { f = $4 }
            END { printf "%d %.6f %.6f %.6f\n", round, l, f, l / f }' "$work/wine-round.csv" \
            >>"$work/wine-rounds"
        round=$((round + 1))
    done
    cd "$here"
    wineserver -k
    wineserver -w
    unset WINEPREFIX WINEDEBUG
    wine_prefix=""

    # Every round, then the median over the rounds.
    median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
    launcher_s=$(awk '{ print $2 }' "$work/wine-rounds" | median)
    floor_s=$(awk '{ print $3 }' "$work/wine-rounds" | median)
    ratio=$(awk '{ print $4 }' "$work/wine-rounds" | median)
    echo
    awk '{ printf "round %d (8 runs each, medians): launcher %7.1f ms, floor %7.1f ms, ratio %.2fx\n",
                  $1, $2 * 1000, $3 * 1000, $4 }' "$work/wine-rounds"
    echo
    awk -v ls="$launcher_s" -v fs="$floor_s" -v r="$ratio" 'BEGIN {
        printf "%-26s %10s %10s %16s   %s\n", "", "launcher", "floor", "launcher/floor", "goal"
        printf "%-26s %10.1f %10.1f %15.2fx   %s\n",
               "time to first frame (ms)", ls * 1000, fs * 1000, r, "at most 1.30x"
        printf "(medians over %d rounds; the ratio is the median of the rounds'"'"' ratios)\n", '"$rounds"'
    }'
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
