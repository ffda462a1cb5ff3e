#!/usr/bin/env bash
# A click on a 24 MP HEIC and on a 24 MP camera RAW file side by side with
# the command-line tools that do the same, in one run: Pictavo's in-process
# open at the picture area's size (median of RUNS opens) against the tools'
# whole processes (median wall time of RUNS runs).
#   1. a HEIC with a 640 x 427 thumbnail, against heif-convert of the file to
#      a JPEG;
#   2. the same HEIC without a thumbnail, against the same;
#   3. a DNG with a full-size JPEG preview, against `simple_dcraw -e` (the
#      preview taken out) followed by `djpeg -scale 1/8` on it.
#
#   BUILD_DIR=build RUNS=11 bench/compare_heif_raw_pictures.sh
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
runs=${RUNS:-11}
work=${TMPDIR:-/tmp}/pictavo-bench
bench=$build/bench/picture_open_bench

missing=()
command -v djpeg >/dev/null || missing+=(libjpeg-turbo-progs)
command -v heif-enc >/dev/null || missing+=(libheif-examples)
command -v simple_dcraw >/dev/null || missing+=(libraw-bin)
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ ! -x "$bench" ]; then
    cmake -S "$repo" -B "$build" -G Ninja >/dev/null
    ninja -C "$build" -j2 picture_open_bench >/dev/null
fi

mkdir -p "$work"
heic_thumb=$work/photo_6000x4000_thumbnail.heic
heic_plain=$work/photo_6000x4000.heic
dng=$work/camera_6000x4000_preview.dng
if [ ! -f "$heic_thumb" ] || [ ! -f "$heic_plain" ] || [ ! -f "$dng" ]; then
    "$bench" --make-photo "$work/photo.jpg"
    heif-enc -q 80 -p preset=ultrafast -t 640 -o "$heic_thumb" "$work/photo.jpg"
    heif-enc -q 80 -p preset=ultrafast -o "$heic_plain" "$work/photo.jpg"
    python3 "$repo/tests/data/pictures/make_raw_fixtures.py" --dng 6000 4000 "$work/photo.jpg" "$dng"
    rm -f "$work/photo.jpg"
fi

source "$repo/bench/timing.sh"

report() {  # name, pictavo ms, tool, tool ms, target
    printf '%-30s pictavo %8.2f ms   %-26s %8.2f ms   ratio %s  (%s)\n' \
        "$1" "$2" "$3" "$4" "$(ratio "$2" "$4")" "$5"
}

# The preview taken out and decoded at an eighth, as one user-visible step.
dcraw_preview() {
    simple_dcraw -e "$1" && djpeg -scale 1/8 -outfile /dev/null "$1.thumb.jpg"
}

convert_thumb=$(process_ms heif-convert -q 90 "$heic_thumb" "$work/converted.jpg")
click_thumb=$(inprocess_ms "$bench" "$heic_thumb" "$runs")
report "click, HEIC with thumbnail" "$click_thumb" "heif-convert" "$convert_thumb" "target <= 0.2"

convert_plain=$(process_ms heif-convert -q 90 "$heic_plain" "$work/converted.jpg")
click_plain=$(inprocess_ms "$bench" "$heic_plain" "$runs")
report "click, HEIC, no thumbnail" "$click_plain" "heif-convert" "$convert_plain" "target <= 1.0"

dcraw=$(process_ms dcraw_preview "$dng")
click_raw=$(inprocess_ms "$bench" "$dng" "$runs")
report "click, DNG with preview" "$click_raw" "simple_dcraw -e + djpeg 1/8" "$dcraw" "target <= 0.5"
rm -f "$work/converted.jpg" "$dng.thumb.jpg"
