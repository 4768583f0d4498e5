# The web build: the library, the game and the studio compiled to
# WebAssembly with emscripten, the platform's window backend replaced by the
# browser backend of platform/web, and static pages around them.
#   emcmake cmake -S . -B build/web -G Ninja && cmake --build build/web --target web_pages
# (scripts/web.sh does this). The pages land in the build folder's root.

set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
# Exceptions end the programs' loops (a quit request unwinds to main).
add_compile_options(-fexceptions)

file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS
  platform/*.cpp platform/headless/*.cpp platform/web/*.cpp)
add_library(platform STATIC ${PLATFORM_SOURCES})
target_include_directories(platform PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

file(GLOB LUMINAR_SOURCES CONFIGURE_DEPENDS
  core/*.cpp devices/*.cpp imagefile/*.cpp shapes/*.cpp tools/*.cpp)
add_library(luminar STATIC ${LUMINAR_SOURCES})
target_include_directories(luminar PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(luminar PUBLIC platform)

# The version header and the umbrella header under luminar/, as in the
# native build, so that programs include <luminar/luminar.h>.
set(LUMINAR_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/packaging/luminar_version.h.in
  ${LUMINAR_GENERATED_INCLUDE}/luminar/luminar_version.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/luminar.h
  ${LUMINAR_GENERATED_INCLUDE}/luminar/luminar.h COPYONLY)
target_include_directories(platform PUBLIC ${LUMINAR_GENERATED_INCLUDE})

add_subdirectory(game)
add_subdirectory(studio)

# Blocking loops run through ASYNCIFY: every wait and every refresh gives
# the browser its turn. The JavaScript half of the backend comes in as a
# library; IDBFS keeps the studio's files in the browser's storage.
set(WEB_LINK_OPTIONS
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432 -sEXIT_RUNTIME=1 -sINVOKE_RUN=0
  -sMODULARIZE=0 -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','ccall']"
  --js-library ${WEB_DIR}/luminar_web.lib.js)

function(luminar_web_page target name main)
  add_executable(${target} ${main})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_options(${target} PRIVATE ${WEB_LINK_OPTIONS} ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/luminar_web.lib.js)
endfunction()

luminar_web_page(kestrevance_web kestrevance ${CMAKE_CURRENT_SOURCE_DIR}/game/main.cpp
  --preload-file ${CMAKE_CURRENT_SOURCE_DIR}/game/kestrvnc.pcx@/kestrvnc.pcx)
target_link_libraries(kestrevance_web PRIVATE kestrevance_game)
set_property(TARGET kestrevance_web APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/game/kestrvnc.pcx)
luminar_web_page(studio_web luminar-studio ${CMAKE_CURRENT_SOURCE_DIR}/studio/main.cpp)
target_link_libraries(studio_web PRIVATE studio_lib)

# Examples: every examples/NAME/NAME.cpp (a program on the library) becomes
# the page example-NAME.html, listed on the index page.
set(WEB_EXAMPLE_PAGES)
set(WEB_EXAMPLE_ITEMS "")
file(GLOB WEB_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/examples/*/*.cpp)
foreach(src ${WEB_EXAMPLES})
  get_filename_component(WEB_EXAMPLE ${src} NAME_WE)
  set(WEB_PROGRAM example-${WEB_EXAMPLE})
  luminar_web_page(web_${WEB_PROGRAM} ${WEB_PROGRAM} ${src})
  target_link_libraries(web_${WEB_PROGRAM} PRIVATE luminar)
  # A program that shows the files named on its command line gets a
  # picture to show: the game's sprite sheet, bundled with the page.
  set(WEB_EXAMPLE_ARGS "")
  if(WEB_EXAMPLE STREQUAL "pcxview")
    target_link_options(web_${WEB_PROGRAM} PRIVATE
      --preload-file ${CMAKE_CURRENT_SOURCE_DIR}/game/kestrvnc.pcx@/kestrvnc.pcx)
    set_property(TARGET web_${WEB_PROGRAM} APPEND PROPERTY LINK_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/game/kestrvnc.pcx)
    set(WEB_EXAMPLE_ARGS "'/kestrvnc.pcx'")
  endif()
  configure_file(${WEB_DIR}/example.html.in ${CMAKE_BINARY_DIR}/${WEB_PROGRAM}.html @ONLY)
  list(APPEND WEB_EXAMPLE_PAGES web_${WEB_PROGRAM})
  string(APPEND WEB_EXAMPLE_ITEMS
    "  <li><a href=\"${WEB_PROGRAM}.html\">${WEB_EXAMPLE}</a>: an example program.</li>\n")
endforeach()
configure_file(${WEB_DIR}/index.html.in ${CMAKE_BINARY_DIR}/index.html @ONLY)

# The pages and the script they share, copied next to the programs.
file(GLOB WEB_STATIC CONFIGURE_DEPENDS ${WEB_DIR}/site/*)
set(WEB_COPIED)
foreach(f ${WEB_STATIC})
  get_filename_component(n ${f} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${n}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${CMAKE_BINARY_DIR}/${n}
    DEPENDS ${f} VERBATIM)
  list(APPEND WEB_COPIED ${CMAKE_BINARY_DIR}/${n})
endforeach()
add_custom_target(web_pages ALL DEPENDS ${WEB_COPIED} kestrevance_web studio_web
  ${WEB_EXAMPLE_PAGES})
