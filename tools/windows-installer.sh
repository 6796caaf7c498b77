#!/usr/bin/env bash
# The installer kavu-setup-VERSION.exe (NSIS, packaging/windows/kavu.nsi) and
# the zip kavu-VERSION-windows.zip of the folder laid out by
# tools/windows-deploy.sh, for those who cannot install.
#   tools/windows-installer.sh FOLDER VERSION ICON OUT-DIR
# The installer's list of files and the uninstaller's list of what to remove
# are written from the folder, so the uninstaller removes exactly what was
# installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(realpath "$1") version=$2 icon=$(realpath "$3") out=$(realpath "$4")
setup=$out/kavu-setup-$version.exe
zip=$out/kavu-$version-windows.zip
lists=$out/installer
mkdir -p "$lists"

# nsis: File lines, one SetOutPath per folder; the Delete lines and the
# folders deepest first.
{
  (cd "$folder" && find . -type d | sort) | while read -r dir; do
    rel=${dir#./}
    [ "$dir" = . ] && echo 'SetOutPath "$INSTDIR"' || echo "SetOutPath \"\$INSTDIR\\${rel//\//\\}\""
    find "$folder/$rel" -maxdepth 1 -type f | sort | while read -r file; do
      echo "File \"$file\""
    done
  done
} >"$lists/files.nsh"
{
  (cd "$folder" && find . -type f | sort) | while read -r file; do
    rel=${file#./}
    echo "Delete \"\$INSTDIR\\${rel//\//\\}\""
  done
  (cd "$folder" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    rel=${dir#./}
    echo "RMDir \"\$INSTDIR\\${rel//\//\\}\""
  done
} >"$lists/unfiles.nsh"

rm -f "$setup" "$zip"
makensis -V2 -NOCD -DVERSION="$version" -DOUTFILE="$setup" -DSOURCE="$folder" -DICON="$icon" \
  -DFILES="$lists/files.nsh" -DUNFILES="$lists/unfiles.nsh" "$root/packaging/windows/kavu.nsi"
(cd "$(dirname "$folder")" && zip -qr9X "$zip" "$(basename "$folder")")
echo "Installer: $setup, $(stat -c %s "$setup") bytes"
echo "Zip: $zip, $(stat -c %s "$zip") bytes"
echo "Installed: $(du -sb "$folder" | cut -f1) bytes in $(find "$folder" -type f | wc -l) files"
