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
# wineboot sets the prefix up on the caller's display, or on a private
# virtual one (xvfb-run) when there is none, and the script waits for Wine to
# finish (wineserver -w) instead of for a time. Wine's Mono and Gecko
# installers are skipped, and a crashing program ends at once instead of
# waiting for someone to close Wine's crash dialog. A stamp naming the Wine
# version marks a finished prefix; runs of the script wait for one another.
set -eu
prefix=$1
mode=${2:-managed}
stamp="$prefix/quorvel-prefix.stamp"
version="$(WINEDEBUG=-all wine --version) $mode"
ready() { [ "$(cat "$stamp" 2>/dev/null || true)" = "$version" ]; }
ready && exit 0

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh "$0" "$prefix" "$mode"
fi

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
ready && exit 0

echo "make-wine-prefix: setting up $prefix ($version)" >&2
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
rm -rf "$prefix"
WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES
wineboot -i
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
if [ "$mode" = unmanaged ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
fi
wineserver -w
echo "$version" >"$stamp"
