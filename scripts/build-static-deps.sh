#!/bin/sh
# Builds the launcher's libraries as static libraries from Debian's own
# source packages, for Linux (native) or for 64-bit Windows (cross-built),
# and prints the folder (the prefix) that holds them.
#
#   scripts/build-static-deps.sh TARGET        build what is missing, print the prefix
#   scripts/build-static-deps.sh --key TARGET  print the prefix only, build nothing
#
#   TARGET  linux: with the native gcc and g++, position-independent, for the
#                  self-contained Linux archive (make package);
#           win64: with Debian's MinGW-w64 (make windows, the Wine tests).
#
# Exit status: 0 when the prefix is there; 3 when the mirror lacks a source
# package's description or Debian changes (it answered 404 for them, on
# every one of three tries) and nobody asked for upstream tarballs instead,
# on any release but Debian 12; 1 on every other failure.
#
# The sources are those of the packages the Linux build uses, in the very
# versions installed here (apt-get source, Debian's patches applied):
# libsfml, freetype (named by the installed libfreetype6), imgui and libstb;
# Debian 12's (SFML 2.5.1, Dear ImGui 1.86) and Debian 13's (SFML 2.6.2,
# Dear ImGui 1.90.1) alike. Nothing else is downloaded and no prebuilt binary
# is used. Each is built as a static library, as Debian configures it, less
# what the launcher does not use:
#   - FreeType without zlib, bzip2, libpng, HarfBuzz and Brotli;
#   - stb with Debian's own Makefile: the rectangle packer and TrueType code
#     (stb_rect_pack_truetype.c), which Debian's imgui takes from libstb, the
#     image loader and writer (stb_image, stb_image_write), which Debian's
#     SFML 2.6 takes from libstb, and stb's headers and stb.pc;
#   - Vulkan's C headers (libvulkan-dev's), no library;
#   - SFML's system, window and graphics modules (and main on Windows), with
#     audio and network off, on the FreeType and the stb and Vulkan headers
#     above (its source package carries no prebuilt libraries), in one way
#     for both forms of its sources: Debian's changes (Debian 13's) take stb
#     and Vulkan from Debian's packages, through pkg-config and
#     find_package(Vulkan), which cmake/sfml-static/FindVulkan.cmake answers
#     with the headers alone (SFML loads the Vulkan library at run time, so
#     nothing built here imports it); the upstream tarball (+dfsg) includes
#     the headers whose copies it leaves out, found through CPATH. SFML's
#     CMake package in the prefix gets the link targets that Debian's
#     changes name (cmake/sfml-static/link-targets.cmake);
#   - Dear ImGui's core with Debian's own Makefile and settings, and its
#     imgui.pc, so CMake finds it through pkg-config as with Debian's package.
# On Linux everything is compiled position-independent (Debian's programs
# are PIE), and SFML is built on the machine's X11, Xrandr, OpenGL and udev
# development packages, the only libraries besides the C and C++ runtimes
# that a program built on the prefix takes from the system.
#
# A download that fails is tried three times. A source package whose
# description (.dsc) or Debian changes the mirror plainly does not have (a
# 404 on each try, the upstream tarball being there) stops the script with
# status 3, and the verdict is kept beside the prefix, so that a later run
# without network (the Debian 13 stage's make test) gives the same verdict.
# On Debian 12, the release the shipped archives are built and tested on,
# that stops it with status 1 instead: there a missing source is a fault of
# the shipped program, to be mended, never skipped. Only
# QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED=1 (its name from when only the
# Windows libraries were built here; it serves both targets) builds such a
# package from its upstream tarballs alone (apt checks them against the
# signed index), without Debian's patches, with a warning now and whenever
# the prefix is used later, and a line in the prefix's quorvel-deps.txt.
#
# The prefix is ${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}/TARGET-<key>,
# outside every build folder; its path may hold spaces. The key is a hash
# of what the prefix is built from: the four source versions, the compilers'
# package versions and the Vulkan headers' (and for Windows the runtime's
# and the toolchain file, for Linux the C library's and the X11, GL and udev
# development packages'), the files of cmake/sfml-static, and this script
# itself, the recipe (its comment lines left out, so that an edit of a
# comment keeps the cache while any change of a step builds afresh), so a
# finished prefix is reused as it stands and the prefixes of the targets
# and of Debian 12 and 13 never mix: a stamp file written last marks it
# finished. A build with any unpatched source goes to
# TARGET-<key>-unpatched instead, which only a run that allows unpatched
# sources ever uses. Logs go to standard error, the prefix alone to standard
# output. Runs of the script wait for one another.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

