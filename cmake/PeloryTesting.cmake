include(GoogleTest)

option(PELORY_GUI_TESTS "Build and run the GUI tests" ON)

# pelory_add_test(<name> SOURCES ... [LIBS ...] [GUI])
# One GoogleTest executable per folder. GUI tests run on the offscreen platform
# and carry the label "gui" (the sanitizer run leaves them out and does not
# build them: with PELORY_GUI_TESTS off they are left out of the default build).
function(pelory_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  set(exclude "")
  if(T_GUI AND NOT PELORY_GUI_TESTS)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  add_executable(${name} ${exclude} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(exclude)
    return()
  endif()
  set(labels unit)
  if(T_GUI)
    set(labels gui)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    # One value per property: a list in ENVIRONMENT would lose all but its first entry.
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "PELORY_BIN_DIR=set:${PELORY_BIN_DIR}"
    TIMEOUT 300)
endfunction()
