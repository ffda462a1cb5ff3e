#!/usr/bin/env bash
# Opens a 6000 x 4000 JPEG the way a click in Pictavo does (fitted into the
# 425 x 345 picture area) and, side by side on the same file, with
# `djpeg -scale 1/8` and `feh --loadable`. Prints the median wall time and
# peak memory of each whole process over RUNS runs, and the ratios.
#
#   BUILD_DIR=build RUNS=11 bench/compare_picture_open.sh
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
runs=${RUNS:-11}
photo=${PHOTO:-${TMPDIR:-/tmp}/pictavo-bench/photo_6000x4000.jpg}
bench=$build/bench/picture_open_bench

missing=()
command -v djpeg >/dev/null || missing+=(libjpeg-turbo-progs)
command -v feh >/dev/null || missing+=(feh)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ ! -x "$bench" ]; then
    cmake -S "$repo" -B "$build" -G Ninja >/dev/null
    ninja -C "$build" -j2 picture_open_bench >/dev/null
fi
if [ ! -f "$photo" ]; then
    mkdir -p "$(dirname "$photo")"
    "$bench" --make-photo "$photo"
fi

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# One run: appends "<wall ms> <peak KiB>" to $results/<name>.
run() {
    local name=$1
    shift
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$results/peak" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 )) $(cat "$results/peak")" >>"$results/$name"
}

pictavo=("$bench" "$photo")
djpeg=(djpeg -scale 1/8 -outfile /dev/null "$photo")
feh=(feh --loadable "$photo")

# One warm-up each, then the three in turn so that drift hits all alike.
run warmup "${pictavo[@]}"; run warmup "${djpeg[@]}"; run warmup "${feh[@]}"
for _ in $(seq "$runs"); do
    run pictavo "${pictavo[@]}"
    run djpeg "${djpeg[@]}"
    run feh "${feh[@]}"
done

median() {  # column of $results/$1
    cut -d' ' -f"$2" "$results/$1" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

printf '%-10s %12s %14s\n' "" "wall ms" "peak MiB"
for name in pictavo djpeg feh; do
    printf '%-10s %12.1f %14.1f\n' "$name" "$(median $name 1 | awk '{print $1 / 1000}')" \
        "$(median $name 2 | awk '{print $1 / 1024}')"
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo
echo "time   pictavo / djpeg -scale 1/8: $(ratio "$(median pictavo 1)" "$(median djpeg 1)")  (target <= 1.2)"
echo "time   pictavo / feh:              $(ratio "$(median pictavo 1)" "$(median feh 1)")  (target <= 0.5)"
echo "memory pictavo / feh:              $(ratio "$(median pictavo 2)" "$(median feh 2)")  (target <= 0.3)"
