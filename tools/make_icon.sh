#!/usr/bin/env bash
# Draws the program's icon, resources/pictavo.png: a framed landscape
# (sky, sun, hills). Needs ImageMagick.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/resources/pictavo.png"
convert -size 64x64 xc:none \
  -fill '#2b4f8c' -draw 'roundrectangle 2,6 61,57 6,6' \
  -fill '#9fd3ff' -draw 'rectangle 7,11 56,52' \
  -fill '#ffd23f' -draw 'circle 44,21 44,27' \
  -fill '#3f8f3a' -draw 'polygon 7,52 22,30 34,44 42,36 56,52' \
  -fill '#2f6e2b' -draw 'polygon 7,52 16,42 26,52' \
  -strip "$out"
echo "wrote $out"
