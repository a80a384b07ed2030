# Compiles go through ccache when it is installed, so that a fresh clone on
# the same machine (CI, a second checkout) recompiles only what changed. The
# cache lives outside the checkout, beside the Windows dependency cache:
# ${QUORVEL_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-launcher}/ccache.
#
# Paths inside the source folder are hashed relative to it, and the build
# folder's own path is left out, so two clones in different folders share
# their entries; precompiled headers are cached too (the sloppiness ccache
# asks for with GCC's -include of a precompiled header).
option(QUORVEL_CCACHE "Compile through ccache when it is installed" ON)
if(NOT QUORVEL_CCACHE OR CMAKE_CXX_COMPILER_LAUNCHER)
    return()
endif()
find_program(QUORVEL_CCACHE_PROGRAM ccache)
if(NOT QUORVEL_CCACHE_PROGRAM)
    return()
endif()

if(DEFINED ENV{QUORVEL_CACHE_DIR} AND NOT "$ENV{QUORVEL_CACHE_DIR}" STREQUAL "")
    set(quorvel_cache_base "$ENV{QUORVEL_CACHE_DIR}")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(quorvel_cache_base "$ENV{XDG_CACHE_HOME}/quorvel-launcher")
else()
    set(quorvel_cache_base "$ENV{HOME}/.cache/quorvel-launcher")
endif()

set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env
    "CCACHE_DIR=${quorvel_cache_base}/ccache"
    "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
    CCACHE_NOHASHDIR=1
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    CCACHE_MAXSIZE=5G
    ${QUORVEL_CCACHE_PROGRAM})
