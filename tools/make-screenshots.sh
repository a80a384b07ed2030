#!/bin/sh
# Takes the README's two screenshots of the real program with its shipped
# pictures: the launcher window, and the "Game Settings" dialog with its
# Resolution list open.
#
#   tools/make-screenshots.sh [build-folder [docs-folder]]   (default: build, docs)
#
# Writes launcher.png and dialog.png, each the size of its window's drawing
# area, into the docs folder. The build must exist with its tests (`make
# build` makes both): the program runs from build/bin next to its pictures,
# the test program quorvel_print_launcher_facts gives the windows' sizes and
# titles and the Settings button's rectangle (the tests' own launcher facts,
# tests/support/launcher_facts.h), and quorvel_print_dialog_layout says where
# the dialog's controls lie. The program runs on a private virtual display
# (Xvfb, 1280 x 1024, whose first start picks the 5:4 settings, so the open
# list shows all four of its rows) with a fresh per-user folder, and is
# clicked with xdotool like a player would. Uses Xvfb, xdotool, xwininfo and
# ImageMagick (import).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
docs=${2:-$here/docs}
bin=$build/bin
screen_w=1280
screen_h=1024

for tool in Xvfb xdotool xwininfo import; do
    command -v "$tool" >/dev/null || { echo "make-screenshots: $tool is missing" >&2; exit 1; }
done
for file in "$bin/QuorvelLauncher" "$bin/quorvel_print_launcher_facts" "$bin/quorvel_print_dialog_layout"; do
    [ -e "$file" ] || { echo "make-screenshots: $file is missing: build first (make build)" >&2; exit 1; }
done
mkdir -p "$docs"

work=$(mktemp -d)
xvfb_pid=""
launcher_pid=""
cleanup() {
    if [ -n "$launcher_pid" ]; then kill "$launcher_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A private display; -displayfd writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 ${screen_w}x${screen_h}x24 -noreset -nolisten tcp \
    3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
tries=0
until grep -q '^[0-9]' "$work/display" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 200 ] && { echo "make-screenshots: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# The launcher's facts, one a line, tab-separated (print_launcher_facts.cpp):
# "launcher|dialog WIDTH HEIGHT TITLE", "button NAME LEFT TOP WIDTH HEIGHT ...".
"$bin/quorvel_print_launcher_facts" >"$work/facts"
# Prints field $2 of the fact $1 (of the one named $3, when given).
fact() {
    awk -F '\t' -v kind="$1" -v field="$2" -v name="${3-}" \
        '$1 == kind && (name == "" || $2 == name) { print $field; exit }' "$work/facts"
}
launcher_w=$(fact launcher 2)
launcher_h=$(fact launcher 3)
launcher_title=$(fact launcher 4)
dialog_w=$(fact dialog 2)
dialog_h=$(fact dialog 3)
dialog_title=$(fact dialog 4)
# The Settings button's rectangle, in launcher-window pixels.
settings_left=$(fact button 3 Settings)
settings_top=$(fact button 4 Settings)
settings_w=$(fact button 5 Settings)
settings_h=$(fact button 6 Settings)
for value in "$launcher_w" "$launcher_h" "$launcher_title" "$dialog_w" "$dialog_h" "$dialog_title" \
    "$settings_left" "$settings_top" "$settings_w" "$settings_h"; do
    [ -n "$value" ] || { echo "make-screenshots: the launcher facts are incomplete" >&2; exit 1; }
done

# Prints "x y" of a window's top-left corner once the window called $1 is
# mapped at the centre of the screen for a size of $2 x $3 (the program
# places its windows there right after opening them).
wait_centred() {
    want="$(( (screen_w - $2) / 2 )) $(( (screen_h - $3) / 2 ))"
    tries=0
    while :; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            at=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
            [ "$at" = "$want" ] && { echo "$at"; return 0; }
        fi
        tries=$((tries + 1))
        [ "$tries" -gt 300 ] && { echo "make-screenshots: no window '$1' at $want" >&2; return 1; }
        sleep 0.05
    done
}

# A click whose press and release the program reads in different frames.
click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
}

# Saves the screen rectangle $2 x $3 at ($4, $5) as the PNG $1, without time
# stamps, so an unchanged program gives unchanged files.
shoot() {
    import -window root -crop "$2x$3+$4+$5" +repage -strip \
        -define png:exclude-chunks=date,time "$1"
}

# The dialog's control points, measured from its own layout.
"$bin/quorvel_print_dialog_layout" >"$work/layout"
point_of() {
    awk -F '\t' -v label="$1" '$1 == label { print $2, $3 }' "$work/layout"
}

# The launcher, with the pointer away from its buttons.
xdotool mousemove 0 0
mkdir -p "$work/appdata"
(cd "$bin" && APPDATA="$work/appdata" exec ./QuorvelLauncher >"$work/launcher.log" 2>&1) &
launcher_pid=$!
at=$(wait_centred "$launcher_title" "$launcher_w" "$launcher_h")
launcher_x=${at% *}
launcher_y=${at#* }
sleep 0.5
shoot "$docs/launcher.png" "$launcher_w" "$launcher_h" "$launcher_x" "$launcher_y"

# Settings, clicked in the middle of its button.
click_at $((launcher_x + settings_left + settings_w / 2)) $((launcher_y + settings_top + settings_h / 2))
at=$(wait_centred "$dialog_title" "$dialog_w" "$dialog_h")
dialog_x=${at% *}
dialog_y=${at#* }
sleep 0.5

# The Resolution list opened, then the pointer moved into the empty space
# right of and below the "Settings" window, so that nothing shows as hovered.
at=$(point_of Resolution)
[ -n "$at" ] || { echo "make-screenshots: no Resolution control in the layout" >&2; exit 1; }
click_at $((dialog_x + ${at% *})) $((dialog_y + ${at#* }))
corner=$(awk -F '\t' '$1 == "window" { print $4, $5 }' "$work/layout")
xdotool mousemove $((dialog_x + (${corner% *} + dialog_w) / 2)) $((dialog_y + (${corner#* } + dialog_h) / 2))
sleep 0.5
shoot "$docs/dialog.png" "$dialog_w" "$dialog_h" "$dialog_x" "$dialog_y"

echo "wrote $docs/launcher.png and $docs/dialog.png"
