# PROJ for the Windows builds: PROJ and SQLite cross-built from Debian's
# sources by tools/windows-libs.sh into the user's cache folder (about four
# minutes the first time, found again at once later), linked statically. The
# programs read PROJ's database from share\proj beside themselves; the build
# puts a copy beside each program of the build folder (products/CMakeLists.txt).
set(KAVU_WINDOWS_PROJ_PREFIX "" CACHE PATH
    "A PROJ for Windows built by tools/windows-libs.sh (empty: the script finds or builds it)")
if(KAVU_WINDOWS_PROJ_PREFIX)
  set(kavu_proj_prefix ${KAVU_WINDOWS_PROJ_PREFIX})
else()
  set(kavu_proj_file ${CMAKE_BINARY_DIR}/windows-proj-prefix.txt)
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/tools/windows-libs.sh --prefix-file ${kavu_proj_file} proj
                  COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS ${kavu_proj_file} kavu_proj_prefix LIMIT_COUNT 1)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${kavu_proj_prefix})
list(APPEND CMAKE_PREFIX_PATH ${kavu_proj_prefix})
set(KAVU_PROJ_DB ${kavu_proj_prefix}/share/proj/proj.db)