log() { echo "build-static-deps: $*" >&2; }
die() { log "$*"; exit 1; }
usage() { echo "usage: $0 [--key] linux|win64" >&2; exit 2; }

key_only=""
if [ "${1:-}" = "--key" ]; then
    key_only=yes
    shift
fi
[ $# -eq 1 ] || usage
target=$1

# The target's compilers and tools, the packages they come from (which key
# the prefix), and the CMake settings every library's build gets.
case "$target" in
    win64)
        toolchain="$here/cmake/mingw-w64.cmake"
        triplet=x86_64-w64-mingw32
        cc=$triplet-gcc-posix
        cxx=$triplet-g++-posix
        ar=$triplet-ar
        tools="$cc $cxx $triplet-windres $ar"
        tool_packages="gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
                       binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev libvulkan-dev"
        # Position-independent code means nothing to a Windows executable.
        pic_flag=""
        ;;
    linux)
        toolchain=""
        cc=gcc
        cxx=g++
        ar="ar"
        tools="$cc $cxx $ar"
        # The compiler packages of the default major (g++-12 on Debian 12),
        # whose updates change the code, and the system's development files.
        major=$(gcc -dumpversion 2>/dev/null | cut -d. -f1 || true)
        tool_packages="gcc g++ gcc-$major g++-$major libstdc++-$major-dev binutils libc6-dev
                       libx11-dev libxrandr-dev libxcursor-dev libxi-dev libudev-dev libgl-dev
                       libvulkan-dev"
        pic_flag=-fPIC
        ;;
    *) usage ;;
esac

# SFML's build files of this project: its FindVulkan.cmake and the link
# targets its CMake package gets.
sfml_static="$here/cmake/sfml-static"

# Source package, and the binary package whose installed version names it.
packages="libsfml:libsfml-dev freetype:libfreetype6 imgui:libimgui-dev libstb:libstb-dev"

# The source version behind an installed binary package.
source_version() {
    dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null ||
        die "$1 is not installed (run scripts/install-deps.sh)"
}

