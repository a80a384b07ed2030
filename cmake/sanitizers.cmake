# AddressSanitizer and UndefinedBehaviorSanitizer for every target that links
# quorvel_options (QUORVEL_SANITIZE), and what their leak check needs of the
# system's OpenGL driver.
#
# Mesa's software driver (swrast_dri.so, and on newer Mesa the libgallium it
# brings) keeps a few one-time allocations referenced from its own static
# data. SFML closes its display connection at exit, Mesa then unloads the
# driver, and LeakSanitizer, which looks after that, finds the blocks
# unreferenced and cannot name their library: the driver is gone from the
# address space. Whether such a block exists at all depends on the processor
# the driver finds. So every executable of a sanitizer build, the program as
# well as each test, opens the driver once at start and marks it never to be
# unloaded (keep_gl_driver_loaded.cpp): its blocks stay referenced, and a
# leak inside a system library that is still loaded is attributed to it and
# suppressed by name in tests/lsan.supp. Our own frames are never hidden.
if(NOT QUORVEL_SANITIZE)
    return()
endif()

if(MSVC)
    target_compile_options(quorvel_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:/fsanitize=address>)
    return()
endif()
set(sanitize_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
target_compile_options(quorvel_options INTERFACE "$<$<COMPILE_LANGUAGE:CXX>:${sanitize_flags}>")
target_link_options(quorvel_options INTERFACE ${sanitize_flags})

if(WIN32)
    return()
endif()
find_file(QUORVEL_GL_DRIVER swrast_dri.so
          PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri /usr/lib64/dri
          NO_DEFAULT_PATH
          DOC "Mesa's software OpenGL driver, kept loaded in sanitizer builds")
if(NOT QUORVEL_GL_DRIVER)
    message(WARNING "Mesa's swrast_dri.so was not found: the leak check may report the driver's "
                    "one-time blocks as leaks of an unknown module")
    return()
endif()
# An interface source is compiled into each target that links the options;
# only executables get it, so every program of the build carries it without
# naming it.
set(keeper ${CMAKE_BINARY_DIR}/keep_gl_driver_loaded.cpp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/keep_gl_driver_loaded.cpp.in ${keeper} @ONLY)
target_sources(quorvel_options INTERFACE "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${keeper}>")
target_link_libraries(quorvel_options INTERFACE ${CMAKE_DL_LIBS})
