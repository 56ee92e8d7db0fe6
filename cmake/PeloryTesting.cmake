include(GoogleTest)

option(PELORY_GUI_TESTS "Build and run the GUI tests" ON)
option(PELORY_TEST_CASES "Register every test case with CTest as a test of its own" OFF)

# The tests that need a real display run on an Xvfb of their own through
# tests/support/xvfb-run-own (empty when Xvfb is not installed).
find_program(PELORY_XVFB Xvfb)
set(XVFB_RUN "")
if(PELORY_XVFB)
  set(XVFB_RUN ${CMAKE_SOURCE_DIR}/tests/support/xvfb-run-own)
endif()

# The longest test programs with about the seconds each takes under the
# sanitizers on two busy cores (ctest -j 2 pinned to two cores beside two busy
# loops, as scripts/stress-suite runs it). CTest starts them first when it has
# no timings of its own (a fresh build, as CI's), so that none of them is
# begun last and runs alone; and each may take six times its cost before its
# time limit stops it (never less than the limit it is given), so that a
# machine busier still fails none by its load.
set(PELORY_TEST_COSTS
  categories_shell_tests=310 categories_shell_refusals_x11=180 categories_shell_refusals_closed_x11=140
  categories_shell_gui_tests=205
  categories_shell_keyboard_openbox=120 plprint_gui_tests=130 categories_shell_keyboard_x11=90
  plglobal_interchange_tests=80 investments_form_gui_tests=55 print_definition_generator_tests=50
  miscellaneous_form_gui_tests=45 form_layout_gui_tests=55 formkit_gui_tests=40
  assets_form_gui_tests=35 foreign_form_gui_tests=35 plglobal_root_tests=35
  employment_form_gui_tests=30 plglobal_clientdata_tests=30 deductions_form_gui_tests=30
  formkit_grid_dates_x11=30 realestate_form_gui_tests=25 retirement_form_gui_tests=25
  personal_form_gui_tests=20 categories_shell_side_by_side_tests=40
  categories_shell_calculator_x11=60 categories_shell_calculator_openbox=60)

# Gives the test its cost from PELORY_TEST_COSTS, if it has one there, and a
# time limit of six times that cost where its own is shorter.
function(pelory_set_test_cost name)
  foreach(cost IN LISTS PELORY_TEST_COSTS)
    if(cost MATCHES "^${name}=([0-9]+)$")
      math(EXPR limit "${CMAKE_MATCH_1} * 6")
      get_test_property(${name} TIMEOUT given)
      if(given AND given GREATER limit)
        set(limit ${given})
      endif()
      set_tests_properties(${name} PROPERTIES COST ${CMAKE_MATCH_1} TIMEOUT ${limit})
    endif()
  endforeach()
endfunction()

# pelory_add_test(<name> SOURCES ... [LIBS ...] [GUI])
# One GoogleTest executable per folder, run by CTest as one test (one process
# for all its cases: starting a process per case cost the suite sixty times
# more). PELORY_TEST_CASES=ON registers every case on its own instead, for
# "ctest -R <case>"; a single case also runs with <program> --gtest_filter=<case>.
# GUI tests run on the offscreen platform and carry the label "gui" (with
# PELORY_GUI_TESTS off they are left out of the build).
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
  if(PELORY_TEST_CASES)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      # One value per property: a list in ENVIRONMENT would lose all but its first entry.
      PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                 ENVIRONMENT_MODIFICATION "PELORY_BIN_DIR=set:${PELORY_BIN_DIR}"
      TIMEOUT 300)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT 900
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PELORY_BIN_DIR=${PELORY_BIN_DIR}")
    pelory_set_test_cost(${name})
  endif()
endfunction()

# pelory_add_fuzz_target(<name> SOURCES ... [LIBS ...])
# A libFuzzer entry point (LLVMFuzzerTestOneInput) over the libraries' own
# targets. In the fuzz build (PELORY_FUZZERS, clang) it is a fuzzer; in every
# other build it is a test that feeds it each file of its seed corpus,
# tests/fuzz/<area>/corpus/<name>/.
function(pelory_add_fuzz_target name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(PELORY_FUZZERS)
    add_executable(${name} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/FuzzSanitizerOptions.cpp)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    if(NOT TARGET fuzzers)
      add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name})
  else()
    add_executable(${name} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/FuzzCorpusMain.cpp)
    add_test(NAME ${name} COMMAND ${name} ${corpus})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
