# Shared compile settings and small helpers for the per-folder CMakeLists.

set(KELVRA_WARNINGS -Wall -Wextra -Wpedantic)
if(KELVRA_WERROR)
  list(APPEND KELVRA_WARNINGS -Werror)
endif()

if(KELVRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A section for each function: the program's link drops the unused ones and gathers the
# start-up code (src/startup_code.ld).
if(NOT KELVRA_SANITIZE AND NOT KELVRA_FUZZ)
  add_compile_options(-ffunction-sections)
endif()

# kelvra_program_link(<target>): links <target> as the program is linked (the link options,
# sources and script set up in src/CMakeLists.txt), so that a copy of the program measures
# as the program does.
function(kelvra_program_link target)
  get_property(options GLOBAL PROPERTY KELVRA_PROGRAM_LINK_OPTIONS)
  get_property(sources GLOBAL PROPERTY KELVRA_PROGRAM_SOURCES)
  get_property(depends GLOBAL PROPERTY KELVRA_PROGRAM_LINK_DEPENDS)
  target_sources(${target} PRIVATE ${sources})
  target_link_options(${target} PRIVATE ${options})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${depends})
endfunction()

# libFuzzer is guided by coverage: the libraries under test are instrumented too.
if(KELVRA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

option(KELVRA_UNITY "Build tests and header-heavy libraries in unity batches" ON)
set(KELVRA_UNITY_BATCH 8)

# Every target above libs/ sees the tree from libs/ and src/: #include "values/uuid.hpp",
# "core/failure.hpp". A libs/ target sees libs/ only, so a hub header there fails to compile.
set(KELVRA_LIBS_ROOT ${PROJECT_SOURCE_DIR}/libs)
set(KELVRA_INCLUDE_ROOTS ${KELVRA_LIBS_ROOT} ${PROJECT_SOURCE_DIR}/src)

# kelvra_unity(<target>): its sources compile in batches of KELVRA_UNITY_BATCH (file-local
# helpers then share a unit: give them distinct names).
function(kelvra_unity target)
  if(KELVRA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KELVRA_UNITY_BATCH})
  endif()
endfunction()

# kelvra_test_code(<target>): test code needs no full optimisation or debug information;
# the product keeps the build type's flags. -Og compiles a quarter faster than -O1 and still
# gives the slow paths of the stand-in hub some optimisation.
function(kelvra_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og -g1>)
endfunction()

# Most of what a test unit parses is gtest, gmock, nlohmann/json.hpp and the standard library:
# one precompiled header serves every test program, so they all keep identical flags (CMake adds
# -Winvalid-pch: a mismatch is a warning, and so an error under KELVRA_WERROR). The program's
# libraries get none: at -O2, GCC 12 then reports the standard library's own -Warray-bounds
# false alarms as if they were ours.
option(KELVRA_PCH "Precompile the headers every test program includes" ON)
# ccache reuses a unit built on a precompiled header only when told to trust the header.
if(KELVRA_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER
    ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
set(KELVRA_TEST_PCH_HEADERS
  <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp>
  <algorithm> <chrono> <filesystem> <fstream> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <thread> <variant> <vector>)

# kelvra_test_flags(<target>): what every test program compiles with, the shared header's
# owner included.
function(kelvra_test_flags target)
  target_include_directories(${target} PRIVATE ${KELVRA_INCLUDE_ROOTS} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${target} PRIVATE ${KELVRA_WARNINGS})
  kelvra_test_code(${target})
  target_compile_definitions(${target} PRIVATE
    KELVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KELVRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(KELVRA_PCH)
    if(target STREQUAL "kelvra_test_pch")
      target_precompile_headers(${target} PRIVATE ${KELVRA_TEST_PCH_HEADERS})
    else()
      target_precompile_headers(${target} REUSE_FROM kelvra_test_pch)
    endif()
  endif()
endfunction()

# kelvra_test_pch(): the owner of the test programs' precompiled header, an empty unit.
function(kelvra_test_pch)
  if(NOT KELVRA_PCH)
    return()
  endif()
  set(anchor ${PROJECT_BINARY_DIR}/kelvra_test_pch.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "// The test programs' precompiled header is built here.\n")
  add_library(kelvra_test_pch OBJECT ${anchor})
  target_link_libraries(kelvra_test_pch PRIVATE GTest::gtest GTest::gmock nlohmann_json::nlohmann_json)
  kelvra_test_flags(kelvra_test_pch)
endfunction()

# kelvra_library(<target> SOURCES ... [DEPS ...] [UNITY])
# A static library of the program; the kelvra executable links every one of them. Sources are
# listed one by one; a library under libs/ sees only libs/ headers.
function(kelvra_library target)
  cmake_parse_arguments(ARG "UNITY" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "kelvra_library(${target}): no SOURCES")
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  cmake_path(IS_PREFIX KELVRA_LIBS_ROOT ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE in_libs)
  if(in_libs)
    target_include_directories(${target} PUBLIC ${KELVRA_LIBS_ROOT})
  else()
    target_include_directories(${target} PUBLIC ${KELVRA_INCLUDE_ROOTS})
  endif()
  target_compile_options(${target} PRIVATE ${KELVRA_WARNINGS})
  if(ARG_UNITY)
    kelvra_unity(${target})
  endif()
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY KELVRA_LIBRARIES ${target})
endfunction()

# kelvra_test(<target> SOURCES ... [DEPS ...] [RUNS_KELVRA])
# One GoogleTest program, built in unity batches with the cheaper test flags; its tests are
# listed by ctest when ctest runs. Only a program that runs the kelvra binary (RUNS_KELVRA,
# or linking the harness kelvra_test_support or kelvra_app) waits for its link and gets
# KELVRA_BIN.
function(kelvra_test target)
  cmake_parse_arguments(ARG "RUNS_KELVRA" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  kelvra_test_flags(${target})
  kelvra_unity(${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main
    nlohmann_json::nlohmann_json)
  include(GoogleTest)
  if(kelvra_test_support IN_LIST ARG_DEPS OR kelvra_app IN_LIST ARG_DEPS)
    set(ARG_RUNS_KELVRA ON)
  endif()
  if(ARG_RUNS_KELVRA AND TARGET kelvra)
    # Integration tests run the real binary; building such a test builds the binary too.
    add_dependencies(${target} kelvra)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "KELVRA_BIN=$<TARGET_FILE:kelvra>")
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# kelvra_add_folder(<folder>): a folder of the tree takes part; one without a CMakeLists.txt
# is a mistake in the list, not a folder to skip.
function(kelvra_add_folder folder)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    message(FATAL_ERROR "listed folder ${CMAKE_CURRENT_SOURCE_DIR}/${folder} has no CMakeLists.txt")
  endif()
  add_subdirectory(${folder})
endfunction()

# kelvra_layer_check(): every build checks the layer rules of cmake/CheckLayers.cmake first.
function(kelvra_layer_check)
  add_custom_target(kelvra_layer_check ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the layer rules"
    VERBATIM)
endfunction()
