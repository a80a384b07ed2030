#!/bin/sh
# Builds the Windows test build: the program, the Windows tests and the
# Windows start-up benchmark programs, cross-built with MinGW-w64 against the
# static libraries of `scripts/build-static-deps.sh win64` (built from Debian's
# source packages, cached outside the build folders), with warnings as
# errors; checks that the program imports only DLLs that Windows ships; then
# packs the zip from it, as `make windows` packs dist/'s.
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

# The program goes to players without a DLL beside it: every library, the C
# and C++ runtimes too, is linked in, and SFML loads Vulkan's at run time
# where there is one. Any DLL it imports beyond these, which Windows ships
# (vulkan-1.dll, say, or a MinGW runtime's), would be missing there.
system_dlls="advapi32.dll dwmapi.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll opengl32.dll shell32.dll user32.dll winmm.dll"
program="$build/bin/QuorvelLauncher.exe"
imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | xargs)
[ -n "$imports" ] || { echo "$program: objdump -p shows no imported DLL" >&2; exit 1; }
for dll in $imports; do
    case " $system_dlls " in
        *" $dll "*) ;;
        *) echo "$program imports $dll, which Windows does not ship (its imports: $imports)" >&2; exit 1 ;;
    esac
done
echo "$program imports only DLLs that Windows ships: $imports" >&2

"$here/scripts/collect-package.sh" "$build" "$build/dist"
