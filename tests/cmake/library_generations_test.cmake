# The choice of cmake/library-generations.cmake, checked release by release:
# each case runs the choice in a cmake -P process of its own (this script,
# with QUORVEL_LIBRARY and QUORVEL_VERSION set), since a stop ends the
# process, and checks its folder, its workarounds, its notice and its stop.
#
#   cmake -P tests/cmake/library_generations_test.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(source_dir "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

# One choice, when called for a case: the folder, on a line of its own.
if(DEFINED QUORVEL_LIBRARY)
    include(${source_dir}/cmake/library-generations.cmake)
    quorvel_library_generation("${QUORVEL_LIBRARY}" "${QUORVEL_VERSION}" folder workarounds)
    message(STATUS "folder=${folder}")
    message(STATUS "workarounds=${workarounds}")
    return()
endif()

# library | release | folder ("stop" for none), with the workarounds after a
# "+" | what the notice or stop says ("-" for no notice at all); the message
# is matched with its line breaks made spaces.
set(cases
    # Known series, the tested release: its folder and no notice.
    "Dear ImGui|1.86|imgui_1_86|-"
    "Dear ImGui|1.90.1|imgui_1_90|-"
    "Dear ImGui|1.92.2b|imgui_1_92|-"
    "SFML|2.5.1|sfml2+x11_window_creation_hook|-"
    "SFML|2.6.2|sfml2|-"
    "SFML|3.1.0|sfml3|-"
    # Another point release of a known series: its folder and a notice.
    "Dear ImGui|1.92.3|imgui_1_92|Dear ImGui 1.92.3: built with the files of 1.92 (imgui_1_92), tested with 1.92.2b"
    "Dear ImGui|1.90.9|imgui_1_90|Dear ImGui 1.90.9: built with the files of 1.90 (imgui_1_90), tested with 1.90.1"
    "SFML|3.1.1|sfml3|SFML 3.1.1: built with the files of 3.1 (sfml3), tested with 3.1.0"
    "SFML|2.6.0|sfml2|SFML 2.6.0: built with the files of 2.6 (sfml2), tested with 2.6.2"
    "SFML|2.5.0|sfml2+x11_window_creation_hook|SFML 2.5.0: built with the files of 2.5 (sfml2), tested with 2.5.1"
    # An unknown series: a stop that names the table and the folders.
    "Dear ImGui|1.93.0|stop|the 1.93 series has no generation files (known: 1.86.x, 1.90.x, 1.92.x). Add a row for 1.93 to cmake/library-generations.cmake, naming an existing folder whose files build with it or a new one (src/imgui_sfml/imgui_1_93/ and tests/support/imgui_1_93/)"
    "Dear ImGui|1.91.9b|stop|Add a row for 1.91 to cmake/library-generations.cmake"
    "Dear ImGui|1.9|stop|the 1.9 series has no generation files"
    "SFML|3.0.2|stop|SFML 3.0.2: the 3.0 series has no generation files (known: 2.5.x, 2.6.x, 3.1.x). Add a row for 3.0 to cmake/library-generations.cmake, naming an existing folder whose files build with it or a new one (src/sfml_layer/sfml3/ and tests/support/sfml3/)"
    "SFML|4.0|stop|Add a row for 4.0 to cmake/library-generations.cmake, naming an existing folder whose files build with it or a new one (src/sfml_layer/sfml4/ and tests/support/sfml4/)"
    "SFML|2.4.2|stop|Add a row for 2.4 to cmake/library-generations.cmake"
    # No version at all, and a library without generations.
    "SFML||stop|SFML : not a version number of the form major.minor[.patch]"
    "Dear ImGui|v1.92|stop|not a version number"
    "SDL|3.2.0|stop|no generations of a library named 'SDL'")

set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 library)
    list(GET fields 1 version)
    list(GET fields 2 expected_folder)
    set(expected_workarounds "")
    if(expected_folder MATCHES "^([^+]*)\\+(.*)$")
        set(expected_folder "${CMAKE_MATCH_1}")
        set(expected_workarounds "${CMAKE_MATCH_2}")
    endif()
    list(GET fields 3 expected_text)

    execute_process(
        COMMAND ${CMAKE_COMMAND} "-DQUORVEL_LIBRARY=${library}" "-DQUORVEL_VERSION=${version}"
                -P ${CMAKE_CURRENT_LIST_FILE}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors)
    string(REGEX REPLACE "[ \t\r\n]+" " " said "${errors}")

    # The folder chosen, or the stop.
    set(problems "")
    if(expected_folder STREQUAL "stop")
        if(result EQUAL 0)
            list(APPEND problems "went on where it should stop")
        endif()
    else()
        if(NOT result EQUAL 0)
            list(APPEND problems "stopped where it should choose ${expected_folder}")
        elseif(NOT output MATCHES "folder=${expected_folder}\n")
            list(APPEND problems "chose another folder than ${expected_folder}")
        elseif(NOT output MATCHES "workarounds=${expected_workarounds}\n")
            list(APPEND problems "named other workarounds than '${expected_workarounds}'")
        endif()
    endif()

    # The notice or the stop's message; no notice for a tested release.
    if(expected_text STREQUAL "-")
        if(said MATCHES "built with the files")
            list(APPEND problems "printed a notice for a tested release")
        endif()
    else()
        string(FIND "${said}" "${expected_text}" at)
        if(at EQUAL -1)
            list(APPEND problems "did not say \"${expected_text}\"")
        endif()
    endif()

    if(problems)
        math(EXPR failures "${failures} + 1")
        list(JOIN problems "; " problems)
        message(NOTICE "FAILED ${library} ${version}: ${problems}\n  output: ${output}\n  errors: ${errors}")
    else()
        message(STATUS "ok ${library} ${version}")
    endif()
endforeach()

list(LENGTH cases count)
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of ${count} release choices went wrong")
endif()
message(STATUS "all ${count} release choices as expected")
