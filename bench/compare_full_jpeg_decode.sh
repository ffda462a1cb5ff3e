#!/usr/bin/env bash
# The full-size decode of a 24 MP JPEG (what zooming to 100 % and printing
# ask for) side by side with `djpeg` at full scale on the same files, in one
# run: Pictavo's in-process decode (median of RUNS decodes: reading the file,
# decoding it on every core, the picture ready) against djpeg's whole
# process to /dev/null (median wall time of RUNS runs), and against the
# general route (Qt's JPEG reader) in the same process.
#   1. the photo with a restart marker after every MCU row (its scan split
#      at them);
#   2. the same photo plain, without restart markers (its scan split into
#      chunks).
#
#   BUILD_DIR=build RUNS=11 bench/compare_full_jpeg_decode.sh
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
runs=${RUNS:-11}
work=${TMPDIR:-/tmp}/pictavo-bench
bench=$build/bench/full_jpeg_decode_bench
maker=$build/bench/picture_open_bench

missing=()
command -v djpeg >/dev/null || missing+=(libjpeg-turbo-progs)
command -v cjpeg >/dev/null || missing+=(libjpeg-turbo-progs)
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ ! -x "$bench" ] || [ ! -x "$maker" ]; then
    cmake -S "$repo" -B "$build" -G Ninja >/dev/null
    ninja -C "$build" -j2 full_jpeg_decode_bench picture_open_bench >/dev/null
fi

# The same photos as bench/compare_instant_pictures.sh makes.
mkdir -p "$work"
restart=$work/photo_6000x4000_restart.jpg
plain=$work/photo_6000x4000_plain.jpg
if [ ! -f "$restart" ] || [ ! -f "$plain" ]; then
    "$maker" --make-photo "$work/photo.ppm"
    cjpeg -quality 90 -restart 1 "$work/photo.ppm" >"$restart"
    cjpeg -quality 90 "$work/photo.ppm" >"$plain"
    rm -f "$work/photo.ppm"
fi

source "$repo/bench/timing.sh"

report() {  # name, pictavo ms, djpeg ms, general route ms
    printf '%-26s pictavo %8.2f ms   djpeg %8.2f ms   ratio %s (target <= 0.6)   general route %8.2f ms\n' \
        "$1" "$2" "$3" "$(ratio "$2" "$3")" "$4"
}

for photo in "$restart" "$plain"; do
    name=$([ "$photo" = "$restart" ] && echo "restart markers" || echo "plain: no restart markers")
    djpeg_ms=$(process_ms djpeg -outfile /dev/null "$photo")
    pictavo_ms=$(inprocess_ms "$bench" "$photo" "$runs")
    general_ms=$(inprocess_ms "$bench" --general "$photo" "$runs")
    report "$name" "$pictavo_ms" "$djpeg_ms" "$general_ms"
done
