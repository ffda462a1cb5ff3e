#!/usr/bin/env bash
# A double click in the full-screen view of a 1920 x 1080 screen on the 24 MP
# benchmark photo, plain (no restart markers) and with a restart marker after
# every MCU row, in one run (build/bench/zoom_bench, median of RUNS double
# clicks; the window's own drawing into a frame of the screen's size):
#   a. from the double click to the first magnified frame painted (the
#      picture already shown, magnified), target under 16 ms;
#   b. from the double click to the sharp 100 % pixels painted (the full
#      picture decoded in the background), against `djpeg` decoding the file
#      at full scale to /dev/null (whole process, median of RUNS runs);
#   c. one frame after a drag at 100 % and at 400 %, target under 8 ms;
#   d. the peak memory while zoomed, with the full picture's own size.
#
#   BUILD_DIR=build RUNS=11 bench/compare_zoom.sh
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
runs=${RUNS:-11}
work=${TMPDIR:-/tmp}/pictavo-bench
maker=$build/bench/picture_open_bench
bench=$build/bench/zoom_bench

missing=()
command -v djpeg >/dev/null || missing+=(libjpeg-turbo-progs)
command -v cjpeg >/dev/null || missing+=(libjpeg-turbo-progs)
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ ! -x "$bench" ] || [ ! -x "$maker" ]; then
    cmake -S "$repo" -B "$build" -G Ninja >/dev/null
    ninja -C "$build" -j2 picture_open_bench zoom_bench >/dev/null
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

value() {  # the number after a label in the bench's output
    sed -n "s/^$1[^0-9]*\([0-9.]*\).*/\1/p" <<<"$2"
}

for photo in "$plain" "$restart"; do
    name=$(basename "$photo")
    out=$("$bench" "$photo" "$runs")
    djpeg_ms=$(process_ms djpeg -outfile /dev/null "$photo")
    first=$(value "first frame median" "$out")
    sharp=$(value "sharp 100 % median" "$out")
    pan100=$(value "pan 100 % median" "$out")
    pan400=$(value "pan 400 % median" "$out")
    echo "$name ($(head -n 1 <<<"$out"))"
    printf '  a. first magnified frame    %8.2f ms   (target < 16 ms)\n' "$first"
    printf '  b. sharp 100 %% pixels       %8.2f ms   djpeg full scale %8.2f ms   ratio %s  (target <= 0.6)\n' \
        "$sharp" "$djpeg_ms" "$(ratio "$sharp" "$djpeg_ms")"
    printf '  c. panned frame at 100 %%    %8.2f ms   at 400 %% %8.2f ms   (target < 8 ms)\n' \
        "$pan100" "$pan400"
    printf '  d. %s\n' "$(grep '^memory' <<<"$out")"
done
