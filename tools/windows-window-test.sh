#!/usr/bin/env bash
# The window on Windows, under Wine: builds everything with
# `cmake --workflow --preset windows` (Qt for Windows from Debian's sources
# the first time, see tools/windows-libs.sh), runs the test suite built for
# Windows (GoogleTest and the window's QTest suite, offscreen), then in a
# scratch Wine prefix:
#   - installs kavu-setup-VERSION.exe silently for the user alone (/S
#     /CurrentUser): files, Start-menu entries, file types, uninstall entry;
#   - starts the installed kavu.exe with the example field book on Wine's
#     windows platform under Xvfb and saves its main window (kavu-windows.png);
#   - computes the example in the installed window with every product the
#     settings (in the registry) tick, KML and GeoJSON in EPSG:9210 among
#     them, and compares them with the Linux batch command's;
#   - runs the installed kavu-cli.exe --all on the example, in a folder with
#     Vietnamese letters (by a relative path, and by a UNC path), and compares
#     every product byte for byte with the Linux build's; draws the map (PNG, SVG) and the sketch PDF, whose text
#     (pdftotext) must hold the Vietnamese header texts;
#   - uninstalls silently and checks that nothing of the program is left but
#     the user's data and settings;
#   - installs for all users (/S /AllUsers) and uninstalls again.
#   tools/windows-window-test.sh [LINUX-KAVU-CLI]   (default build/debug/cli/kavu-cli)
# Installs what is missing (Debian 12) with apt-get first. Prints the times,
# the sizes and the DLLs shipped.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

. tools/ensure-packages.sh
ensure_packages cmake ninja-build g++ libcli11-dev libpugixml-dev googletest g++-mingw-w64-x86-64-posix wine \
  xvfb xauth nsis icoutils librsvg2-bin zip poppler-utils fonts-noto-mono fonts-dejavu-core \
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libgtest-dev qt6-svg-dev qt6-tools-dev

export CMAKE_GENERATOR=Ninja LC_ALL=C.UTF-8
started=$SECONDS
cmake --workflow --preset windows
echo "Windows build: $((SECONDS - started)) s"
build=$root/build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
setup=$build/kavu-setup-$version.exe

linux=${1:-build/debug/cli/kavu-cli}
if [ ! -x "$linux" ]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug --target kavu-cli
fi
linux=$(realpath "$linux")

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}
check() { # check WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then pass; else fail "$what"; fi
}

# The suite built for Windows, under Wine (the build's own prefix).
suite=0
started=$SECONDS
ctest --preset windows || suite=$?
echo "Windows test suite under Wine: $((SECONDS - started)) s"
check "the test suite under Wine" [ "$suite" -eq 0 ]

# A scratch prefix for the installer.
work=$build/window-test
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
wineboot --init >/dev/null 2>&1
wineserver -w
w() { wine "$@" 2>/dev/null | tr -d '\r'; }
local_app=$(w cmd /c echo %LOCALAPPDATA%)
programs=$(w cmd /c echo %APPDATA%)'\Microsoft\Windows\Start Menu\Programs'
install_dir="$local_app\\Programs\\kavu"
unix() { winepath -u "$1" 2>/dev/null; }
reg_value() { # reg_value KEY NAME: the value's data, or nothing
  w reg query "$1" /v "$2" | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
reg_default() { # the key's default value
  w reg query "$1" /ve | sed -n 's/^ *(Default) *REG_[A-Z_]* *//p'
}

# The registry as Wine keeps it on disk: each line naming the program, with
# its key, but for the user's settings (Software\KAVU).
registry_mentions() {
  wineserver -w
  cat "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" | awk '
    /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key) }
    tolower($0) ~ /kavu/ && tolower(key) !~ /^\[software\\\\kavu(\\\\|\])/ { print key " " $0 }'
}
before_install=$(registry_mentions)

# Silent, for the user alone.
check "the silent install" wine "$setup" /S /CurrentUser
wineserver -w
dir=$(unix "$install_dir")
for file in kavu.exe kavu-cli.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
  Qt6PrintSupport.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
  platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll \
  imageformats/qico.dll kavu.hlp kavu-help.html kavu_vi.qm fonts/NotoMono-Regular.ttf \
  fonts/DejaVuSans.ttf LICENSE.txt share/proj/proj.db; do
  check "installed $file" [ -f "$dir/$file" ]
