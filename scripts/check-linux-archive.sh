#!/bin/sh
# Checks the Linux archive of `make package` as a player uses it, on
# whatever Debian this runs on: unpacked into a fresh folder, its program
# started from that folder on a virtual display of its own, the launcher's
# first frame awaited, Exit clicked with real pointer input.
#
#   scripts/check-linux-archive.sh [--no-sfml] ARCHIVE
#
#   --no-sfml  also require that no SFML library is installed (ldconfig -p):
#              a machine on which the program can only run if it carries its
#              libraries itself (the Debian stages' bare roots)
#
# Passes (exit status 0) only when every step holds:
#   1. the archive unpacks to one folder QuorvelLauncher-<version>-Linux with
#      the program and its thirteen pictures;
#   2. ldd of the program names no SFML, stb, Dear ImGui or FreeType library
#      and nothing "not found", and it needs no glibc symbol version newer
#      than Debian 12's (objdump -T);
#   3. started from its folder with a fresh HOME (XDG_CONFIG_HOME and
#      APPDATA unset) on an Xvfb of its own (1920 x 1080 x 24, its display
#      number chosen by the server, -displayfd), the launcher maps its
#      684 x 468 window and paints it: the window's left part, where no button
#      lies, shows the shipped background picture;
#   4. the pointer put on Exit turns it to its hover picture (the program
#      reads the pointer), and a click of the left button there ends the
#      program with exit status 0;
#   5. the program wrote HOME/.config/Quorvel/settings.txt.
# Every wait is bounded and polls for its condition. Prints one line per
# step; a failure says which step failed and shows the program's output.
# Whatever it started (Xvfb, the program) is ended, and its folder removed,
# however it ends.
#
# Tools: tar, ldd and ldconfig (libc-bin), objdump (binutils), Xvfb (xvfb),
# xdotool, import, convert and compare (imagemagick), timeout (coreutils).
set -eu

# Debian 12's glibc: the oldest that the archive is for.
oldest_glibc=2.36
# The launcher's window as the program makes it.
window_title="Quorvel Launcher"
window_width=684
window_height=468
# The background's part left of the buttons (which start at x = 472).
background_width=472
# The Exit button in the window: its place in the launcher's button table
# (472, 175), drawn at half the size of its 380 x 84 pictures.
exit_x=472
exit_y=175
exit_width=190
exit_height=42
# The bounds of the waits, in seconds.
start_bound=60
frame_bound=30
exit_bound=30
# A screenshot matches a picture when at most this share of its pixels (in
# thousandths) differs by more than the colour fuzz.
match_permille=10
fuzz=6%

step() { echo "check-linux-archive: $*"; }
fail() {
    echo "check-linux-archive: FAILED: $*" >&2
    if [ -s "${work:-/nonexistent}/launcher.log" ]; then
        echo "check-linux-archive: the program's output:" >&2
        sed 's/^/    /' "$work/launcher.log" >&2
    fi
    exit 1
}
usage() { echo "usage: $0 [--no-sfml] ARCHIVE" >&2; exit 2; }

no_sfml=""
if [ "${1:-}" = "--no-sfml" ]; then
    no_sfml=yes
    shift
