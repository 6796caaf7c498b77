#!/usr/bin/env bash
# The program's Windows icon, made from packaging/kavu.svg at build time:
# the sizes Explorer and the Start menu ask for, the largest stored as PNG.
#   tools/windows-icon.sh SVG ICO
set -euo pipefail
svg=$1 ico=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngs=()
for size in 16 24 32 48 64 128; do
  rsvg-convert -w "$size" -h "$size" -o "$work/$size.png" "$svg"
  pngs+=("$work/$size.png")
done
rsvg-convert -w 256 -h 256 -o "$work/256.png" "$svg"
icotool -c -o "$ico" "${pngs[@]}" -r "$work/256.png"
