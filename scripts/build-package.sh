#!/bin/sh
# Builds the Linux archive that runs on any current Debian: the static
# libraries of `scripts/build-static-deps.sh linux` (made from Debian's
# source packages, cached outside the build folders), a Release program
# without tests or benchmarks built on them (cmake/static-deps.cmake), then
# the archive packed by CPack (scripts/collect-package.sh). Installs
# nothing: `make package` runs scripts/install-deps.sh first, `make test`
# has done so in its first stage.
#
#   scripts/build-package.sh [BUILD-FOLDER [OUTPUT-FOLDER]]   (default: build-package dist)
#
# Prints the archive's path (and only that) on standard output.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-package}
output=${2:-dist}
cd "$here"
jobs=$(nproc 2>/dev/null || echo 2)

# 1. The static libraries (built on the first run only).
prefix=$("$here/scripts/build-static-deps.sh" linux)
# 2. The program on them, warnings as errors as in every build of make test.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_STATIC_DEPS="$prefix" \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF >&2
cmake --build "$build" -j "$jobs" >&2
# 3. The archive.
"$here/scripts/collect-package.sh" "$build" "$output"
