# `cardora export FILE` and `cardora import FILE` on a data folder the driver filled: 0 and one
# line on success, 1 and the reason on failure with the data unchanged, 2 for a malformed
# command line. CARDORA and WORK are given by the test.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(driver input expect_out)
  file(WRITE ${WORK}/input.txt "${input}")
  execute_process(COMMAND ${CARDORA} script --data-dir ${WORK}/data INPUT_FILE ${WORK}/input.txt
                  OUTPUT_VARIABLE out RESULT_VARIABLE code ERROR_QUIET)
  if(NOT code EQUAL 0 OR NOT out STREQUAL expect_out)
    message(FATAL_ERROR "driver run (${code}) answered:\n${out}\nnot:\n${expect_out}")
  endif()
endfunction()

function(command expect_code expect_text)
  execute_process(COMMAND ${CARDORA} ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE code)
  string(FIND "${out}${err}" "${expect_text}" at)
  if(NOT code EQUAL expect_code OR at EQUAL -1)
    message(FATAL_ERROR "cardora ${ARGN} gave ${code}, not ${expect_code}, or lacks "
                        "'${expect_text}':\n${out}${err}")
  endif()
endfunction()

set(kept "{\"key\":\"Score\",\"kind\":\"int\",\"value\":42}\n{\"key\":\"Name\",\"kind\":\"string\",\"value\":\"two words\"}\n")
driver("prefs set Score int 42\nprefs set Name string two words\nquit\n" "${kept}{\"ok\":true}\n")

command(0 "Exported" export ${WORK}/backup.json --data-dir ${WORK}/data)
driver("prefs set Score int 1\nprefs delete Name\n"
       "{\"key\":\"Score\",\"kind\":\"int\",\"value\":1}\n{\"key\":\"Name\",\"exists\":false}\n")

file(WRITE ${WORK}/garbage.json "{\"format\":\"cardora-backup\",\"version\":1,\"store\":")
command(1 "Nothing was imported" import ${WORK}/garbage.json --data-dir ${WORK}/data)
command(1 "is a folder" import ${WORK} --data-dir ${WORK}/data)
driver("prefs get Score\n" "{\"key\":\"Score\",\"kind\":\"int\",\"value\":1}\n")
file(GLOB aside ${WORK}/data/before-import-*.json)
if(aside)
  message(FATAL_ERROR "a refused import kept data aside: ${aside}")
endif()

command(0 "Imported" import ${WORK}/backup.json --data-dir ${WORK}/data)
driver("prefs get Score\nprefs get Name\n" "${kept}")
file(GLOB aside ${WORK}/data/before-import-*.json)
list(LENGTH aside kept_files)
if(NOT kept_files EQUAL 1)
  message(FATAL_ERROR "the import kept ${kept_files} files aside")
endif()

command(2 "usage" import --data-dir ${WORK}/data)
command(1 "no data folder" export ${WORK}/other.json --data-dir ${WORK}/none)
if(EXISTS ${WORK}/none OR EXISTS ${WORK}/other.json)
  message(FATAL_ERROR "an export from a missing data folder left files behind")
endif()
