# Vulkan for the static SFML that scripts/build-static-deps.sh builds, which
# puts this folder first on SFML's CMAKE_MODULE_PATH: Vulkan's headers only
# (libvulkan-dev's, which the script copies into the prefix), as the target
# Vulkan::Vulkan without a library.
#
# SFML's window module loads the Vulkan library at run time where one is
# installed and calls nothing of it directly, so no program built on these
# libraries should link or import it. Debian's SFML 2.6 sources ask for
# Vulkan with find_package(Vulkan REQUIRED) and link Vulkan::Vulkan; CMake's
# own module would require the loader library (MinGW-w64 has none, and on
# Linux the archive would need libvulkan.so.1). SFML's own sources include
# the headers by themselves and never come here.
#
# Sets Vulkan_FOUND, Vulkan_INCLUDE_DIR, Vulkan_INCLUDE_DIRS and the target
# Vulkan::Vulkan (INTERFACE: the headers' folder, no library).
find_path(Vulkan_INCLUDE_DIR NAMES vulkan/vulkan.h)
mark_as_advanced(Vulkan_INCLUDE_DIR)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Vulkan REQUIRED_VARS Vulkan_INCLUDE_DIR)

if(Vulkan_FOUND)
    set(Vulkan_INCLUDE_DIRS "${Vulkan_INCLUDE_DIR}")
    if(NOT TARGET Vulkan::Vulkan)
        add_library(Vulkan::Vulkan INTERFACE IMPORTED)
        set_target_properties(Vulkan::Vulkan PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${Vulkan_INCLUDE_DIR}")
    endif()
endif()
