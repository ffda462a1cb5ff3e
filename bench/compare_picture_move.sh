#!/usr/bin/env bash
# Moves 200 photo-sized files (about 1.5 GB of random data) from one folder to
# another with Pictavo's safe move (every copy flushed, read back from the
# disk and compared before its source is deleted) and, side by side on the
# same data, with `rsync -a --remove-source-files` (which neither flushes nor
# reads back). Prints both wall times and the ratio; the target is at most 1.5.
#
#   BUILD_DIR=build ROUNDS=4 bench/compare_picture_move.sh
#
# The data is made once in $TMPDIR/pictavo-bench/photos and kept for later
# runs; each round copies it to a fresh source folder first (not timed).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
rounds=${ROUNDS:-4}
data=${DATA:-${TMPDIR:-/tmp}/pictavo-bench/photos}
bench=$build/bench/picture_move_bench

if ! command -v rsync >/dev/null; then
    apt-get update -qq && apt-get install -y -qq rsync >/dev/null
fi
if [ ! -x "$bench" ]; then
    cmake -S "$repo" -B "$build" -G Ninja >/dev/null
fi
ninja -C "$build" -j2 picture_move_bench >/dev/null

# 200 files of 6 to 9 MB (a camera's JPEGs), 1.5 GB together.
if [ ! -f "$data/.complete" ]; then
    rm -rf "$data" && mkdir -p "$data"
    for i in $(seq -w 1 200); do
        size=$(( 6000000 + (10#$i * 7919 % 200) * 15000 ))
        head -c "$size" /dev/urandom >"$data/IMG_0$i.JPG"
    done
    touch "$data/.complete"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pictavo-move.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Copies the data to a fresh source folder and flushes it, so that each
# timed move starts from the same state.
prepare() {
    rm -rf "$work/from" "$work/to"
    mkdir -p "$work/to"
    cp -a "$data" "$work/from"
    rm -f "$work/from/.complete"
    sync
}

count_and_check() {  # every file arrived whole and the source folder is empty
    local left arrived
    left=$(find "$work/from" -type f | wc -l)
    arrived=$(find "$work/to" -type f | wc -l)
    if [ "$left" -ne 0 ] || [ "$arrived" -ne 200 ] ||
       ! (cd "$work/to" && cmp -s <(cat IMG_*.JPG | md5sum) <(cd "$data" && cat IMG_*.JPG | md5sum)); then
        echo "$1 did not move every file whole ($left left, $arrived arrived)" >&2
        exit 1
    fi
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

run_pictavo() {
    prepare
    pictavo_ms=$("$bench" "$work/from" "$work/to" 2>/dev/null)
    count_and_check pictavo
}
run_rsync() {
    prepare
    local start
    start=$(now_ms)
    rsync -a --remove-source-files "$work/from/" "$work/to/"
    rsync_ms=$(( $(now_ms) - start ))
    count_and_check rsync
}

# The order alternates, so that what one run leaves behind (a busy disk)
# weighs on both alike.
best_pictavo=
best_rsync=
for round in $(seq "$rounds"); do
    if (( round % 2 )); then run_pictavo; run_rsync; else run_rsync; run_pictavo; fi
    echo "round $round: pictavo ${pictavo_ms} ms, rsync ${rsync_ms} ms"
    if [ -z "$best_pictavo" ] || [ "$pictavo_ms" -lt "$best_pictavo" ]; then best_pictavo=$pictavo_ms; fi
    if [ -z "$best_rsync" ] || [ "$rsync_ms" -lt "$best_rsync" ]; then best_rsync=$rsync_ms; fi
done

total=$(du -sb "$data" | cut -f1)
echo "moved 200 files, $(( total / 1000000 )) MB, best of $rounds rounds"
echo "pictavo (verified): ${best_pictavo} ms"
echo "rsync -a --remove-source-files: ${best_rsync} ms"
awk -v p="$best_pictavo" -v r="$best_rsync" 'BEGIN { printf "ratio pictavo / rsync: %.2f (target at most 1.5)\n", p / r }'
