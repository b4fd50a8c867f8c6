# The fuzz build (CARDORA_FUZZ=ON, clang only): every library is built with libFuzzer's coverage
# and with AddressSanitizer and UndefinedBehaviorSanitizer, so a fault anywhere under a target
# stops the run with a report. Included from the root list before the folders, so it reaches
# every target; the targets themselves add -fsanitize=fuzzer when they link (fuzz/CMakeLists.txt).

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "CARDORA_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++.")
endif()

# A clang warning that g++ does not give must not stop the fuzz build; the g++ builds are the
# ones that hold the code to no warnings.
if(CARDORA_WERROR)
  message(STATUS "CARDORA_FUZZ: warnings are not errors in the fuzz build")
  list(REMOVE_ITEM CARDORA_WARNINGS -Werror)
endif()

# Every undefined-behaviour report ends the run like a crash, so none is lost in the output;
# sanitizer-ignorelist.txt names the few checks left out, and why.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignorelist.txt
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