done
menu=$(unix "$programs\\kavu")
check "the Start-menu entry of the window" [ -f "$menu/kavu.lnk" ]
check "the Start-menu entry of the help" test -n "$(find "$menu" -name '*.lnk' ! -name kavu.lnk)"
for ext in sdr gre obs set idx tcm; do
  check ".$ext opens in kavu" [ "$(reg_default "HKCU\\Software\\Classes\\.$ext")" = kavu.survey ]
done
check ".asc is left alone by default" [ -z "$(reg_default 'HKCU\Software\Classes\.asc')" ]
check "the open command" [ "$(reg_default 'HKCU\Software\Classes\kavu.survey\shell\open\command')" = "\"$install_dir\\kavu.exe\" \"%1\"" ]
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\kavu'
check "the uninstall entry" [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ]
echo "Installer: $(stat -c %s "$setup") bytes; installed: $(du -sb "$dir" | cut -f1) bytes"

# The data: a folder with Vietnamese letters, on drive Z: (outside the prefix).
vn='Khảo sát đợt 1/Xã Đồng Tâm'
data=$work/data
mkdir -p "$data/gui/$vn" "$data/cli/$vn" "$data/linux-gui/$vn" "$data/linux-cli/$vn"
for side in gui cli linux-gui linux-cli; do cp examples/job1.asc "$data/$side/$vn/job1.asc"; done
z() { local p="Z:$1" && printf '%s' "${p//\//\\}"; }

# The window on the windows platform, on a virtual X display, started with
# the example as Explorer starts it; then the example computed in it with
# every product ticked in the registry.
check "kavu.exe starts and shows its main window" \
  xvfb-run -a -s '-screen 0 1280x1024x24' wine "$install_dir\\kavu.exe" \
  "$(z "$data/gui/$vn/job1.asc")" --screenshot "$(z "$work/kavu-windows.png")"
check "the main window's picture" [ -s "$work/kavu-windows.png" ]
settings='HKCU\Software\KAVU\KAVU\Settings'
for key in KAVU_TyleTXT=1000 KAVU_Fkc=1 KAVU_Fasc=1 KAVU_Ftd=1 KAVU_Fcp=1 KAVU_Fdc=1 \
  KAVU_OpenMap=1 KAVU_CRS=EPSG:9210 KAVU_Fkml=1 KAVU_Fgeojson=1 KAVU_Fcsv=1; do
  w reg add "$settings" /v "${key%%=*}" /t REG_SZ /d "${key#*=}" /f >/dev/null
done
check "the example computed in the installed window" \
  xvfb-run -a -s '-screen 0 1280x1024x24' wine "$install_dir\\kavu.exe" \
  --compute "$(z "$data/gui/$vn/job1.asc")" --screenshot "$(z "$work/kavu-computed.png")"
linux_gui=$data/linux-gui/$vn
"$linux" "$linux_gui/job1.asc" --scale 1000 --kc --asc --txt --pegs --heights --crs EPSG:9210 \
  --kml "$linux_gui/job1.kml" --geojson "$linux_gui/job1.geojson" --csv "$linux_gui/job1.csv" \
  >/dev/null || true
for product in "$vn/job1.txt" "$vn/job1.kc" "$vn/job1.cp" "$vn/job1.td1" \
  "Khảo sát đợt 1/TRIDO/job1.asc" "$vn/job1.kml" "$vn/job1.geojson" "$vn/job1.csv"; do
  check "the window's $(basename "$product") as Linux's" \
    cmp "$data/gui/$product" "$data/linux-gui/$product"
done
check "the settings store untouched by the computation" [ "$(reg_value "$settings" KAVU_Fkc)" = 1 ]

# The installed batch command: every product, byte for byte; the pictures.
header=(--area 'Xã Đồng Tâm' --surveyor 'Nguyễn Văn Đức' --recorder 'Trần Thị Hà')
cli_code=0 linux_code=0
(cd "$data/cli" && wine "$install_dir\\kavu-cli.exe" --seed 1 --all "${header[@]}" \
  --png "$(z "$work/map.png")" --svg "$(z "$work/map.svg")" --pdf "$(z "$work/sketch.pdf")" \
  "$vn\\job1.asc") >"$work/cli.out" 2>"$work/cli.err" || cli_code=$?
