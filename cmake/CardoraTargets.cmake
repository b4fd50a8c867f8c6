# Shared build settings and the small helpers every folder uses to declare its targets.

set(CARDORA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
# g++ 12 at -O3 reports overlapping copies inside libstdc++'s own string concatenation
# ("literal" + std::string), a known false positive of that version; later versions are right.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND CARDORA_WARNINGS -Wno-restrict)
endif()
if(CARDORA_WERROR)
  list(APPEND CARDORA_WARNINGS -Werror)
endif()

if(CARDORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# cardora_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library with the project's warnings and the repository root as include root.
function(cardora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${CARDORA_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# cardora_test_suite(NAME SOURCES ... DEPS ...)
# One GoogleTest executable per source folder; every test case is registered with CTest.
function(cardora_test_suite name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${CARDORA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Any test may read the shipped texts (tests/support/ShippedLocalization.h).
  if(TARGET cardora_localization)
    add_dependencies(${name} cardora_localization)
    target_compile_definitions(${name} PRIVATE
      CARDORA_SHIPPED_LOCALIZATION="${CARDORA_SHIPPED_LOCALIZATION}")
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;LC_ALL=C.UTF-8")
endfunction()

# cardora_benchmark(NAME SOURCES ... DEPS ...)
function(cardora_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${CARDORA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
