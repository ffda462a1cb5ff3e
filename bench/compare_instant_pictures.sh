#!/usr/bin/env bash
# The instant paths side by side with `djpeg -scale 1/8` on the same 24 MP
# files, in one run: Pictavo's in-process open (median of RUNS opens) against
# djpeg's whole process (median wall time of RUNS runs).
#   1. a click on a camera-like JPEG that carries a 1920 x 1280 MPF preview;
#   2. a click on the same photo without a preview, with a restart marker
#      after every MCU row;
#   3. a click on the same photo plain: no preview, no restart markers (its
#      scan decoded in chunks at once);
#   4. Enter in the full-screen view with the next file read ahead: from the
#      key to the picture being ready for the screen.
#
#   BUILD_DIR=build RUNS=11 bench/compare_instant_pictures.sh
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
runs=${RUNS:-11}
work=${TMPDIR:-/tmp}/pictavo-bench
bench=$build/bench/picture_open_bench

missing=()
command -v djpeg >/dev/null || missing+=(libjpeg-turbo-progs)
command -v cjpeg >/dev/null || missing+=(libjpeg-turbo-progs)
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ ! -x "$bench" ]; then
    cmake -S "$repo" -B "$build" -G Ninja >/dev/null
    ninja -C "$build" -j2 picture_open_bench >/dev/null
fi

mkdir -p "$work"
camera=$work/camera_6000x4000_preview.jpg
restart=$work/photo_6000x4000_restart.jpg
plain=$work/photo_6000x4000_plain.jpg
if [ ! -f "$camera" ] || [ ! -f "$restart" ] || [ ! -f "$plain" ]; then
    "$bench" --make-photo "$work/photo.ppm"
    "$bench" --make-photo "$work/preview.ppm" 1920 1280
    cjpeg -quality 90 -restart 1 "$work/photo.ppm" >"$restart"
    cjpeg -quality 90 "$work/photo.ppm" >"$plain"
    cjpeg -quality 90 "$work/preview.ppm" >"$work/preview.jpg"
    python3 "$repo/tests/data/pictures/make_preview_fixtures.py" --mpf "$plain" \
        "$work/preview.jpg" "$camera"
    rm -f "$work/photo.ppm" "$work/preview.ppm" "$work/preview.jpg"
fi

source "$repo/bench/timing.sh"

report() {  # name, pictavo ms, djpeg ms, target
    printf '%-34s pictavo %8.2f ms   djpeg -scale 1/8 %8.2f ms   ratio %s  (%s)\n' \
        "$1" "$2" "$3" "$(ratio "$2" "$3")" "$4"
}

camera_djpeg=$(process_ms djpeg -scale 1/8 -outfile /dev/null "$camera")
camera_click=$(inprocess_ms "$bench" "$camera" "$runs")
report "click, camera photo with preview" "$camera_click" "$camera_djpeg" "target <= 0.35"

restart_djpeg=$(process_ms djpeg -scale 1/8 -outfile /dev/null "$restart")
restart_click=$(inprocess_ms "$bench" "$restart" "$runs")
report "click, restart markers, no preview" "$restart_click" "$restart_djpeg" "target <= 0.5"

plain_djpeg=$(process_ms djpeg -scale 1/8 -outfile /dev/null "$plain")
plain_click=$(inprocess_ms "$bench" "$plain" "$runs")
report "click, plain: no preview, no RST" "$plain_click" "$plain_djpeg" "target <= 0.55"

enter=$(inprocess_ms "$bench" --read-ahead "$camera" "$runs")
report "Enter full screen, read ahead" "$enter" "$camera_djpeg" "target < 20 ms"