"$linux" --seed 1 --all "${header[@]}" "$data/linux-cli/$vn/job1.asc" >"$work/linux.out" \
  2>/dev/null || linux_code=$?
check "kavu-cli.exe ends as the Linux build does ($cli_code, $linux_code)" [ "$cli_code" = "$linux_code" ]
check "kavu-cli.exe's products as the Linux build's" diff -r "$data/cli" "$data/linux-cli"
check "the map as PNG" [ -s "$work/map.png" ]
check "the map as SVG" rsvg-convert -o "$work/map-svg.png" "$work/map.svg"
check "the map's SVG names the points" grep -q '>DC04<' "$work/map.svg"
pdftotext -layout "$work/sketch.pdf" "$work/sketch.txt" || true
for text in 'Lược đồ số:01' 'Khu đo: Xã Đồng Tâm' 'Máy đo: TOPCOM 226' 'Người đo: Nguyễn Văn Đức' \
  'Người ghi: Trần Thị Hà' 'Điểm trạm đo: DC01' 'Định hướng 1: DC02' 'N đường'; do
  check "the sketch PDF holds \"$text\"" grep -qF "$text" "$work/sketch.txt"
done
check "the sketch PDF's font is Noto Mono" sh -c "pdffonts '$work/sketch.pdf' | grep -q NotoMono"

# The same by a UNC path (\\server\share\...): Wine finds the share under
# dosdevices/unc.
mkdir -p "$WINEPREFIX/dosdevices/unc/kavu-server" "$data/unc/$vn" "$data/linux-unc/$vn"
ln -sfn "$data/unc" "$WINEPREFIX/dosdevices/unc/kavu-server/share"
cp examples/job1.asc "$data/unc/$vn/job1.asc"
cp examples/job1.asc "$data/linux-unc/$vn/job1.asc"
unc='\\kavu-server\share\'${vn//\//\\}'\job1.asc'
wine "$install_dir\\kavu-cli.exe" --seed 1 --all "$unc" >/dev/null 2>&1 || true
"$linux" --seed 1 --all "$data/linux-unc/$vn/job1.asc" >/dev/null 2>&1 || true
check "kavu-cli.exe's products by a UNC path" diff -r "$data/unc" "$data/linux-unc"

# Uninstalled: nothing of the program left but the user's settings.
check "the silent uninstall" wine "$install_dir\\uninstall.exe" /S
wineserver -w
check "the program's folder removed" [ ! -e "$dir" ]
check "the Start-menu entries removed" [ ! -e "$menu" ]
check "no file of the program left in the prefix" \
  test -z "$(find "$WINEPREFIX/drive_c" -iname '*kavu*' -print -quit)"
left=$(registry_mentions)
check "no registry entry of the program left" [ "$left" = "$before_install" ]
[ "$left" = "$before_install" ] || printf '%s\n' "$left"
check "the user's settings kept" [ "$(reg_value "$settings" KAVU_Fkc)" = 1 ]

# For every user (Wine's user is an administrator).
check "the silent install for all users" wine "$setup" /S /AllUsers
wineserver -w
all_dir=$(unix "$(w cmd /c echo %ProgramW6432%)\\kavu")
check "installed for all users" [ -f "$all_dir/kavu.exe" ]
check "the file types for all users" [ "$(reg_default 'HKLM\Software\Classes\.sdr')" = kavu.survey ]
check "the uninstall entry for all users" \
  [ "$(reg_value 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\kavu' DisplayVersion)" = "$version" ]
check "the silent uninstall for all users" wine "$all_dir/uninstall.exe" /S
wineserver -w
check "the program's folder removed for all users" [ ! -e "$all_dir" ]
left=$(registry_mentions)
check "no registry entry left for all users" [ "$left" = "$before_install" ]
[ "$left" = "$before_install" ] || printf '%s\n' "$left"

echo "Pictures: $work/kavu-windows.png, $work/kavu-computed.png, $work/map.png"
echo "Windows window tests: $passed passed, $failed failed, in $SECONDS s"
[ "$failed" -eq 0 ]
