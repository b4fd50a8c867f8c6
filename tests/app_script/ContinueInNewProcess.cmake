# A game paused in one run of `cardora script` continues in the next run on the same data
# folder with its options: the continue window offers it, and accepting brings back the same
# table. GAME, OPTION (a new-game option command) with the OPTION_KEY and OPTION_VALUE it
# sets in the state's options, CARDS (52 or 104) and MOVE (one command that plays) are given
# by the test.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
math(EXPR last "${CARDS} - 1")
set(deal "deal")
foreach(n RANGE ${last} 0 -1)
  string(APPEND deal " ${n}")
endforeach()
file(WRITE ${WORK}/first.txt
  "prefs set FirstPlay int 1\nopen ${GAME}\n${OPTION}\n${deal}\n${MOVE}\nstate\npause\nquit\n")
file(WRITE ${WORK}/second.txt
  "open ${GAME}\npress OnClickContinueYesBtn\nadvance 1\nstate\n")
execute_process(COMMAND ${CARDORA} script --data-dir ${WORK}/data INPUT_FILE ${WORK}/first.txt
                OUTPUT_VARIABLE first RESULT_VARIABLE first_code ERROR_QUIET)
execute_process(COMMAND ${CARDORA} script --data-dir ${WORK}/data INPUT_FILE ${WORK}/second.txt
                OUTPUT_VARIABLE second RESULT_VARIABLE second_code ERROR_QUIET)
if(NOT first_code EQUAL 0 OR NOT second_code EQUAL 0)
  message(FATAL_ERROR "exit codes ${first_code} ${second_code}")
endif()
string(REPLACE "\n" ";" first_lines "${first}")
string(REPLACE "\n" ";" second_lines "${second}")
list(GET first_lines 5 before)   # the state after the move
list(GET second_lines 1 offer)   # the answer to the continue press
list(GET second_lines 3 after)
foreach(answer IN ITEMS "${offer}" "${after}")
  string(JSON error ERROR_VARIABLE none GET "${answer}" error)
  if(NOT error STREQUAL "error-NOTFOUND" AND NOT none)
    message(FATAL_ERROR "the second run refused: ${answer}")
  endif()
endforeach()
string(JSON piles_before GET "${before}" piles)
string(JSON piles_after GET "${after}" piles)
string(JSON options_before GET "${before}" options)
string(JSON options_after GET "${after}" options)
if(NOT options_before STREQUAL options_after)
  message(FATAL_ERROR "options ${options_before} became ${options_after}")
endif()
string(JSON chosen GET "${after}" options ${OPTION_KEY})
if(NOT chosen EQUAL OPTION_VALUE)
  message(FATAL_ERROR "the continued game has ${OPTION_KEY} ${chosen}, not ${OPTION_VALUE}")
endif()
string(JSON moves_before GET "${before}" moves)
string(JSON moves_after GET "${after}" moves)
if(NOT piles_before STREQUAL piles_after)
  message(FATAL_ERROR "the continued table differs:\n${piles_before}\n---\n${piles_after}")
endif()
if(NOT moves_before EQUAL moves_after)
  message(FATAL_ERROR "moves ${moves_before} became ${moves_after}")
endif()
