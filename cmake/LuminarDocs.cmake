# The API reference: cmake --build BUILD --target docs writes
# BUILD/docs/html/index.html from the public headers' comments. Any Doxygen
# warning fails the target. Needs doxygen (graphviz for the include graphs);
# the normal build does not.
find_package(Doxygen QUIET OPTIONAL_COMPONENTS dot)
find_package(Python3 QUIET COMPONENTS Interpreter)
if(DOXYGEN_FOUND AND Python3_Interpreter_FOUND)
  set(LUMINAR_DOCS_OUT ${CMAKE_BINARY_DIR}/docs)
  if(DOXYGEN_DOT_FOUND)
    set(LUMINAR_HAVE_DOT YES)
  else()
    set(LUMINAR_HAVE_DOT NO)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/docs/reference/Doxyfile.in ${LUMINAR_DOCS_OUT}/Doxyfile @ONLY)
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMINAR_DOCS_OUT}
    COMMAND Doxygen::doxygen ${LUMINAR_DOCS_OUT}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Writing the API reference into ${LUMINAR_DOCS_OUT}/html" VERBATIM)
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "docs: doxygen and python3 are needed (bash scripts/deps.sh with LUMINAR_WITH_DOCS=1)"
    COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
endif()
