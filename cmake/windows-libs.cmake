# The prefix of a library for Windows: the one given in the cache variable
# KAVU_WINDOWS_<NAME>_PREFIX, or the one tools/windows-libs.sh finds in the
# user's cache folder or builds there (qt, sqlite, proj, pugixml or gdal).
function(kavu_windows_library library out)
  string(TOUPPER ${library} upper)
  set(KAVU_WINDOWS_${upper}_PREFIX "" CACHE PATH
      "A ${library} for Windows built by tools/windows-libs.sh (empty: the script finds or builds it)")
  if(KAVU_WINDOWS_${upper}_PREFIX)
    set(${out} ${KAVU_WINDOWS_${upper}_PREFIX} PARENT_SCOPE)
    return()
  endif()
  set(file ${CMAKE_BINARY_DIR}/windows-${library}-prefix.txt)
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/tools/windows-libs.sh --prefix-file ${file} ${library}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS ${file} prefix LIMIT_COUNT 1)
  set(${out} ${prefix} PARENT_SCOPE)
endfunction()
