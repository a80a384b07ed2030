#!/bin/sh
# Makes the Wine prefix (a private Windows installation of about 700 MB) in
# which the Windows tests and benchmarks run, once per build folder:
#
#   tests/windows/make-wine-prefix.sh PREFIX [unmanaged]
#
# With "unmanaged", Wine draws and places its windows itself instead of
# leaving them to a window manager. Under Xvfb, where no window manager
# runs, Wine waits about 2 s for one whenever a managed window is hidden or
# destroyed; the start-up benchmark's prefix is unmanaged so that wait is not
# timed. The tests use a managed prefix, where a window's X geometry is its
# drawing area, as on a desktop; the Wine window tests run a window manager
# (metacity) on their display, which also spares them that wait.
#
# Setting a prefix up (wineboot) takes some 15 s, so a fresh one is made once
# per Wine version and mode in the launcher's cache, beside the compiler
# cache (${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-~/.cache}/quorvel-launcher}/
# wine-prefixes), and every build folder gets a copy of it. A prefix holds no
# path of its own: the C: drive is a relative link.
#
# wineboot sets the prefix up on the caller's display, or on a private
# virtual one (xvfb-run) when there is none, and the script waits for Wine to
# finish (wineserver -w) instead of for a time. Wine's Mono and Gecko
# installers are skipped, and a crashing program ends at once instead of
# waiting for someone to close Wine's crash dialog. A stamp naming the Wine
# version and mode marks a finished prefix, written last; runs of the script
# wait for one another.
set -eu
# Wine runs without TMPDIR, which Debian 13's Wine does not survive (see
# wine-run.sh.in).
unset TMPDIR
# (The script calls itself as `make-wine-prefix.sh --set-up PREFIX MODE` on
# a virtual display when there is none.)
set_up_only=""
if [ "$1" = --set-up ]; then
    set_up_only=yes
    shift
fi
prefix=$1
mode=${2:-managed}
# Every Wine start goes through this (see the script).
fixed_layout="$(dirname "$0")/wine-fixed-layout.sh"
version="$(WINEDEBUG=-all "$fixed_layout" wine --version) $mode"
# Whether the prefix $1 is finished, for this Wine version and mode.
ready() { [ "$(cat "$1/quorvel-prefix.stamp" 2>/dev/null || true)" = "$version" ]; }

cache=${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}
fresh="$cache/wine-prefixes/$(printf '%s' "$version" | tr -c 'A-Za-z0-9.-' '_')"

# Sets a new prefix up at $1.
set_up() {
    target=$1
    if [ -z "${DISPLAY:-}" ]; then
        xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh "$0" --set-up "$target" "$mode" </dev/null
        return
    fi
    echo "make-wine-prefix: setting up $target ($version)" >&2
    WINEPREFIX=$target wineserver -k 2>/dev/null || true
    rm -rf "$target"
    (
        WINEPREFIX=$target WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
        export WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES
        "$fixed_layout" wineboot -i
        "$fixed_layout" wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
        if [ "$mode" = unmanaged ]; then
            "$fixed_layout" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
        fi
    )
    # Its server gone, with its socket folder.
    sh "$(dirname "$0")/end-wine-server.sh" "$target" wait
    echo "$version" >"$target/quorvel-prefix.stamp"
}

if [ "${set_up_only:-}" ]; then
    set_up "$prefix"
    exit 0
fi
ready "$prefix" && exit 0

mkdir -p "$(dirname "$prefix")" "$(dirname "$fresh")"
exec 9>"$prefix.lock"
flock 9
ready "$prefix" && exit 0

# The cache's fresh prefix, made when missing.
exec 8>"$fresh.lock"
flock 8
ready "$fresh" || set_up "$fresh"
exec 8>&-

# The build folder's copy, put in place whole.
rm -rf "$prefix" "$prefix.new"
cp -a "$fresh" "$prefix.new"
# Without the name of the server's socket folder (end-wine-server.sh), which
# the copies would otherwise share: each prefix's server makes its own.
rm -f "$prefix.new/wineserver"
mv "$prefix.new" "$prefix"
