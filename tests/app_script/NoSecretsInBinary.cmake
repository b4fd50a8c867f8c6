# The keys and secrets of the settings asset must never be compiled into the program: each of
# them is looked for among the printable strings of the binary, as `strings` would list them.
file(READ ${ASSET} asset)
set(secrets)
foreach(path "playerPrefsKeyConstant" "AppLovin_SDK_KEY" "analyticsSettings;SingularAPIKey"
        "analyticsSettings;SingularAPISecret")
  string(JSON value ERROR_VARIABLE missing GET "${asset}" ${path})
  if(missing OR value STREQUAL "")
    message(FATAL_ERROR "the settings asset has no ${path}")
  endif()
  list(APPEND secrets "${value}")
endforeach()
foreach(secret ${secrets})
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${secret}")
  file(STRINGS ${CARDORA} found REGEX "${pattern}")
  if(found)
    message(FATAL_ERROR "the program carries a secret of the settings asset: ${secret}")
  endif()
endforeach()
