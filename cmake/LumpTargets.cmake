# Helpers that keep each folder's CMakeLists.txt down to its sources, tests
# and dependencies.

# lump_library(NAME target SOURCES ... [DEPS ...])
# A static library rooted at the repository top, so includes read
# "platform/core/world.h".
function(lump_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# lump_tests(NAME target SOURCES ... [DEPS ...] [LABEL label] [TIMEOUT s])
# One GoogleTest executable per folder, every test registered with CTest.
# Tests run with the repository root as working directory so they can read
# assets/ and fixtures. TIMEOUT (seconds) replaces ctest's --timeout for the
# folder's tests. LABEL gives all of them a CTest label (see lump_test_labels).
function(lump_tests)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT;LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT LUMP_BUILD_TESTS)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE LUMP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  set(properties)
  if(ARG_TIMEOUT)
    list(APPEND properties TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_LABEL)
    list(APPEND properties LABELS ${ARG_LABEL})
  endif()
  if(properties)
    list(PREPEND properties PROPERTIES)
  endif()
  set_property(TARGET ${ARG_NAME} PROPERTY LUMP_TEST_LABEL "${ARG_LABEL}")
  gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       ${properties})
endfunction()

# lump_test_labels(TARGET target LABELS label... TESTS Suite.Name...)
# CTest labels for single tests of a lump_tests executable, on top of its
# LABEL: `slow` (left out by scripts/test --quick), `display` (draws through
# a GL context or a window), `web` (the browser build's own code). The tests
# are only known once the executable has listed them, so the labels are set
# when CTest reads its test list; a name not (yet) listed is passed over.
function(lump_test_labels)
  cmake_parse_arguments(ARG "" "TARGET" "LABELS;TESTS" ${ARGN})
  if(NOT TARGET ${ARG_TARGET})
    return()
  endif()
  get_property(label TARGET ${ARG_TARGET} PROPERTY LUMP_TEST_LABEL)
  set(labels ${label} ${ARG_LABELS})
  string(JOIN "_" tag ${ARG_LABELS})
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_${tag}_labels.cmake)
  file(WRITE ${file}
    "set(labelled ${ARG_TESTS})\n"
    "foreach(test IN LISTS ${ARG_TARGET}_TESTS)\n"
    "  list(FIND labelled \"\${test}\" at)\n"
    "  if(NOT at EQUAL -1)\n"
    "    set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\")\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()

# lump_bench(NAME bench_area SOURCES ... [DEPS ...])
function(lump_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT LUMP_BUILD_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
