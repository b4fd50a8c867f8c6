# Installs the build into a fresh prefix and runs the installed program from there: it names
# its version, finds its assets in the installed share folder (not the build tree's) and
# takes a screenshot, keeping its log in the data folder and off standard error. The menu
# entry, every icon size and the manual page are in place.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}):\n${err}")
endif()

foreach(file bin/cardora share/cardora/KobuSettings.json share/cardora/Sprites/UI/app_icon.png
             share/cardora/Fonts/DejaVuSans.ttf share/applications/cardora.desktop
             share/man/man6/cardora.6)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(size 16 24 32 48 64 128 256)
  if(NOT EXISTS ${prefix}/share/icons/hicolor/${size}x${size}/apps/cardora.png)
    message(FATAL_ERROR "no ${size}x${size} icon")
  endif()
endforeach()
# The build's own bookkeeping stays behind.
file(GLOB_RECURSE strays ${prefix}/share/cardora/*.cmake)
if(strays OR EXISTS ${prefix}/share/cardora/CMakeFiles)
  message(FATAL_ERROR "build files were installed with the assets: ${strays}")
endif()
file(READ ${prefix}/share/man/man6/cardora.6 manual)
foreach(word "Cardora ${VERSION}" screenshot script solve export import --window --verbose
             --data-dir --dev --help --version F11 cardora.log)
  string(FIND "${manual}" "${word}" at)
  if(at EQUAL -1)
    string(REPLACE "-" "\\-" escaped "${word}")
    string(FIND "${manual}" "${escaped}" at)
  endif()
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page does not mention ${word}")
  endif()
endforeach()
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${prefix}/share/applications/cardora.desktop
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
  endif()
endif()

set(program ${prefix}/bin/cardora)
execute_process(COMMAND ${program} --version RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out STREQUAL "cardora ${VERSION}\n")
  message(FATAL_ERROR "installed `cardora --version` (${code}): ${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CARDORA_ASSETS
                        ${program} --screenshot ${WORK}/spider.png --game spider --after 0.2
                        --data-dir ${WORK}/data
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT EXISTS ${WORK}/spider.png)
  message(FATAL_ERROR "installed screenshot failed (${code}):\n${out}${err}")
endif()
file(SIZE ${WORK}/spider.png bytes)
if(bytes LESS 10000)
  message(FATAL_ERROR "the installed screenshot is only ${bytes} bytes")
endif()
if(err MATCHES "(^|\n)I ")
  message(FATAL_ERROR "routine lines reached standard error:\n${err}")
endif()
file(READ ${WORK}/data/cardora.log log)
foreach(line "I Assets: ${prefix}/share/cardora\n" "I Screenshot written: ${WORK}/spider.png\n")
  string(FIND "${log}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log file lacks '${line}':\n${log}")
  endif()
endforeach()
