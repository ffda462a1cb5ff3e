#!/usr/bin/env bash
# Makes the small picture fixtures the loader tests read. The committed files
# are the output of this script; run it again only to change them.
# Needs python3, cjpeg (libjpeg-turbo-progs) and convert (imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Pictures with colour gradients, colour edges and fine detail.
source() {
python3 - "$@" <<'PY'
import sys
w, h = int(sys.argv[2]), int(sys.argv[3])
rows = bytearray()
for y in range(h):
    for x in range(w):
        # Fine detail in brightness only; colour edges on 16-pixel bounds.
        light = 50 if (x // 5 + y // 7) % 2 else 0
        r = x * 150 // (w - 1) + light
        g = y * 150 // (h - 1) + light
        b = (180 if (x // 64 + y // 48) % 2 else 40) + light
        rows += bytes((r, g, b))
open(sys.argv[1], "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rows)
PY
}
source "$work/source.ppm" 160 120
source "$work/odd.ppm" 157 117
source "$work/large.ppm" 640 480

cjpeg -quality 90 -sample 2x2 "$work/source.ppm" > photo_420.jpg
cjpeg -quality 90 -sample 2x1 "$work/source.ppm" > photo_422.jpg
cjpeg -quality 90 -sample 1x1 "$work/source.ppm" > photo_444.jpg
cjpeg -quality 90 -sample 2x2 "$work/odd.ppm" > photo_420_odd.jpg
cjpeg -quality 90 -sample 2x2 -restart 7B "$work/odd.ppm" > photo_restart.jpg
# Large enough for its scan to be split at the restart markers and decoded at once.
cjpeg -quality 50 -sample 2x2 -restart 1 "$work/large.ppm" > photo_restart_large.jpg
cjpeg -quality 90 -grayscale "$work/source.ppm" > photo_grey.jpg
cjpeg -quality 90 -progressive "$work/source.ppm" > photo_progressive.jpg

# Qt writes no GIF: a 37 x 23 one with a red left half and a blue right half.
convert -size 19x23 xc:'#ff0000' -size 18x23 xc:'#0000ff' +append -colors 4 halves.gif
