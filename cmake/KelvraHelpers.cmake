# Shared compile settings and small helpers for the per-folder CMakeLists.

set(KELVRA_WARNINGS -Wall -Wextra -Wpedantic)
if(KELVRA_WERROR)
  list(APPEND KELVRA_WARNINGS -Werror)
endif()

if(KELVRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer is guided by coverage: the libraries under test are instrumented too.
if(KELVRA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Every target sees the tree from libs/ and src/: #include "values/uuid.hpp", "core/failure.hpp".
set(KELVRA_INCLUDE_ROOTS ${PROJECT_SOURCE_DIR}/libs ${PROJECT_SOURCE_DIR}/src)

# kelvra_library(<target> SOURCES ... [DEPS ...])
# A static library of the program; the kelvra executable links every one of them.
function(kelvra_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${KELVRA_INCLUDE_ROOTS})
  target_compile_options(${target} PRIVATE ${KELVRA_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY KELVRA_LIBRARIES ${target})
endfunction()

# kelvra_test(<target> SOURCES ... [DEPS ...])
# One GoogleTest program; its tests are listed by ctest when ctest runs.
function(kelvra_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${KELVRA_INCLUDE_ROOTS} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${target} PRIVATE ${KELVRA_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    KELVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KELVRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  if(TARGET kelvra)
    # Integration tests run the real binary; building a test builds the binary too.
    add_dependencies(${target} kelvra)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "KELVRA_BIN=$<TARGET_FILE:kelvra>")
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
