# Links the Linux builds with LLVM's lld when it is installed. With every
# compile served by ccache, linking is what is left of a build, and lld takes
# about a fifth off a whole build of the test suite (22 s against 27 s here).
# The MinGW build keeps its own linker.
include(CheckLinkerFlag)
option(QUORVEL_LLD "Link with lld when it is installed (Linux builds)" ON)
if(NOT QUORVEL_LLD OR CMAKE_CROSSCOMPILING)
    return()
endif()
check_linker_flag(CXX -fuse-ld=lld QUORVEL_HAVE_LLD)
if(QUORVEL_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()
