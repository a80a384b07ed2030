#!/bin/sh
# Ends the Wine server of a prefix, waits until it has gone and removes its
# socket folder:
#
#   tests/windows/end-wine-server.sh PREFIX [wait]
#
# Debian's Wine keeps a server's sockets in /tmp/wine-XXXXXX/server-DEV-INODE
# (DEV and INODE those of the prefix, in hexadecimal), names the wine-XXXXXX
# folder in the prefix's file "wineserver" (copies of a prefix share it) and
# leaves both behind when the server ends. Wine runs without TMPDIR here (see
# wine-run.sh.in), so the folder is in /tmp. This removes the prefix's own
# server folder, and the wine-XXXXXX folder once nothing else is in it.
# With "wait" the server is left to end by itself once its last program has
# gone; otherwise it is ended (-k).
set -eu
prefix=$1
WINEPREFIX=$prefix
export WINEPREFIX
unset TMPDIR
[ "${2:-}" = wait ] || wineserver -k 2>/dev/null || true
wineserver -w
folder=$(cat "$prefix/wineserver" 2>/dev/null || true)
case $folder in
wine-??????)
    server="server-$(stat -c %D "$prefix")-$(printf %x "$(stat -c %i "$prefix")")"
    rm -rf "/tmp/$folder/$server"
    rmdir "/tmp/$folder" 2>/dev/null || true
    ;;
esac
