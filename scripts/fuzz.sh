#!/usr/bin/env bash
# Builds the fuzz targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-asan/ and runs each for a while from its seed corpus.
#   PICTAVO_FUZZ_SECONDS  seconds per target (default 60)
#   PICTAVO_FUZZ_RUNS     or this many inputs per target, however long it takes
#   PICTAVO_FUZZ_ONLY     run only the targets whose names match this pattern
# A finding stops the run: its input is saved in build-asan/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${PICTAVO_FUZZ_SECONDS:-60}"
only="${PICTAVO_FUZZ_ONLY:-.}"
if [ -n "${PICTAVO_FUZZ_RUNS:-}" ]; then
  budget=(-runs="$PICTAVO_FUZZ_RUNS")
  what="$PICTAVO_FUZZ_RUNS inputs"
else
  budget=(-max_total_time="$seconds")
  what="${seconds} s"
fi

scripts/configure-checked.sh build-asan address,undefined
cmake --build build-asan -j "$(nproc)" --target fuzz_targets

# The seeds of each target: the tests' fixtures it reads, and its own seeds.
seeds_of() {
  case "$1" in
    wmf_player_fuzz) echo tests/data/wmf ;;
    picture_loader_fuzz) echo tests/data/pictures tests/data/wmf ;;
    jpeg_fuzz) echo tests/data/pictures ;;
    mountinfo_fuzz) echo tests/data/mountinfo ;;
    drive_classification_fuzz) echo build-asan/fuzz-seeds/drive_classification_fuzz ;;
  esac
  [ -d "tests/fuzz/seeds/$1" ] && echo "tests/fuzz/seeds/$1"
  return 0
}

targets=(wmf_player_fuzz picture_loader_fuzz jpeg_fuzz text_reading_fuzz profile_file_fuzz
         settings_file_fuzz registry_value_fuzz command_line_fuzz mountinfo_fuzz
         drive_classification_fuzz)
# The drive classification reads a mount table and a device tree in one input:
# the laptop's mount table, a NUL, and one device of its tree (the tree's
# paragraphs), small inputs for quick runs.
seeds=build-asan/fuzz-seeds/drive_classification_fuzz
rm -rf "$seeds" && mkdir -p "$seeds"
grep -v '^#' tests/data/drives/sysfs.tree |
  awk -v out="$seeds/device" 'BEGIN { RS = "" } { print > (out NR) }'
for device in "$seeds"/device*; do
  { cat tests/data/drives/mountinfo; printf '\0'; cat "$device"; } >"$device.seed" && rm "$device"
done
# The targets that read from files write each input to a scratch file: in
# memory, they run several times faster.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
mkdir -p build-asan/fuzz-findings
for target in "${targets[@]}"; do
  [[ "$target" =~ $only ]] || continue
  corpus="build-asan/fuzz-corpus/$target"
  mkdir -p "$corpus"
  # shellcheck disable=SC2046
  for dir in $(seeds_of "$target"); do
    find "$dir" -maxdepth 1 -type f ! -name '*.sh' -exec cp -n {} "$corpus/" \;
  done
  echo "== $target: $what"
  log="build-asan/fuzz-findings/$target.log"
  if ! "build-asan/tests/fuzz/$target" "$corpus" "${budget[@]}" -timeout=20 \
      -rss_limit_mb=2560 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="build-asan/fuzz-findings/$target-" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target found a failure (its input is in build-asan/fuzz-findings/)"
    exit 1
  fi
  # The last status line (edges covered, features, corpus) and the totals.
  grep -E '^#[0-9]+' "$log" | tail -n 1 || true
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" || true
done
