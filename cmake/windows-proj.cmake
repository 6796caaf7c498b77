# The libraries of the Windows builds besides Qt: SQLite, PROJ, GDAL and
# pugixml (the JobXML reader's XML) cross-built from Debian's sources by
# tools/windows-libs.sh into the user's cache folder (about ten minutes the
# first time, found again at once later), linked statically: PROJ and pugixml
# into the programs, GDAL into the module that writes the GeoPackage and the
# shapefiles. The programs read PROJ's database from share\proj beside
# themselves; the build puts a copy beside each program of the build folder
# (products/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/windows-libs.cmake)
kavu_windows_library(sqlite kavu_sqlite_prefix)
kavu_windows_library(proj kavu_proj_prefix)
kavu_windows_library(gdal kavu_gdal_prefix)
kavu_windows_library(pugixml kavu_pugixml_prefix)
# GDAL's package looks for SQLite by these, and tries it with the C compiler
# (its module takes CMake's check macros as loaded).
set(SQLite3_INCLUDE_DIR ${kavu_sqlite_prefix}/include CACHE PATH "")
set(SQLite3_LIBRARY ${kavu_sqlite_prefix}/lib/libsqlite3.a CACHE FILEPATH "")
enable_language(C)
include(CMakePushCheckState)
include(CheckSymbolExists)
set(kavu_prefixes ${kavu_proj_prefix} ${kavu_gdal_prefix} ${kavu_pugixml_prefix})
list(APPEND CMAKE_FIND_ROOT_PATH ${kavu_prefixes})
list(APPEND CMAKE_PREFIX_PATH ${kavu_prefixes})
set(KAVU_PROJ_DB ${kavu_proj_prefix}/share/proj/proj.db)
