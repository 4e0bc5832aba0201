# Shared build rules: warnings, and one-call library, test and benchmark targets.

function(pagelume_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  if(PAGELUME_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# pagelume_library(NAME [FLAT] DEPS dep...): a static library of every .cpp below the
# current folder (FLAT: only those directly in it, when a subfolder is a library of
# its own); its headers are included as "<folder relative to src>/X.h".
function(pagelume_library name)
  cmake_parse_arguments(ARG "FLAT" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_FLAT)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${name} PUBLIC
    PAGELUME_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PAGELUME_VERSION="${PROJECT_VERSION}")
  pagelume_warnings(${name})
endfunction()

# pagelume_tests(NAME DEPS dep...): one GoogleTest executable of every .cpp below
# the current folder, registered with CTest test by test.
function(pagelume_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  pagelume_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# pagelume_fuzzer(NAME DEPS dep...): a fuzz target of NAME.cpp (which defines
# LLVMFuzzerTestOneInput). With PAGELUME_FUZZ a libFuzzer program; otherwise a
# test that feeds it every seed of corpus/NAME, so targets and seeds stay sound.
function(pagelume_fuzzer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  pagelume_warnings(${name})
  if(PAGELUME_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/ReplaySeeds.cpp)
    add_test(NAME ${name}.seeds COMMAND ${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY PAGELUME_FUZZERS ${name})
endfunction()

# pagelume_benchmark(NAME SOURCES... DEPS dep...): a Google Benchmark executable.
function(pagelume_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  pagelume_warnings(${name})
endfunction()