fi
[ $# -eq 1 ] || usage
archive=$1
[ -f "$archive" ] || fail "no archive at $archive"
archive=$(cd "$(dirname "$archive")" && pwd)/$(basename "$archive")

work=""
xvfb_pid=""
launcher_pid=""
# Ends what was started and removes the folder, however the check ends.
# shellcheck disable=SC2317 # called by the traps
clean_up() {
    status=$?
    trap - EXIT INT TERM
    for pid in $launcher_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -z "$work" ] || rm -rf "$work"
    exit "$status"
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs "$@" every tenth of a second until it succeeds or $1 seconds have
# passed (then returns 1).
poll() {
    deadline=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# 0. The tools.
for tool in tar ldd ldconfig objdump Xvfb xdotool import convert compare timeout; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool not found"
done
step "tools found: tar, ldd, objdump, Xvfb, xdotool, ImageMagick"

# 1. No SFML on this machine, when asked.
if [ -n "$no_sfml" ]; then
    installed=$(ldconfig -p | grep -i 'libsfml' || true)
    [ -z "$installed" ] || fail "an SFML library is installed here: $installed"
    step "no SFML library installed here (ldconfig -p)"
fi

# 2. The archive, unpacked into a fresh folder: one folder, the program and
#    its pictures.
work=$(mktemp -d "${TMPDIR:-/tmp}/check-linux-archive.XXXXXX")
mkdir "$work/unpacked" "$work/home"
tar -xzf "$archive" -C "$work/unpacked" || fail "cannot unpack $archive"
set -- "$work/unpacked"/*
if [ $# -ne 1 ] || [ ! -d "$1" ]; then
    fail "the archive does not unpack to one folder"
fi
folder=$(basename "$1")
case "$folder" in
    QuorvelLauncher-*-Linux) ;;
    *) fail "the archive's folder is $folder, not QuorvelLauncher-<version>-Linux" ;;
esac
bin="$1/bin"
program="$bin/QuorvelLauncher"
[ -x "$program" ] || fail "no program at $folder/bin/QuorvelLauncher"
pictures=$(find "$bin" -maxdepth 1 -name '*.png' | wc -l)
[ "$pictures" -eq 13 ] || fail "$folder/bin holds $pictures pictures, not 13"
step "unpacked: $folder/bin holds the program and its 13 pictures"

# 3. The libraries it needs: none of those it carries, none missing.
libraries=$(ldd "$program") || fail "ldd $program failed"
carried=$(printf '%s\n' "$libraries" | grep -iE 'sfml|stb|imgui|freetype' || true)
[ -z "$carried" ] || fail "the program links libraries it should carry: $carried"
missing=$(printf '%s\n' "$libraries" | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries not found: $missing"
needed=$(printf '%s\n' "$libraries" | awk '$2 == "=>" { printf "%s%s", sep, $1; sep = " " }')
step "ldd: no SFML, stb, Dear ImGui or FreeType; none missing; loads $needed"

# 4. The newest glibc symbol version it needs, against Debian 12's.
newest=$(objdump -T "$program" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/^GLIBC_//' | sort -uV | tail -n 1)
[ -n "$newest" ] || fail "objdump -T shows no glibc symbol versions"
highest=$(printf '%s\n%s\n' "$newest" "$oldest_glibc" | sort -V | tail -n 1)
[ "$highest" = "$oldest_glibc" ] || fail "needs glibc $newest, newer than Debian 12's $oldest_glibc"
step "glibc: needs symbol versions up to $newest (Debian 12 has $oldest_glibc)"

# 5. A virtual display of its own; the server writes its number when ready.
Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(tail -n 3 "$work/xvfb.log")"
    grep -q '^[0-9][0-9]*$' "$work/display"
}
poll "$start_bound" display_ready || fail "Xvfb gave no display number within $start_bound s"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
step "Xvfb running on display $DISPLAY (1920x1080x24)"

# 6. The program, from its folder, with a fresh HOME and nothing that moves
#    its settings elsewhere.
(cd "$bin" && exec env -u XDG_CONFIG_HOME -u APPDATA HOME="$work/home" ./QuorvelLauncher) \
    >"$work/launcher.log" 2>&1 </dev/null &
launcher_pid=$!
step "started $folder/bin/QuorvelLauncher (process $launcher_pid) with HOME=$work/home"

# 7. Its window mapped, at its size.
window=$(timeout "$start_bound" xdotool search --sync --onlyvisible --name "^$window_title\$" | head -n 1) ||
    fail "no window \"$window_title\" mapped within $start_bound s"
geometry=$(xdotool getwindowgeometry --shell "$window")
x=$(printf '%s\n' "$geometry" | sed -n 's/^X=//p')
y=$(printf '%s\n' "$geometry" | sed -n 's/^Y=//p')
width=$(printf '%s\n' "$geometry" | sed -n 's/^WIDTH=//p')
height=$(printf '%s\n' "$geometry" | sed -n 's/^HEIGHT=//p')
if [ "$width" != "$window_width" ] || [ "$height" != "$window_height" ]; then
    fail "the window is $width x $height, not $window_width x $window_height"
fi
step "window \"$window_title\" mapped: $width x $height at $x,$y"

# The number of pixels in which two pictures of the same size differ.
differing() {
    compare -metric AE -fuzz "$fuzz" "$1" "$2" null: 2>&1 | awk '{ printf "%d\n", $1 }'
}
# Takes the screen's rectangle $1 (WxH+X+Y) into the file $2.
shoot() {
    import -silent -window root -crop "$1" +repage "$2" 2>/dev/null
}

# 8. The first frame: the window's left part shows the background picture.
convert "$bin/launcherBG.png" -crop "${background_width}x${window_height}+0+0" +repage "$work/expected.png"
background_pixels=$((background_width * window_height))
painted() {
    kill -0 "$launcher_pid" 2>/dev/null || fail "the program ended before its first frame"
    shoot "${background_width}x${window_height}+$x+$y" "$work/frame.png" || return 1
    frame_differs=$(differing "$work/frame.png" "$work/expected.png")
    [ "$((frame_differs * 1000))" -le "$((background_pixels * match_permille))" ]
}
poll "$frame_bound" painted ||
    fail "the window does not show the background picture within $frame_bound s ($frame_differs of $background_pixels pixels differ)"
step "first frame painted: the background picture shown ($frame_differs of $background_pixels pixels differ)"

# 9. The pointer onto Exit: its picture changes to the hover one.
exit_rect="${exit_width}x${exit_height}+$((x + exit_x))+$((y + exit_y))"
shoot "$exit_rect" "$work/exit-before.png" || fail "cannot take a screenshot of the Exit button"
exit_pixels=$((exit_width * exit_height))
pointer_x=$((x + exit_x + exit_width / 2))
pointer_y=$((y + exit_y + exit_height / 2))
xdotool mousemove --sync "$pointer_x" "$pointer_y"
hovered() {
    kill -0 "$launcher_pid" 2>/dev/null || fail "the program ended when the pointer came onto Exit"
    shoot "$exit_rect" "$work/exit-hover.png" || return 1
    hover_differs=$(differing "$work/exit-hover.png" "$work/exit-before.png")
    [ "$((hover_differs * 1000))" -gt "$((exit_pixels * match_permille))" ]
}
poll "$frame_bound" hovered || fail "Exit does not change when the pointer is on it ($pointer_x,$pointer_y)"
step "pointer on Exit at $pointer_x,$pointer_y: its hover picture shown ($hover_differs of $exit_pixels pixels changed)"

# 10. A click there ends the program, with exit status 0.
xdotool click 1
step "Exit clicked (left button)"
ended() { ! kill -0 "$launcher_pid" 2>/dev/null; }
poll "$exit_bound" ended || fail "the program still runs $exit_bound s after the click on Exit"
status=0
wait "$launcher_pid" || status=$?
launcher_pid=""
[ "$status" -eq 0 ] || fail "the program ended with exit status $status"
step "the program ended with exit status 0"

# 11. Its settings, where it keeps them without XDG_CONFIG_HOME and APPDATA.
settings="$work/home/.config/Quorvel/settings.txt"
[ -s "$settings" ] || fail "no settings.txt at HOME/.config/Quorvel"
step "settings.txt written: HOME/.config/Quorvel/settings.txt ($(wc -c <"$settings") bytes)"
step "PASSED: $(basename "$archive")"
