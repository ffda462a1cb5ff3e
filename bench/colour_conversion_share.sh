#!/usr/bin/env bash
# The colour conversion's share of a click on a 24 MP camera-like JPEG tagged
# with the Adobe RGB (1998) profile of colord-data (target: under 5 %), and of
# opening it for a 1920 x 1080 full-screen view.
#
#   BUILD_DIR=build RUNS=11 bench/colour_conversion_share.sh
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
runs=${RUNS:-11}
work=${TMPDIR:-/tmp}/pictavo-bench
profile=/usr/share/color/icc/colord/AdobeRGB1998.icc

missing=()
command -v cjpeg >/dev/null || missing+=(libjpeg-turbo-progs)
[ -f "$profile" ] || missing+=(colord-data)
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi
for target in picture_open_bench colour_conversion_bench; do
    if [ ! -x "$build/bench/$target" ]; then
        cmake -S "$repo" -B "$build" -G Ninja >/dev/null
        ninja -C "$build" -j2 "$target" >/dev/null
    fi
done

mkdir -p "$work"
tagged=$work/photo_6000x4000_adobe.jpg
if [ ! -f "$tagged" ]; then
    "$build/bench/picture_open_bench" --make-photo "$work/photo.ppm"
    cjpeg -quality 90 -icc "$profile" "$work/photo.ppm" >"$tagged"
    rm -f "$work/photo.ppm"
fi

"$build/bench/colour_conversion_bench" "$tagged" "$runs"
echo "target: the click's share under 5 %"
