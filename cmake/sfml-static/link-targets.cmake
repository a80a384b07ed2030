# The link targets that the static SFML of scripts/build-static-deps.sh may
# name without its package defining them; the script appends this file to
# the package's SFMLConfigDependencies.cmake in the prefix, so that
# find_package(SFML) finds them beside SFML's own.
#
# Debian's SFML 2.6 sources take Vulkan's headers and stb's image code from
# Debian's packages (its patches unbundle_vulkan and unbundle_stb) and link
# them privately as Vulkan::Vulkan and PkgConfig::stb. A static library
# hands its private links on to every program built on it, by those names:
#   - Vulkan::Vulkan: nothing to link (headers only: SFML loads the Vulkan
#     library at run time, and the script's FindVulkan.cmake, in the
#     launcher's cmake/sfml-static, gave SFML's build no library either);
#   - PkgConfig::stb: the prefix's libstb.a, which holds stb_image and
#     stb_image_write for SFML, as Debian's libstb does.
# SFML's own sources (the upstream tarball) name neither; the targets then
# go unused. A target of that name that the caller already has is kept.
if(SFML_STATIC_LIBRARIES)
    if(NOT TARGET Vulkan::Vulkan)
        add_library(Vulkan::Vulkan INTERFACE IMPORTED)
    endif()
    if(NOT TARGET PkgConfig::stb)
        get_filename_component(quorvel_sfml_prefix_lib "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
        add_library(PkgConfig::stb STATIC IMPORTED)
        set_target_properties(PkgConfig::stb PROPERTIES IMPORTED_LOCATION "${quorvel_sfml_prefix_lib}/libstb.a")
    endif()
endif()
