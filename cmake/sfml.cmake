# SFML, in one of its two generations: SFML 3 where it is installed, else
# SFML 2 from 2.5 on (on Windows static, with its main module; static on
# Linux too when built on QUORVEL_STATIC_DEPS, cmake/static-deps.cmake). The rest of
# the build names the libraries as SFML 3 does, SFML::Graphics,
# SFML::Window, SFML::System and (Windows) SFML::Main; on SFML 2 these
# stand for sfml-graphics and the rest.
#
# Sets, for the rest of the build: SFML_VERSION (as find_package found it),
# QUORVEL_SFML_GENERATION (2 or 3), QUORVEL_SFML_FOLDER, the folder of the
# release's files in src/sfml_layer and tests/support (sfml2, sfml3), and
# QUORVEL_SFML_WORKAROUNDS, what else the release needs
# (x11_window_creation_hook), both as the release series chooses
# (cmake/library-generations.cmake).
#
# SFML 3's version file accepts a request for major 3 only, and SFML 2's
# for major 2 only, so each is asked for by its own major.
include(${CMAKE_CURRENT_LIST_DIR}/library-generations.cmake)

if(WIN32)
    set(SFML_STATIC_LIBRARIES TRUE)
endif()
set(sfml_modules Graphics Window System)
if(WIN32)
    list(APPEND sfml_modules Main)
endif()

find_package(SFML 3 QUIET COMPONENTS ${sfml_modules})
if(SFML_FOUND)
    set(QUORVEL_SFML_GENERATION 3)
else()
    string(TOLOWER "${sfml_modules}" sfml_components)
    find_package(SFML 2.5 QUIET COMPONENTS ${sfml_components})
    if(NOT SFML_FOUND)
        # An SFML of another major (4, say) was seen and turned down: the
        # table says what a build with it needs.
        foreach(considered IN LISTS SFML_CONSIDERED_VERSIONS)
            quorvel_library_generation(SFML "${considered}" considered_folder)
        endforeach()
        # None at all: find_package says what it looked for.
        find_package(SFML 2.5 REQUIRED COMPONENTS ${sfml_components})
    endif()
    set(QUORVEL_SFML_GENERATION 2)
    foreach(module IN LISTS sfml_modules)
        string(TOLOWER ${module} component)
        add_library(SFML::${module} INTERFACE IMPORTED)
        target_link_libraries(SFML::${module} INTERFACE sfml-${component})
    endforeach()
endif()
quorvel_library_generation(SFML "${SFML_VERSION}" QUORVEL_SFML_FOLDER QUORVEL_SFML_WORKAROUNDS)
message(STATUS "SFML ${SFML_VERSION}: the layer of SFML ${QUORVEL_SFML_GENERATION} (${QUORVEL_SFML_FOLDER})")
