#!/bin/sh
# Builds the Windows test build: the program, the Windows tests and the
# Windows start-up benchmark programs, cross-built with MinGW-w64 against the
# static libraries of `scripts/build-static-deps.sh win64` (built from Debian's
# source packages, cached outside the build folders), with warnings as
# errors; then packs the zip from it, as `make windows` packs dist/'s.
#
#   scripts/build-windows-tests.sh [BUILD-FOLDER]   (default: build-windows-tests)
#
# The zip lands in BUILD-FOLDER/dist, so a test run never replaces dist/.
# The build also sets up its Wine prefix (BUILD-FOLDER/wine-prefix).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-windows-tests}
cd "$here"
jobs=$(nproc 2>/dev/null || echo 2)

prefix=$("$here/scripts/build-static-deps.sh" win64)
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
      -DQUORVEL_STATIC_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQUORVEL_BUILD_TESTS=ON -DQUORVEL_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"
"$here/scripts/collect-package.sh" "$build" "$build/dist"