# Everything the libraries depend on, one line each; its hash is the key.
key_material() {
    echo "target=$target"
    for entry in $packages; do
        echo "${entry%%:*}=$(source_version "${entry#*:}")"
    done
    for pkg in $tool_packages; do
        echo "$pkg=$(dpkg-query -W -f='${Version}' "$pkg" 2>/dev/null || echo missing)"
    done
    echo "recipe=$(grep -v '^[[:space:]]*#' "$here/scripts/build-static-deps.sh" | sha256sum | cut -c1-16)"
    echo "sfml-static=$(cat "$sfml_static"/*.cmake | sha256sum | cut -c1-16)"
    [ -z "$toolchain" ] || echo "toolchain=$(sha256sum <"$toolchain" | cut -c1-16)"
}

cache_base=${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}
allow_unpatched=${QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED:-0}
material=$(key_material)
key=$(printf '%s\n' "$material" | sha256sum | cut -c1-12)
# Debian's patched sources only, and the build with some upstream tarballs.
patched_prefix="$cache_base/$target-$key"
unpatched_prefix="$cache_base/$target-$key-unpatched"
stamp_name=.quorvel-deps-complete
# What the mirror lacked when last asked, for runs without network.
lacking_record="$cache_base/$target-$key.lacking"
# The status that means exactly: the mirror lacks Debian's changes.
lacking_status=3
# The release the shipped archives are built and tested on.
shipped_release=bookworm

# The finished prefix that this run may use, if any: the patched one, or
# where asked for, the one with upstream tarballs.
finished_prefix() {
    if [ -f "$patched_prefix/$stamp_name" ]; then
        echo "$patched_prefix"
    elif [ "$allow_unpatched" = 1 ] && [ -f "$unpatched_prefix/$stamp_name" ]; then
        echo "$unpatched_prefix"
    fi
}

if [ -n "$key_only" ]; then
    found=$(finished_prefix)
    echo "${found:-$patched_prefix}"
    exit 0
fi

mkdir -p "$cache_base"
# One build at a time; a second caller finds the stamp once the first is done.
exec 9>"$cache_base/.lock"
flock 9

# A finished prefix; one built without some of Debian's patches says so
# every time it is used.
prefix=$(finished_prefix)
if [ -n "$prefix" ]; then
    grep '^unpatched: ' "$prefix/quorvel-deps.txt" | sed 's/^/build-static-deps: WARNING: /' >&2 || true
    echo "$prefix"
    exit 0
fi

for tool in $tools cmake make apt-get dpkg-source; do
    command -v "$tool" >/dev/null 2>&1 || die "$tool not found (run scripts/install-deps.sh)"
done

work="$cache_base/work-$target-$key"
prefix=""
# The work folder goes whatever happens, and so does a prefix whose build
# did not finish: nothing half-built stays in the cache.
# shellcheck disable=SC2317 # called by the trap
clean_up() {
    rm -rf "$work"
    if [ -n "$prefix" ] && [ ! -f "$prefix/$stamp_name" ]; then
        rm -rf "$prefix"
    fi
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
rm -rf "$work"
mkdir -p "$work/src" "$work/build"

# 1. The four source packages, Debian's patches applied by dpkg-source.
sandbox=""
# apt's download user cannot write into root's home: download as root there.
[ "$(id -u)" -eq 0 ] && sandbox="-o APT::Sandbox::User=root"

# Fetches the source package $1 in version $2 into $work/src, tried three
# times. Returns 0 when it is there, $lacking_status when on every try the
# mirror answered 404 for its description or Debian changes and for nothing
# else, 1 on any other failure (a network error, a missing upstream tarball).
fetch_source() {
    tries=0
    while :; do
        tries=$((tries + 1))
        answer="$work/apt-source.log"
        # shellcheck disable=SC2086
        if (cd "$work/src" && LC_ALL=C apt-get source -q --only-source $sandbox "$1=$2") >"$answer" 2>&1; then
            cat "$answer" >&2
            return 0
        fi
        cat "$answer" >&2
        # "E: Failed to fetch URI  404  Not Found [IP: ...]", one per file.
        failed=$(grep -E '^E: Failed to fetch [a-z]+://' "$answer" || true)
        verdict=1
        if [ -n "$failed" ] &&
            ! printf '%s\n' "$failed" | grep -Evq '^E: Failed to fetch [^ ]+\.(dsc|debian\.tar\.[a-z0-9]+|diff\.gz) +404 '; then
            verdict=$lacking_status
        fi
        [ "$tries" -lt 3 ] || return "$verdict"
        log "apt-get source $1=$2 failed; trying again"
        sleep $((tries * 5))
    done
}

unpatched=""
for entry in $packages; do
    name=${entry%%:*}
    version=$(source_version "${entry#*:}")
    log "apt-get source $name=$version"
    fetched=0
    fetch_source "$name" "$version" || fetched=$?
    if [ "$fetched" -eq 0 ]; then
        continue
    fi
    if [ "$fetched" -eq "$lacking_status" ]; then
        {
            grep -v -F "$name=$version: " "$lacking_record" 2>/dev/null || true
            printf '%s=%s: the mirror has no .dsc or Debian changes (404), %s\n' \
                "$name" "$version" "$(date -u +%Y-%m-%dT%H:%MZ)"
        } >"$lacking_record.new"
        mv "$lacking_record.new" "$lacking_record"
    elif grep -q -F "$name=$version: " "$lacking_record" 2>/dev/null; then
        # No answer now (no network, say); the mirror's last answer holds.
        log "no answer from the mirror now; when last asked: $(grep -F "$name=$version: " "$lacking_record")"
        fetched=$lacking_status
    else
        die "apt-get source $name=$version failed"
    fi
    if [ "$allow_unpatched" != 1 ]; then
        codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
        if [ "$codename" = "$shipped_release" ]; then
            die "the mirror lacks Debian's changes of $name $version; on Debian 12, where the shipped archives are built, that is a fault to mend"
        fi
        log "the mirror lacks Debian's changes of $name $version (QUORVEL_WINDOWS_DEPS_ALLOW_UNPATCHED=1 builds its upstream tarball instead)"
        exit "$lacking_status"
    fi
    # Asked for in so many words: the upstream tarballs alone, checked by
    # apt against the signed index, unpacked as dpkg-source would, without
    # Debian's patches.
    log "WARNING: $name $version without Debian's patches: only its upstream tarball could be fetched"
    # shellcheck disable=SC2086
    (cd "$work/src" && apt-get source -q --only-source --tar-only $sandbox "$name=$version") >&2 ||
        die "apt-get source --tar-only $name=$version failed"
    upstream=$(echo "$version" | sed 's/^[0-9]*://; s/-[^-]*$//')
    orig=$(find "$work/src" -maxdepth 1 -name "${name}_$upstream.orig.tar.*" ! -name '*.asc' | head -n 1)
    [ -n "$orig" ] || die "no upstream tarball of $name $version"
    mkdir -p "$work/src/$name-$upstream"
    tar -xf "$orig" -C "$work/src/$name-$upstream" --strip-components=1
    echo "unpatched: $name=$version (upstream tarball only, Debian's patches not applied)" >>"$work/unpatched.txt"
    unpatched=yes
done
# Every source is there: the mirror's earlier verdict no longer holds.
[ -n "$unpatched" ] || rm -f "$lacking_record"

# A build with any unpatched source never goes where a strict run looks.
prefix=$patched_prefix
[ -z "$unpatched" ] || prefix=$unpatched_prefix
log "building the $target libraries into $prefix"
rm -rf "$prefix"
mkdir -p "$prefix"

# The unpacked tree of a source package.
tree() {
    found=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1)
    [ -n "$found" ] || die "source of $1 not unpacked"
    echo "$found"
}

# Configures, builds and installs one CMake project into the prefix: for
# Windows through the toolchain file, which searches the prefix only; for
# Linux with the native compilers, position-independent, the prefix searched
# before the system's folders (SFML finds the FreeType of step 2 there).
# The command line sets only variables the project reads (CMake warns of the
# others, and make test shows its warnings): the compilers come as CC and
# CXX, which CMake reads for the languages a project enables (FreeType's C
# alone; for Windows the toolchain file names the same compilers).
cmake_build() {
    name=$1 source=$2
    shift 2
    if [ "$target" = win64 ]; then
        set -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUORVEL_STATIC_DEPS="$prefix" "$@"
    else
        set -- -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@"
    fi
    CC=$cc CXX=$cxx cmake -S "$source" -B "$work/build/$name" -G "Unix Makefiles" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF "$@" >&2
    cmake --build "$work/build/$name" -j "$jobs" >&2
    cmake --install "$work/build/$name" >&2
}

# 2. FreeType: static, without the optional compression, PNG and shaping libraries.
log "FreeType"
cmake_build freetype "$(tree freetype)" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# Debian's Makefiles (stb's in step 3, Dear ImGui's in step 5) put PREFIX
# and their flags into shell commands unquoted, so a path with a space in it
# falls apart there. They get no path of the cache at all: they install into
# a staging folder named relative to their own tree, which is then copied
# into the prefix (the pkg-config files' prefix is set in step 6), and
# include folders reach the compiler through CPATH, which takes folder names
# as they are, separated by colons.
staging=quorvel-staging
install_staged() {
    cp -R "$1/$staging/." "$prefix/"
}
# The pkg-config files' prefix, as pkg-config reads it: with a backslash
# before each space, tab, quote and backslash, at which pkg-config would
# split the flags it prints (CMake's FindPkgConfig reads the escapes). Their
# other paths are made of ${prefix}. Run again on files already settled, it
# changes nothing.
settle_pkg_config_files() {
    tab=$(printf '\t')
    pc_prefix=$(printf '%s\n' "$prefix" | sed "s/[\\\\ \"'$tab]/\\\\&/g")
    for pc in "$prefix"/lib/pkgconfig/*.pc; do
        PC_PREFIX=$pc_prefix awk '/^prefix=/ { print "prefix=" ENVIRON["PC_PREFIX"]; next } { print }' "$pc" >"$pc.new"
        mv "$pc.new" "$pc"
        if [ "$pc_prefix" != "$prefix" ] && grep -q -F "$prefix" "$pc"; then
            die "$pc names the prefix unescaped"
        fi
    done
}
# CPATH with the folders $1 (colon-separated) first.
include_path() {
    printf '%s\n' "$1${CPATH:+:$CPATH}"
}

# 3. stb: libstb.a with the implementations the other libraries take from
#    it, the rectangle packer and TrueType code (Dear ImGui) and the image
#    loader and writer (Debian's SFML 2.6; SFML's own sources compile their
#    own, and the linker then takes none from here), built by Debian's
#    Makefile with Debian's flags (-fwrapv: stb_truetype relies on wrapping
#    arithmetic), and the headers and stb.pc it installs; stb.pc's prefix is
#    set at once, as SFML's build reads it.
log "stb"
stb=$(tree libstb)
make -C "$stb" -j "$jobs" libstb.a install-static install-header \
     OBJS="stb_image.o stb_image_write.o stb_rect_pack_truetype.o" \
     CC="$cc" AR="$ar" CFLAGS="-O2 -Wall -fwrapv $pic_flag" \
     PREFIX="$staging" LIBDIR=lib >&2
install_staged "$stb"
settle_pkg_config_files

# 4. SFML: system, window, graphics (and main, on Windows), static, on the
#    FreeType above, in one way for both forms of its sources.
#    Vulkan's C headers (libvulkan-dev's, with the vk_video folder that
#    vulkan_core.h includes) are copied into the prefix first. Debian's
#    sources take stb's and Vulkan's headers from Debian's packages: stb's
#    through pkg-config (stb.pc, step 3), Vulkan's through
#    find_package(Vulkan), which this project's FindVulkan.cmake answers
#    with the prefix's headers alone: SFML loads the Vulkan library at run
#    time, and no program built on these libraries is to link or import it.
#    The upstream tarball (+dfsg) leaves out the copies of those headers
#    that it names in extlibs/headers and includes <stb_image.h> and
#    <vulkan.h>; the prefix's folders reach the compiler through CPATH
#    (above) for those, set for this build only. Each form leaves the
#    other's way unused.
log "Vulkan's headers"
[ -f /usr/include/vulkan/vulkan.h ] || die "Vulkan's headers are missing (libvulkan-dev; run scripts/install-deps.sh)"
mkdir -p "$prefix/include/vulkan"
cp /usr/include/vulkan/*.h "$prefix/include/vulkan/"
cp -R /usr/include/vk_video "$prefix/include/"
log "SFML"
(
    CPATH=$(include_path "$prefix/include/stb:$prefix/include/vulkan:$prefix/include")
    export CPATH
    cmake_build sfml "$(tree libsfml)" \
        -DCMAKE_MODULE_PATH="$sfml_static" \
        -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_AUDIO=OFF -DSFML_BUILD_NETWORK=OFF \
        -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF
)
# SFML's package names the Windows GL library "OpenGL32"; MinGW's file is
# libopengl32.a, and file names are case-sensitive here.
dependencies="$prefix/lib/cmake/SFML/SFMLConfigDependencies.cmake"
[ -f "$dependencies" ] || die "$dependencies is missing"
if [ "$target" = win64 ]; then
    sed -i 's/OpenGL32/opengl32/g' "$dependencies"
    ! grep -q 'OpenGL32' "$dependencies" || die "OpenGL32 still named in $dependencies"
fi
# The link targets that Debian's sources add to SFML's static libraries.
{
    echo
    cat "$sfml_static/link-targets.cmake"
} >>"$dependencies"

# 5. Dear ImGui's core through Debian's Makefile: its defines take stb_truetype
#    and stb_rect_pack from <stb/...> and leave their implementations to libstb.
#    No backend is built: the launcher draws through its own bridge.
log "Dear ImGui"
imgui=$(tree imgui)
imgui_version=$(source_version libimgui-dev | sed 's/+.*//; s/-.*//')
objects="imgui.o imgui_demo.o imgui_draw.o imgui_tables.o imgui_widgets.o misc/cpp/imgui_stdlib.o"
CPATH=$(include_path "$prefix/include") CXXFLAGS="-O2 $pic_flag" \
    make -C "$imgui" -j "$jobs" libimgui.a install-static install-header \
         OBJS="$objects" CXX="$cxx" AR="$ar" PKG_CONFIG=true \
         PREFIX="$staging" LIBDIR=lib VERSION="$imgui_version" >&2
install_staged "$imgui"

# 6. The pkg-config files of every library (SFML's and FreeType's, written by
#    CMake, too) with the prefix as pkg-config reads it.
settle_pkg_config_files

# 7. What the prefix was built from, then the stamp that marks it finished.
{
    printf '%s\n' "$material"
    [ ! -f "$work/unpatched.txt" ] || cat "$work/unpatched.txt"
} >"$prefix/quorvel-deps.txt"
touch "$prefix/$stamp_name"
log "done"
echo "$prefix"
