#!/usr/bin/env bash
# Lays out the Windows programs in a folder a user runs them from: the
# executables, the DLLs they load (found by reading the import tables of the
# executables, the plugins, the program's own modules given and every DLL
# taken, so the list follows the code),
# Qt's plugins for the windows platform (and the offscreen one, on which
# kavu-cli.exe draws its pictures), the style, the image formats and printing,
# and the data files given (help, translation, licence), all without their
# symbols. Fonts (*.ttf) go to fonts\, where the program loads them from,
# PROJ's database (proj.db) to share\proj.
#   tools/windows-deploy.sh OUT QT-PREFIX RUNTIME-DIRS FILE...
# RUNTIME-DIRS: the compiler's DLL folders, separated by ":". Prints the
# DLLs taken. System DLLs (those of Windows itself) are the ones found in
# neither Qt's bin folder nor the compiler's.
set -euo pipefail
out=$1 qt=$2 runtime=$3
shift 3
objdump=x86_64-w64-mingw32-objdump

plugins=(
  platforms/qwindows.dll
  platforms/qoffscreen.dll
  styles/qwindowsvistastyle.dll
  imageformats/qico.dll
  imageformats/qjpeg.dll
  imageformats/qgif.dll
)

rm -rf "$out"
mkdir -p "$out"
IFS=: read -r -a dirs <<<"$runtime"
dirs=("$qt/bin" "${dirs[@]}")

# The DLL of that name in the search folders (Windows compares names without
# regard to case), or nothing.
find_dll() {
  local dir found
  for dir in "${dirs[@]}"; do
    found=$(find "$dir" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
    if [ -n "$found" ]; then
      printf '%s\n' "$found"
      return
    fi
  done
}

declare -A taken=()
queue=()
for file in "$@"; do
  case "$file" in
    *.exe | *.dll) cp "$file" "$out/" && queue+=("$out/$(basename "$file")") ;;
    *.ttf) mkdir -p "$out/fonts" && cp "$file" "$out/fonts/" ;;
    */proj.db) mkdir -p "$out/share/proj" && cp "$file" "$out/share/proj/" ;;
    *) cp "$file" "$out/" ;;
  esac
done
for plugin in "${plugins[@]}"; do
  if [ ! -f "$qt/plugins/$plugin" ]; then
    echo "windows-deploy: $qt/plugins/$plugin is missing" >&2
    exit 1
  fi
  mkdir -p "$out/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin" "$out/$plugin"
  queue+=("$out/$plugin")
done
while ((${#queue[@]})); do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r name; do
    key=${name,,}
    [ -z "${taken[$key]:-}" ] || continue
    taken[$key]=system
    dll=$(find_dll "$name")
    [ -n "$dll" ] || continue
    taken[$key]=$(basename "$dll")
    cp "$dll" "$out/"
    queue+=("$out/$(basename "$dll")")
  done < <("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: \(.*\)$/\1/p' | tr -d '\r')
done

# Without their symbols (the compiler's DLLs come with them): a third the size.
find "$out" -iname '*.dll' -o -iname '*.exe' | while read -r binary; do
  x86_64-w64-mingw32-strip --strip-unneeded "$binary"
done

shipped=() system=()
for key in "${!taken[@]}"; do
  if [ "${taken[$key]}" = system ]; then system+=("$key"); else shipped+=("${taken[$key]}"); fi
done
echo "DLLs shipped: $(printf '%s\n' "${shipped[@]}" | sort | tr '\n' ' ')"
echo "Windows' own DLLs used: $(printf '%s\n' "${system[@]}" | sort | tr '\n' ' ')"
