#!/usr/bin/env bash
# Moves 200 photo-sized files (about 1.5 GB of random data) from one folder to
# another with Pictavo's safe move (on its worker thread; every copy flushed,
# read back from the disk and compared before its source is deleted) and,
# side by side on the same data, with three anchors:
#
#   rsync            rsync -a --remove-source-files: neither flushes nor reads back
#   rsync+sync       the same, then sync: the copies are on the disk (durable)
#   +cold read-back  that, then every copy read back from the disk (not from
#                    memory): the floor for a move that verifies from the disk
#
# Prints the wall times and the ratio of Pictavo to the floor; the target is at
# most 1.1. Where FUSE and the NTFS tools are present (package ntfs-3g) it also
# moves onto an NTFS image mounted by ntfs-3g, against rsync+sync onto it.
#
#   BUILD_DIR=build ROUNDS=4 FILES=200 NTFS=1 bench/compare_picture_move.sh
#
# The data is made once in $TMPDIR/pictavo-bench/photos and kept for later
# runs; each round copies it to a fresh source folder first (not timed).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
rounds=${ROUNDS:-4}
files=${FILES:-200}
use_ntfs=${NTFS:-1}
data=${DATA:-${TMPDIR:-/tmp}/pictavo-bench/photos-$files}
bench=$build/bench/picture_move_bench

if ! command -v rsync >/dev/null; then
    apt-get update -qq && apt-get install -y -qq rsync >/dev/null
fi
if [ ! -x "$bench" ]; then
    cmake -S "$repo" -B "$build" -G Ninja >/dev/null
fi
ninja -C "$build" -j2 picture_move_bench >/dev/null

# Files of 6 to 9 MB (a camera's JPEGs); 200 of them make 1.5 GB.
if [ ! -f "$data/.complete" ]; then
    rm -rf "$data" && mkdir -p "$data"
    for i in $(seq -w 1 "$files"); do
        size=$(( 6000000 + (10#$i * 7919 % 200) * 15000 ))
        head -c "$size" /dev/urandom >"$data/IMG_0$i.JPG"
    done
    touch "$data/.complete"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pictavo-move.XXXXXX")
ntfs_mounted=
cleanup() {
    if [ -n "$ntfs_mounted" ]; then fusermount3 -u "$work/ntfs" 2>/dev/null || fusermount -u "$work/ntfs"; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Copies the data to a fresh source folder and flushes it, so that each
# timed move starts from the same state. $1 is the destination folder.
prepare() {
    rm -rf "$work/from" "$1"
    mkdir -p "$1"
    cp -a "$data" "$work/from"
    rm -f "$work/from/.complete"
    sync
}

count_and_check() {  # every file arrived whole and the source folder is empty
    local left arrived
    left=$(find "$work/from" -type f | wc -l)
    arrived=$(find "$2" -type f | wc -l)
    if [ "$left" -ne 0 ] || [ "$arrived" -ne "$files" ] ||
       ! (cd "$2" && cmp -s <(cat IMG_*.JPG | md5sum) <(cd "$data" && cat IMG_*.JPG | md5sum)); then
        echo "$1 did not move every file whole ($left left, $arrived arrived)" >&2
        exit 1
    fi
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Reads every copy back from the disk: its pages in memory are dropped first
# (they are clean after the sync), as the verified move does.
read_back_cold() {
    python3 - "$1" <<'PY'
import os, sys
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    fd = os.open(os.path.join(folder, name), os.O_RDONLY)
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    while os.read(fd, 1 << 20):
        pass
    os.close(fd)
PY
}

run_pictavo() {  # $1: destination
    prepare "$1"
    pictavo_ms=$("$bench" "$work/from" "$1" 2>/dev/null)
    count_and_check pictavo "$1"
}
# Sets rsync_ms, synced_ms and floor_ms: the three anchors of one run.
run_rsync() {  # $1: destination
    prepare "$1"
    local start
    start=$(now_ms)
    rsync -a --remove-source-files "$work/from/" "$1/"
    rsync_ms=$(( $(now_ms) - start ))
    sync
    synced_ms=$(( $(now_ms) - start ))
    read_back_cold "$1"
    floor_ms=$(( $(now_ms) - start ))
    count_and_check rsync "$1"
}

min() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }

# The order alternates, so that what one run leaves behind (a busy disk)
# weighs on both alike. $1: destination, $2: what it is.
compare() {
    local to=$1 where=$2 best_p= best_r= best_s= best_f=
    for round in $(seq "$rounds"); do
        if (( round % 2 )); then run_pictavo "$to"; run_rsync "$to"; else run_rsync "$to"; run_pictavo "$to"; fi
        echo "$where, round $round: pictavo ${pictavo_ms} ms, rsync ${rsync_ms} ms," \
             "rsync+sync ${synced_ms} ms, +cold read-back ${floor_ms} ms"
        best_p=$(min "$best_p" "$pictavo_ms"); best_r=$(min "$best_r" "$rsync_ms")
        best_s=$(min "$best_s" "$synced_ms"); best_f=$(min "$best_f" "$floor_ms")
    done
    echo "$where: best of $rounds rounds"
    echo "  pictavo (verified, worker thread):  ${best_p} ms"
    echo "  rsync -a --remove-source-files:     ${best_r} ms"
    echo "  rsync + sync:                       ${best_s} ms"
    echo "  rsync + sync + cold read-back:      ${best_f} ms"
    awk -v p="$best_p" -v s="$best_s" -v f="$best_f" 'BEGIN {
        printf "  ratio pictavo / (rsync + sync): %.2f\n", p / s
        printf "  ratio pictavo / floor: %.2f (target at most 1.1)\n", p / f }'
}

total=$(du -sb "$data" | cut -f1)
echo "moving $files files, $(( total / 1000000 )) MB"
compare "$work/to" "same disk"

if [ "$use_ntfs" = 1 ]; then
    mkntfs=$(command -v mkntfs || echo /usr/sbin/mkntfs)
    if [ -e /dev/fuse ] && [ -x "$mkntfs" ] && command -v ntfs-3g >/dev/null; then
        truncate -s $(( total * 2 + (64 << 20) )) "$work/ntfs.img"
        "$mkntfs" -F -q -f "$work/ntfs.img" 2>/dev/null
        mkdir -p "$work/ntfs"
        ntfs-3g "$work/ntfs.img" "$work/ntfs"
        ntfs_mounted=1
        compare "$work/ntfs/to" "NTFS image (ntfs-3g)"
    else
        echo "NTFS image: skipped (no /dev/fuse, or the ntfs-3g package is not installed)"
    fi
fi
