# Debian packages, one per install component (cpack -G DEB):
#   libluminar-dev   the library, headers, CMake package, pkg-config file, examples
#   kestrevance      the game
#   luminar-studio   the studio
set(CPACK_PACKAGE_NAME luminar)
set(CPACK_PACKAGE_VENDOR "Kestrevance")
set(CPACK_PACKAGE_CONTACT "Kestrevance developers <kestrevance@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description: its summary line, then the long text.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL dev game studio)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The programs' run-time libraries (SDL2 and the C++ run-time) are found
# by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libluminar-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libsdl2-dev, pkg-config")
set(CPACK_DEBIAN_DEV_DESCRIPTION "LUMINAR graphics library: development files
A 320 x 200 x 256-colour graphics library with write modes, image blocks, \
fonts, shapes and fills, PCX files and interactive tools, on a platform layer \
with an SDL2 window and a headless backend. Libraries, headers, the CMake \
package (find_package(LUMINAR)), the pkg-config file and example programs.")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME kestrevance)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_DESCRIPTION "Mouse-driven missile-defence game in 320 x 200 x 256 colours
Enemy missiles fall on a row of buildings; launch interceptors with the \
mouse buttons, steer them with the crosshair and detonate them.")

set(CPACK_DEBIAN_STUDIO_PACKAGE_NAME luminar-studio)
set(CPACK_DEBIAN_STUDIO_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_STUDIO_DESCRIPTION "Paint, sprite and layout studio on the LUMINAR library
Shapes, fills, gradients, flood fill, spray, text, block editing and a \
layout designer on a 320 x 200 x 256-colour canvas; saves PCX files.")

include(CPack)
