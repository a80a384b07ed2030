# SFML, in one of its two generations: SFML 3 where it is installed, else
# SFML 2 from 2.5 on (on Windows static, with its main module). The rest of
# the build names the libraries as SFML 3 does, SFML::Graphics,
# SFML::Window, SFML::System and (Windows) SFML::Main; on SFML 2 these
# stand for sfml-graphics and the rest. QUORVEL_SFML_GENERATION (2 or 3)
# chooses the thin layer's files (src/sfml_layer).
#
# SFML 3's version file accepts a request for major 3 only, and SFML 2's
# for major 2 only, so each is asked for by its own major.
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
    find_package(SFML 2.5 REQUIRED COMPONENTS ${sfml_components})
    set(QUORVEL_SFML_GENERATION 2)
    foreach(module IN LISTS sfml_modules)
        string(TOLOWER ${module} component)
        add_library(SFML::${module} INTERFACE IMPORTED)
        target_link_libraries(SFML::${module} INTERFACE sfml-${component})
    endforeach()
endif()
message(STATUS "SFML ${SFML_VERSION}: the layer of SFML ${QUORVEL_SFML_GENERATION}")
