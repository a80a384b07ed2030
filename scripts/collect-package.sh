#!/bin/sh
# Packs a configured and built folder with CPack and copies the archive, and
# its SHA-256 file, into the output folder.
#
#   scripts/collect-package.sh BUILD-FOLDER OUTPUT-FOLDER
#
# The archive's name and kind come from the build's CPack setup
# (cmake/packaging.cmake). It is made in BUILD-FOLDER/package, emptied first,
# so only the archive of this run is copied. Prints the archive's path.
set -eu
if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD-FOLDER OUTPUT-FOLDER" >&2
    exit 2
fi
build=$1 output=$2

rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >&2
mkdir -p "$output"
found=""
for archive in "$build"/package/*.zip "$build"/package/*.tar.gz; do
    [ -f "$archive" ] || continue
    cp "$archive" "$output/"
    [ -f "$archive.sha256" ] && cp "$archive.sha256" "$output/"
    found="$output/$(basename "$archive")"
    echo "$found"
done
[ -n "$found" ] || { echo "no archive made in $build/package" >&2; exit 1; }
