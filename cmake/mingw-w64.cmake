# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (x86_64-w64-mingw32).
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DQUORVEL_STATIC_DEPS=<prefix printed by scripts/build-static-deps.sh win64>
#
# QUORVEL_STATIC_DEPS is the folder that holds the static Windows builds of
# SFML, FreeType, Dear ImGui and stb (headers, libraries, CMake packages and
# pkg-config files); it may also come from the environment variable of the
# same name. Libraries, headers and packages are searched there and in the
# MinGW-w64 runtime only, never in the Linux system folders, and pkg-config
# reads only its .pc files, so imgui is found by the same pkg_check_modules
# call as on Linux.
#
# The POSIX thread model of the compilers gives the full C++ thread library;
# -static links libgcc, libstdc++ and winpthread into the program, so it
# imports only DLLs that Windows ships.
#
# Running the cross-built programs (tests) needs an emulator: pass
# -DCMAKE_CROSSCOMPILING_EMULATOR=<runner> when configuring; nothing here
# sets one.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVEL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVEL_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${QUORVEL_MINGW_TRIPLET}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${QUORVEL_MINGW_TRIPLET}-ranlib CACHE FILEPATH "Archive indexer")
set(CMAKE_STRIP ${QUORVEL_MINGW_TRIPLET}-strip CACHE FILEPATH "Symbol stripper")

# The dependency prefix, from the command line or the environment. The
# variable is handed on to CMake's own test projects (try_compile).
if(NOT QUORVEL_STATIC_DEPS AND DEFINED ENV{QUORVEL_STATIC_DEPS})
    set(QUORVEL_STATIC_DEPS "$ENV{QUORVEL_STATIC_DEPS}")
endif()
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORVEL_STATIC_DEPS)

# Search only the Windows folders for libraries, headers and packages; build
# tools (pkg-config, the compilers) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEL_MINGW_TRIPLET} ${QUORVEL_STATIC_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the Windows .pc files only (none when no prefix is given).
set(ENV{PKG_CONFIG_LIBDIR} "${QUORVEL_STATIC_DEPS}/lib/pkgconfig:${QUORVEL_STATIC_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Static C and C++ runtimes (and winpthread) in every program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
