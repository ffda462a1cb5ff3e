#!/usr/bin/env bash
# Makes the HEIC and AVIF fixtures the loader tests read: a 128 x 96 picture,
# red on its left half and blue on its right, encoded by heif-enc and avifenc
# with and without a thumbnail, turned and mirrored, and with a colour
# profile. The committed files are the output of this script; run it again
# only to change them. Needs cjpeg (libjpeg-turbo-progs), heif-enc
# (libheif-examples), avifenc (libavif-bin), g++ with libheif-dev, and
# colord-data for the Adobe RGB profile.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/halves.ppm" <<'PY'
import sys
w, h = 128, 96
rows = bytearray()
for y in range(h):
    for x in range(w):
        rows += bytes((220, 20, 20) if x < w // 2 else (20, 20, 220))
open(sys.argv[1], "wb").write(b"P6\n%d %d\n255\n" % (w, h) + rows)
PY
cjpeg -quality 95 -sample 1x1 "$work/halves.ppm" > "$work/halves.jpg"

heif-enc -q 90 -o heif_plain.heic "$work/halves.jpg"
# A thumbnail of 64 x 48 beside the picture.
heif-enc -q 90 -t 64 -o heif_thumbnail.heic "$work/halves.jpg"
avifenc --min 10 --max 10 "$work/halves.jpg" avif_plain.avif >/dev/null
# Turned a quarter anticlockwise, and mirrored left to right.
avifenc --min 10 --max 10 --irot 1 "$work/halves.jpg" avif_turned.avif >/dev/null
avifenc --min 10 --max 10 --imir 1 "$work/halves.jpg" avif_mirrored.avif >/dev/null
# Display P3 primaries with the sRGB curve (nclx), as phones tag their photos.
avifenc --min 10 --max 10 --cicp 12/13/6 "$work/halves.jpg" avif_display_p3.avif >/dev/null
avifenc --min 10 --max 10 --icc /usr/share/color/icc/colord/AdobeRGB1998.icc "$work/halves.jpg" \
  avif_adobe_rgb.avif >/dev/null

g++ -std=c++17 -O1 -o "$work/make_heif_thumbnail_fixture" make_heif_thumbnail_fixture.cpp -lheif
"$work/make_heif_thumbnail_fixture" heif_green_thumbnail.heic
