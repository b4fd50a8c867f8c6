# A Klondike game paused in one run of `cardora script` continues in the next run on the same
# data folder: the continue window offers it, and accepting brings back the same table.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(deal "deal")
foreach(n RANGE 0 51)
  string(APPEND deal " ${n}")
endforeach()
# With the pack in order, column 6 ends in card 27 (2 of clubs) and the stock turns up more.
file(WRITE ${WORK}/first.txt
  "prefs set FirstPlay int 1\nopen klondike\n${deal}\nstock\nstock\nstate\npause\nquit\n")
file(WRITE ${WORK}/second.txt
  "open klondike\npress OnClickContinueYesBtn\nadvance 1\nstate\n")
execute_process(COMMAND ${CARDORA} script --data-dir ${WORK}/data INPUT_FILE ${WORK}/first.txt
                OUTPUT_VARIABLE first RESULT_VARIABLE first_code ERROR_QUIET)
execute_process(COMMAND ${CARDORA} script --data-dir ${WORK}/data INPUT_FILE ${WORK}/second.txt
                OUTPUT_VARIABLE second RESULT_VARIABLE second_code ERROR_QUIET)
if(NOT first_code EQUAL 0 OR NOT second_code EQUAL 0)
  message(FATAL_ERROR "exit codes ${first_code} ${second_code}")
endif()
string(REPLACE "\n" ";" first_lines "${first}")
string(REPLACE "\n" ";" second_lines "${second}")
list(GET first_lines 5 before)   # the state after the two stock clicks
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
string(JSON moves_before GET "${before}" moves)
string(JSON moves_after GET "${after}" moves)
if(NOT piles_before STREQUAL piles_after)
  message(FATAL_ERROR "the continued table differs:\n${piles_before}\n---\n${piles_after}")
endif()
if(NOT moves_before EQUAL moves_after)
  message(FATAL_ERROR "moves ${moves_before} became ${moves_after}")
endif()
