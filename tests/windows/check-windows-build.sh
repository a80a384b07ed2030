#!/bin/sh
# Keeps the Windows build honest on a Linux machine: compiles every C++ source
# of the launcher for Windows with the MinGW-w64 cross compiler (syntax only,
# since there are no Windows libraries to link against) and compiles the
# resource script with the cross windres.
#
#   check-windows-build.sh SOURCES RC WORK CXX WINDRES [EXTRA-FLAG...]
#
# SOURCES  folder whose subfolders hold the sources (every *.cpp below it is
#          compiled; every subfolder is on the include path, as in the build)
# RC       resource script to compile
# WORK     scratch folder for the header links and the resource object
# CXX      cross C++ compiler, WINDRES cross resource compiler
#
# The SFML and Dear ImGui headers are reached through WORK/win-include, which
# holds nothing but links to their folders: /usr/include itself must never be
# on the path, because its C library headers are Linux's.
#
# Exit status 0 when everything compiles; otherwise 1, with a last line
# "windows check FAILED: <file> <file> ..." naming what did not compile.
set -u

if [ $# -lt 5 ]; then
    echo "usage: $0 SOURCES RC WORK CXX WINDRES [EXTRA-FLAG...]" >&2
    exit 2
fi
sources=$1 rc=$2 work=$3 cxx=$4 windres=$5
shift 5

for tool in "$cxx" "$windres"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "windows check FAILED: $tool not found (packages g++-mingw-w64-x86-64, binutils-mingw-w64-x86-64)"
        exit 1
    fi
done

# Links to the library headers, made afresh on every run.
inc=$work/win-include
rm -rf "$inc"
mkdir -p "$inc"
for lib in SFML imgui stb; do
    if [ ! -d "/usr/include/$lib" ]; then
        echo "windows check FAILED: /usr/include/$lib is missing"
        exit 1
    fi
    ln -s "/usr/include/$lib" "$inc/$lib"
done
if [ -n "$(find "$inc" -mindepth 1 ! -type l)" ]; then
    echo "windows check FAILED: $inc holds more than links"
    exit 1
fi

# Every source folder is on the include path: sources include the headers of
# their own and of the other folders by bare name.
set -- "$@" -isystem "$inc" -isystem "$inc/imgui" -isystem "$inc/stb"
for dir in "$sources"/*/; do
    [ -d "$dir" ] && set -- "$@" -I "${dir%/}"
done

# The source list is taken now, not when the build was configured, so that
# sources added since are checked too.
list=$work/sources.txt
find "$sources" -name '*.cpp' -type f | LC_ALL=C sort >"$list"
count=$(wc -l <"$list")
if [ "$count" -eq 0 ]; then
    echo "windows check FAILED: no .cpp file under $sources"
    exit 1
fi

failed=
passed=0
while IFS= read -r src; do
    if "$cxx" -std=c++20 -fsyntax-only -D_WIN32_WINNT=0x0601 -Wall -Wextra "$@" "$src"; then
        echo "ok      $src"
        passed=$((passed + 1))
    else
        echo "FAILED  $src"
        failed="$failed $src"
    fi
done <"$list"
echo "$passed of $count sources compile for Windows"

object=$work/quorvel-resources.o
rm -f "$object"
if "$windres" -O coff "$rc" "$object"; then
    # The object must carry the icon group and the manifest (type 24, id 1)
    # that asks for the invoker's execution level.
    listing=$("$windres" -i "$object" -O rc 2>/dev/null | grep -A2 'Type:' | tr -s ' \n' ' ')
    missing=
    case $listing in *"Type: group icon Name: 1."*) ;; *) missing="$missing icon" ;; esac
    case $listing in *"Type: 24 Name: 1."*) ;; *) missing="$missing manifest" ;; esac
    if ! grep -a -q 'level="asInvoker"' "$object"; then
        missing="$missing asInvoker"
    fi
    if [ -n "$missing" ]; then
        echo "FAILED  $rc (missing:$missing)"
        failed="$failed $rc"
    else
        echo "ok      $rc"
    fi
else
    echo "FAILED  $rc"
    failed="$failed $rc"
fi

if [ -n "$failed" ]; then
    echo "windows check FAILED:$failed"
    exit 1
fi
echo "windows check passed"
