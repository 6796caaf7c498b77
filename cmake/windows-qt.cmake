# The Qt of the Windows window: Qt's base modules cross-built from Debian's
# sources by tools/windows-libs.sh into the user's cache folder (20 to 25
# minutes the first time, found again at once later), with Debian's own Qt of
# the same version as the host tools (moc, rcc, uic, lrelease).
include(${CMAKE_CURRENT_LIST_DIR}/windows-libs.cmake)
kavu_windows_library(qt prefix)
set(KAVU_QT_PREFIX ${prefix})

set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE_HOST}/cmake)
if(NOT CMAKE_LIBRARY_ARCHITECTURE_HOST)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
list(APPEND CMAKE_PREFIX_PATH ${prefix})

# The compiler's runtime DLLs, where the compiler keeps them.
foreach(dll libstdc++-6 libgcc_s_seh-1 libwinpthread-1)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}.dll
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(dir ${path} DIRECTORY)
  get_filename_component(dir ${dir} REALPATH)
  list(APPEND KAVU_RUNTIME_DIRS ${dir})
endforeach()
list(REMOVE_DUPLICATES KAVU_RUNTIME_DIRS)

# Tests and other build-time runs of the Windows programs go through Wine in
# a prefix of the build folder, finding the DLLs where they were built, and
# on the offscreen platform the fonts the pictures use.
find_file(KAVU_DEJAVU_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(KAVU_DEJAVU_SANS_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(KAVU_NOTO_MONO NotoMono-Regular.ttf PATHS /usr/share/fonts/truetype/noto NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(KAVU_FONTS ${KAVU_DEJAVU_SANS} ${KAVU_DEJAVU_SANS_BOLD} ${KAVU_NOTO_MONO})
file(COPY ${KAVU_FONTS} DESTINATION ${CMAKE_BINARY_DIR}/fonts)
set(wine_path "Z:${prefix}/bin")
foreach(dir ${KAVU_RUNTIME_DIRS})
  string(APPEND wine_path ";Z:${dir}")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY CONTENT [[
#!/bin/sh
# Runs a Windows program of this build under Wine.
export WINEPREFIX='@CMAKE_BINARY_DIR@/wine' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
export WINEPATH='@wine_path@' WINEQT_QPA_FONTDIR='Z:@CMAKE_BINARY_DIR@/fonts'
# Wine keeps Qt's variables (QT_...) for the Linux side; WINEQT_... reach the
# Windows program without the WINE.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$name=\"\$$name\""
done
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1
exec wine "$@"
]])
file(CHMOD ${CMAKE_BINARY_DIR}/wine-run.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
