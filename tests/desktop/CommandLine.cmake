# Every mode's --help prints its usage with each of its options to standard output and exits
# 0; --version names the version; a command line that cannot be read still gets the short
# usage on standard error and exit code 2.

# run(WORDS <words> EXPECT <code> SHOWS <fragments>...): the fragments must all appear on standard
# output (or, for a failure, on standard error).
function(run)
  cmake_parse_arguments(ARG "" "EXPECT" "WORDS;SHOWS" ${ARGN})
  execute_process(COMMAND ${CARDORA} ${ARG_WORDS} RESULT_VARIABLE code OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT code EQUAL ARG_EXPECT)
    message(FATAL_ERROR "`cardora ${ARG_WORDS}` exited ${code}, not ${ARG_EXPECT}:\n${out}${err}")
  endif()
  if(ARG_EXPECT EQUAL 0)
    set(shown "${out}")
    set(silent "${err}")
  else()
    set(shown "${err}")
    set(silent "${out}")
  endif()
  if(NOT silent STREQUAL "")
    message(FATAL_ERROR "`cardora ${ARG_WORDS}` wrote to the wrong stream:\n${silent}")
  endif()
  foreach(fragment IN LISTS ARG_SHOWS)
    string(FIND "${shown}" "${fragment}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "`cardora ${ARG_WORDS}` does not mention '${fragment}':\n${shown}")
    endif()
  endforeach()
endfunction()

run(WORDS --version EXPECT 0 SHOWS "cardora ${VERSION}\n")
foreach(words "--help" "-h" "spider;--help")
  run(WORDS ${words} EXPECT 0
      SHOWS "usage: cardora" "klondike|spider|freecell" --data-dir --dev --verbose --screenshot
            script solve export import --window --version F11 Alt+Enter)
endforeach()
run(WORDS --screenshot shot.png --help EXPECT 0
    SHOWS "usage: cardora --screenshot FILE" --game --after --script "--window WxH" 1080x1920
          --data-dir --verbose)
run(WORDS script --help EXPECT 0
    SHOWS "usage: cardora script" "--window WxH" 1080x1920 --data-dir --dev)
run(WORDS solve --help EXPECT 0
    SHOWS "usage: cardora solve" --draw --suits --cells --deal --time-limit --memory-limit)
run(WORDS export -h EXPECT 0 SHOWS "usage: cardora export FILE" --data-dir)
run(WORDS import --help EXPECT 0 SHOWS "usage: cardora import FILE" --data-dir)

run(WORDS --no-such-option EXPECT 2 SHOWS "usage: cardora")
run(WORDS script --no-such-option EXPECT 2 SHOWS "usage: cardora")
run(WORDS solve spider --no-such-option EXPECT 2 SHOWS "usage: cardora solve")
