# Installing LUMINAR: the libraries, the public headers under
# include/luminar/, the CMake package (LUMINAR::luminar, LUMINAR::platform),
# the pkg-config file and the generated version header.
#
# Install components: "dev" (everything a program needs to build against
# the library), "game" and "studio" (the two programs and their data).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(LUMINAR_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/include)

# The version header, and a copy of the umbrella header beside it, so that
# "#include <luminar/luminar.h>" works from the build tree as it does from
# an installed prefix.
configure_file(${PROJECT_SOURCE_DIR}/packaging/luminar_version.h.in
  ${LUMINAR_GENERATED_INCLUDE}/luminar/luminar_version.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/luminar.h
  ${LUMINAR_GENERATED_INCLUDE}/luminar/luminar.h COPYONLY)

# Headers name each other as "core/core.h", "platform/display.h": both
# include/ (for <luminar/luminar.h>) and include/luminar/ are on the path.
foreach(target luminar platform)
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<BUILD_INTERFACE:${LUMINAR_GENERATED_INCLUDE}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/luminar>)
  target_compile_features(${target} PUBLIC cxx_std_20)
endforeach()
target_include_directories(luminar PRIVATE ${LUMINAR_GENERATED_INCLUDE})

# "platform" is too common a name for an installed library file.
set_target_properties(platform PROPERTIES OUTPUT_NAME luminar-platform EXPORT_NAME platform)
set_target_properties(luminar platform PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
add_library(LUMINAR::luminar ALIAS luminar)
add_library(LUMINAR::platform ALIAS platform)

install(TARGETS luminar platform EXPORT LUMINARTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT dev)

# Public headers: every header of the library's folders, and the platform
# headers a program uses (not the backends' own).
set(LUMINAR_INCLUDE_DEST ${CMAKE_INSTALL_INCLUDEDIR}/luminar)
foreach(dir core devices imagefile shapes tools)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${LUMINAR_INCLUDE_DEST}/${dir}
    COMPONENT dev FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/ DESTINATION ${LUMINAR_INCLUDE_DEST}/platform
  COMPONENT dev FILES_MATCHING PATTERN "*.h"
  PATTERN "internal.h" EXCLUDE PATTERN "square_wave.h" EXCLUDE PATTERN "pc_keys.h" EXCLUDE PATTERN "sdl" EXCLUDE PATTERN "headless" EXCLUDE
  PATTERN "web" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/luminar.h
  ${LUMINAR_GENERATED_INCLUDE}/luminar/luminar_version.h
  DESTINATION ${LUMINAR_INCLUDE_DEST} COMPONENT dev)

# The CMake package.
set(LUMINAR_CMAKE_DEST ${CMAKE_INSTALL_LIBDIR}/cmake/LUMINAR)
install(EXPORT LUMINARTargets NAMESPACE LUMINAR:: DESTINATION ${LUMINAR_CMAKE_DEST}
  COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/LUMINARConfig.cmake.in
  ${CMAKE_BINARY_DIR}/packaging/LUMINARConfig.cmake
  INSTALL_DESTINATION ${LUMINAR_CMAKE_DEST})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/packaging/LUMINARConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/packaging/LUMINARConfig.cmake
  ${CMAKE_BINARY_DIR}/packaging/LUMINARConfigVersion.cmake
  DESTINATION ${LUMINAR_CMAKE_DEST} COMPONENT dev)

# pkg-config. A static library needs SDL2 at every link; a shared one
# carries it itself.
if(BUILD_SHARED_LIBS)
  set(LUMINAR_PC_REQUIRES "Requires.private: sdl2")
else()
  set(LUMINAR_PC_REQUIRES "Requires: sdl2")
endif()
# The prefix is found from the file's own place, so the tree can be moved.
file(RELATIVE_PATH LUMINAR_PC_TO_PREFIX
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" LUMINAR_PC_TO_PREFIX "${LUMINAR_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/luminar.pc.in
  ${CMAKE_BINARY_DIR}/packaging/luminar.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/luminar.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)

# The examples' sources, as a starting point for new programs.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libluminar-dev/examples COMPONENT dev
  PATTERN "CMakeLists.txt" PATTERN "*.cpp" PATTERN "*.txt" PATTERN "*.md")

# Installed programs built against a shared library find it in ../lib.
if(BUILD_SHARED_LIBS)
  file(RELATIVE_PATH LUMINAR_BIN_TO_LIB
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set(LUMINAR_PROGRAM_RPATH "$ORIGIN/${LUMINAR_BIN_TO_LIB}")
endif()

# The game: the program, its sprite sheet, a desktop entry and icons.
# The game finds the sheet at DATADIR/kestrevance, seen from BINDIR.
file(RELATIVE_PATH LUMINAR_BIN_TO_DATA
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
target_compile_definitions(kestrevance PRIVATE
  KESTREVANCE_DATA_FROM_BIN="${LUMINAR_BIN_TO_DATA}/kestrevance")
install(TARGETS kestrevance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/game/kestrvnc.pcx
  DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrevance COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kestrevance.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)

if(TARGET luminar-studio)
  install(TARGETS luminar-studio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT studio)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/luminar-studio.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT studio)
endif()
if(LUMINAR_PROGRAM_RPATH)
  set_target_properties(kestrevance PROPERTIES INSTALL_RPATH "${LUMINAR_PROGRAM_RPATH}")
  if(TARGET luminar-studio)
    set_target_properties(luminar-studio PROPERTIES INSTALL_RPATH "${LUMINAR_PROGRAM_RPATH}")
  endif()
endif()
