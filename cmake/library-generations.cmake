# The generations of Dear ImGui and SFML the program is built with: which
# folder of files each release series builds (src/imgui_sfml/imgui_1_xx/ and
# tests/support/imgui_1_xx/, src/sfml_layer/sfmlN/ and tests/support/sfmlN/),
# the release of each series that the tests were run with, and the
# workarounds a series needs beyond its folder:
#   x11_window_creation_hook  SFML 2.5 starts new X11 windows below a screen
#                             more than twice as wide as high and waits there;
#                             the program's own XCreateWindow starts them
#                             where the window placement says
#                             (src/platform/window_placement/x11/).
#
# A release is chosen by its series, the first two numbers of its version:
# any point release of a known series builds with that series' files, and
# one other than the tested release is named in a one-line notice. A
# release of an unknown series stops the configure step with a message that
# says which folder and which row to add.
#
# cmake/sfml.cmake and src/imgui_sfml/CMakeLists.txt call
# quorvel_library_generation(); tests/cmake/library_generations_test.cmake
# checks its choices (ctest -R library_generations).
include_guard(GLOBAL)

# One row per series: library, series, folder, tested release, workarounds
# (comma-separated, "-" for none).
set(QUORVEL_LIBRARY_GENERATIONS
    "Dear ImGui|1.86|imgui_1_86|1.86|-"                   # Debian 12
    "Dear ImGui|1.90|imgui_1_90|1.90.1|-"                 # Debian 13, Ubuntu 24.04
    "Dear ImGui|1.92|imgui_1_92|1.92.2b|-"                # Debian testing
    "SFML|2.5|sfml2|2.5.1|x11_window_creation_hook"       # Debian 12
    "SFML|2.6|sfml2|2.6.2|-"                              # Debian 13
    "SFML|3.1|sfml3|3.1.0|-")                             # Debian testing

# The folders that hold each library's generation files, for the message
# that asks for a new one.
set(QUORVEL_GENERATION_FOLDERS_Dear_ImGui "src/imgui_sfml/<folder>/ and tests/support/<folder>/")
set(QUORVEL_GENERATION_FOLDERS_SFML "src/sfml_layer/<folder>/ and tests/support/<folder>/")

# quorvel_library_generation(<library> <version> <folder-variable>
#                            [<workarounds-variable>])
#
# Sets <folder-variable> to the generation folder of <library> ("Dear ImGui"
# or "SFML") at release <version> (as pkg-config or find_package give it:
# "1.92.2b", "3.1.0"), and <workarounds-variable>, when given, to the list of
# the series' workarounds (empty for none). Prints a notice when <version>
# is not the release the tests were run with; stops with FATAL_ERROR when its
# series has no row.
function(quorvel_library_generation library version folder_variable)
    # The series: the first two numbers of the version.
    if(NOT version MATCHES "^([0-9]+)\\.([0-9]+)")
        message(FATAL_ERROR "${library} ${version}: not a version number of the form major.minor[.patch]")
    endif()
    set(series "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")

    # The row of the library's series, if there is one.
    foreach(row IN LISTS QUORVEL_LIBRARY_GENERATIONS)
        string(REPLACE "|" ";" fields "${row}")
        list(GET fields 0 row_library)
        list(GET fields 1 row_series)
        if(row_library STREQUAL library AND row_series STREQUAL series)
            list(GET fields 2 folder)
            list(GET fields 3 tested)
            list(GET fields 4 workarounds)
            if(NOT version STREQUAL tested)
                message(NOTICE "${library} ${version}: built with the files of ${series} (${folder}), "
                               "tested with ${tested}")
            endif()
            set(${folder_variable} "${folder}" PARENT_SCOPE)
            if(ARGC GREATER 3)
                if(workarounds STREQUAL "-")
                    set(workarounds "")
                endif()
                string(REPLACE "," ";" workarounds "${workarounds}")
                set(${ARGV3} "${workarounds}" PARENT_SCOPE)
            endif()
            return()
        endif()
    endforeach()

    # No row: say what a new series needs.
    string(REPLACE " " "_" library_key "${library}")
    set(folders "${QUORVEL_GENERATION_FOLDERS_${library_key}}")
    if(folders STREQUAL "")
        message(FATAL_ERROR "quorvel_library_generation: no generations of a library named '${library}'")
    endif()
    if(library STREQUAL "Dear ImGui")
        string(REPLACE "." "_" suggested "imgui_${series}")
    else()
        set(suggested "sfml${CMAKE_MATCH_1}")
    endif()
    string(REPLACE "<folder>" "${suggested}" folders "${folders}")
    set(known "")
    foreach(row IN LISTS QUORVEL_LIBRARY_GENERATIONS)
        string(REPLACE "|" ";" fields "${row}")
        list(GET fields 0 row_library)
        if(row_library STREQUAL library)
            list(GET fields 1 row_series)
            list(APPEND known "${row_series}.x")
        endif()
    endforeach()
    list(JOIN known ", " known)
    message(FATAL_ERROR "${library} ${version}: the ${series} series has no generation files (known: ${known}). "
                        "Add a row for ${series} to cmake/library-generations.cmake, naming an existing "
                        "folder whose files build with it or a new one (${folders}), after checking the "
                        "series' changes against the notes in src/imgui_sfml/imgui_generation.h and "
                        "src/sfml_layer/events.h.")
endfunction()
