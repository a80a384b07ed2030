# Building the Linux program on the static libraries of
# `scripts/build-static-deps.sh linux`, for the archive that runs on any
# current Debian (make package):
#
#   cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release \
#         -DQUORVEL_STATIC_DEPS=<prefix printed by scripts/build-static-deps.sh linux>
#
# QUORVEL_STATIC_DEPS is the folder that holds the static, position-
# independent builds of SFML, FreeType, Dear ImGui and stb made from
# Debian's source packages. SFML's CMake package is taken from there only,
# with its static libraries; pkg-config reads only the prefix's .pc files, so
# imgui (and stb, which it names) is found by the same pkg_check_modules call
# as with Debian's packages, and Debian's imgui.pc and shared libraries are
# never picked up. The system's folders are still searched for what may come
# from the machine: X11 and its extensions, OpenGL, udev, and the C and C++
# runtimes.
#
# Included by CMakeLists.txt when QUORVEL_STATIC_DEPS is set and the build is
# not cross-compiled (cmake/mingw-w64.cmake does the same for Windows).
include_guard(GLOBAL)

# The prefix must be a finished one: SFML's package is where the script puts it.
set(quorvel_static_sfml "${QUORVEL_STATIC_DEPS}/lib/cmake/SFML")
if(NOT EXISTS "${quorvel_static_sfml}/SFMLConfig.cmake")
    message(FATAL_ERROR "QUORVEL_STATIC_DEPS=${QUORVEL_STATIC_DEPS} holds no SFML package "
                        "(${quorvel_static_sfml}); make it with scripts/build-static-deps.sh linux")
endif()

# The prefix before the system's folders for every find_* call (SFML's
# dependency lookups find the prefix's static FreeType first), and SFML's
# package from the prefix, whatever an earlier configure had found.
list(PREPEND CMAKE_PREFIX_PATH "${QUORVEL_STATIC_DEPS}")
set(SFML_DIR "${quorvel_static_sfml}" CACHE PATH "SFML's CMake package" FORCE)
set(SFML_STATIC_LIBRARIES TRUE)

# pkg-config sees the prefix's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} "${QUORVEL_STATIC_DEPS}/lib/pkgconfig:${QUORVEL_STATIC_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# SFML 2's static package looks for the GL library by the names "OpenGL",
# then "GL", and would take GLVND's libOpenGL, which has no GLX functions
# (SFML's window module calls them). The library of both, libGL, is named
# first, as Debian's shared SFML links it.
find_library(QUORVEL_GL_LIBRARY NAMES GL REQUIRED)
set(OpenGL_LIB "${QUORVEL_GL_LIBRARY}" CACHE FILEPATH "The GL library SFML's window module links" FORCE)
mark_as_advanced(QUORVEL_GL_LIBRARY OpenGL_LIB)
