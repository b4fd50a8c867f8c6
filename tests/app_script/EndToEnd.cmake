# Runs `cardora script` twice on one data folder: a value written by the first run is read by
# the second, and every line gets exactly one answer.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/first.txt "prefs set greeting string hello there\n# a comment\n\nnonsense\nquit\n")
file(WRITE ${WORK}/second.txt "prefs get greeting\n")
execute_process(COMMAND ${CARDORA} script --data-dir ${WORK}/data INPUT_FILE ${WORK}/first.txt
                OUTPUT_VARIABLE first RESULT_VARIABLE first_code ERROR_QUIET)
execute_process(COMMAND ${CARDORA} script --data-dir ${WORK}/data INPUT_FILE ${WORK}/second.txt
                OUTPUT_VARIABLE second RESULT_VARIABLE second_code ERROR_QUIET)
set(expected_first "{\"key\":\"greeting\",\"kind\":\"string\",\"value\":\"hello there\"}\n{\"error\":\"Unknown command 'nonsense'.\"}\n{\"ok\":true}\n")
set(expected_second "{\"key\":\"greeting\",\"kind\":\"string\",\"value\":\"hello there\"}\n")
if(NOT first_code EQUAL 0 OR NOT second_code EQUAL 0)
  message(FATAL_ERROR "exit codes ${first_code} ${second_code}")
endif()
if(NOT first STREQUAL expected_first)
  message(FATAL_ERROR "first run answered:\n${first}")
endif()
if(NOT second STREQUAL expected_second)
  message(FATAL_ERROR "second run answered:\n${second}")
endif()
