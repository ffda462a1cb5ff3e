#!/usr/bin/env bash
# Draws the program's icon from resources/icons/pictavo.svg (a framed
# landscape: sky, sun, hills): the window icon resources/pictavo.png (64 x 64)
# and the sizes the desktop's icon theme asks for, resources/icons/N/pictavo.png.
# Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
resources="$(cd "$(dirname "$0")/.." && pwd)/resources"
svg=$resources/icons/pictavo.svg
rsvg-convert -w 64 -h 64 "$svg" -o "$resources/pictavo.png"
for size in 16 32 48 128 256; do
  mkdir -p "$resources/icons/$size"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$resources/icons/$size/pictavo.png"
done
echo "wrote the icons from $svg"
