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

# lump_tests(NAME target SOURCES ... [DEPS ...])
# One GoogleTest executable per folder, every test registered with CTest.
# Tests run with the repository root as working directory so they can read
# assets/ and fixtures. TIMEOUT (seconds) replaces ctest's --timeout for the
# folder's tests.
function(lump_tests)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT LUMP_BUILD_TESTS)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE LUMP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  set(properties)
  if(ARG_TIMEOUT)
    set(properties PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       ${properties})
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
