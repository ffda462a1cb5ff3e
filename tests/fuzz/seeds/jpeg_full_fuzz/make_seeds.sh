#!/usr/bin/env bash
# Makes the full-size decoder's own seeds: small pictures of the kinds it
# decodes beside the test photos (restart markers in grey and 4:2:2, 4:4:0,
# luma stored at half size), with cjpeg (libjpeg-turbo-progs).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import random, sys
random.seed(3)
def ppm(path, w, h):
    rows = bytearray()
    for y in range(h):
        for x in range(w):
            n = random.randrange(20)
            rows += bytes(((x * 255 // max(w - 1, 1) + n) % 256,
                           (y * 200 // max(h - 1, 1) + n) % 256, ((x + y) * 7 + n) % 256))
    open(path, 'wb').write(b"P6\n%d %d\n255\n" % (w, h) + rows)
for name, w, h in (("s1", 37, 29), ("s2", 41, 23), ("s3", 33, 35), ("s4", 70, 50), ("s5", 24, 16)):
    ppm("%s/%s.ppm" % (sys.argv[1], name), w, h)
PY
cjpeg -quality 80 -sample 2x1 -restart 2B "$work/s1.ppm" >restart_422.jpg
cjpeg -quality 70 -grayscale -restart 1 "$work/s2.ppm" >restart_grey.jpg
cjpeg -quality 85 -sample 1x2 "$work/s3.ppm" >sampled_440.jpg
cjpeg -quality 75 -sample 2x2 -optimize "$work/s4.ppm" >plain_420.jpg
cjpeg -quality 95 -sample 1x1,2x2,1x1 "$work/s5.ppm" >luma_widened.jpg
