#!/usr/bin/env bash
# The Windows libraries of the window, cross-built from Debian's source
# packages for x86_64-w64-mingw32 (POSIX threads): today Qt's base modules
# (Core, Gui, Widgets, PrintSupport, Test and their plugins) from qt6-base.
# Debian's own Qt of the same version is the host side (moc, rcc, uic).
#
#   tools/windows-libs.sh [--prefix-file FILE]
#
# The result goes to a cache folder outside the clone,
#   $KAVU_WINDOWS_LIBS (default ${XDG_CACHE_HOME:-~/.cache}/kavu/windows-libs),
# in a folder named after the source package's version and a digest of
# everything that shapes the build (the options below, the compiler's and the
# host Qt's versions). A folder that is complete is reused as it is; a change
# of any of them makes a new one. With --prefix-file the folder's path is
# written to FILE (the CMake preset `windows` reads it). The first build takes
# 20 to 25 minutes on two cores; set KAVU_JOBS to change the parallelism.
# Installs what is missing (Debian 12) with apt-get first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

prefixFile=
while (($#)); do
  case "$1" in
    --prefix-file) prefixFile=$2 && shift 2 ;;
    *) echo "usage: $0 [--prefix-file FILE]" >&2 && exit 64 ;;
  esac
done

. tools/ensure-packages.sh
ensure_packages cmake ninja-build dpkg-dev xz-utils g++-mingw-w64-x86-64-posix \
  qt6-base-dev qt6-base-dev-tools

cache=${KAVU_WINDOWS_LIBS:-${XDG_CACHE_HOME:-$HOME/.cache}/kavu/windows-libs}
mkdir -p "$cache"
cache=$(realpath "$cache")

# The sources come from bookworm's main archive through an apt set-up of the
# cache's own (a deb-src line), so the machine's apt sources stay as they are.
apt=(apt-get -o "Dir::Etc::SourceList=$cache/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache" -o Debug::NoLocking=1 -o "APT::Sandbox::User=$(id -un)")
mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
echo 'deb-src http://deb.debian.org/debian bookworm main' >"$cache/apt/sources.list"
"${apt[@]}" -qq update
version=$("${apt[@]}" source --print-uris qt6-base 2>/dev/null |
  sed -n "s/^'[^']*' qt6-base_\(.*\)\.dsc .*/\1/p")
[ -n "$version" ] || { echo "qt6-base: no source package found" >&2 && exit 1; }

triple=x86_64-w64-mingw32
# The Windows platform plugin of Qt 6.4 does not compile without OpenGL (it
# then loads it at run time); Debian's sources lack the Wacom tablet headers.
# The third-party libraries are Qt's bundled copies, built into its DLLs.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_network=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_opengl=ON
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
)
toolchain="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
"
compiler=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
hostQt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
digest=$(printf '%s\n' "${options[@]}" "$toolchain" "compiler $compiler" "host Qt $hostQt" |
  sha256sum | cut -c1-12)
key=qt6-base-${version//[:+~]/_}-$digest
prefix=$cache/$key

if [ ! -f "$prefix/.complete" ]; then
  # One build at a time for each key, even from two clones.
  exec 9>"$cache/$key.lock"
  flock 9
fi
if [ ! -f "$prefix/.complete" ]; then
  echo "Building Qt for Windows from Debian's qt6-base $version into $prefix"
  echo "(20 to 25 minutes on two cores; later runs reuse it)"
  started=$SECONDS
  work=$cache/$key.work
  rm -rf "$work" "$prefix"
  mkdir -p "$work"
  (cd "$work" && "${apt[@]}" -qq source qt6-base >source.log 2>&1) ||
    { cat "$work/source.log" >&2 && exit 1; }
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  printf '%s' "$toolchain" >"$work/toolchain.cmake"
  cmake -G Ninja -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
    { tail -n 40 "$work/configure.log" >&2 && exit 1; }
  nice -n 19 cmake --build "$work/build" -j "${KAVU_JOBS:-$(nproc)}" >"$work/build.log" 2>&1 ||
    { grep -B 2 -A 20 -m 1 '^FAILED' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2; exit 1; }
  cmake --install "$work/build" >"$work/install.log" 2>&1 ||
    { tail -n 40 "$work/install.log" >&2 && exit 1; }
  {
    echo "qt6-base $version"
    echo "compiler $compiler"
    echo "host Qt $hostQt"
    printf '%s\n' "${options[@]}"
    echo "built in $((SECONDS - started)) s"
  } >"$prefix/.complete"
  rm -rf "$work"
  echo "Qt for Windows built in $((SECONDS - started)) s"
fi

[ -z "$prefixFile" ] || printf '%s\n' "$prefix" >"$prefixFile"
echo "Qt for Windows: $prefix"
