# PROJ for the Windows builds: PROJ and SQLite cross-built from Debian's
# sources by tools/windows-libs.sh into the user's cache folder (about four
# minutes the first time, found again at once later), linked statically. The
# programs read PROJ's database from share\proj beside themselves; the build
# puts a copy beside each program of the build folder (products/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/windows-libs.cmake)
kavu_windows_library(proj kavu_proj_prefix)
list(APPEND CMAKE_FIND_ROOT_PATH ${kavu_proj_prefix})
list(APPEND CMAKE_PREFIX_PATH ${kavu_proj_prefix})
set(KAVU_PROJ_DB ${kavu_proj_prefix}/share/proj/proj.db)
