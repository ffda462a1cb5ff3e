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

targets=(wmf_player_fuzz picture_loader_fuzz jpeg_fuzz text_reading_fuzz profile_file_fuzz
         settings_file_fuzz registry_value_fuzz command_line_fuzz mountinfo_fuzz
         drive_classification_fuzz)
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
  for dir in $(tests/fuzz/seed_dirs.sh "$target" build-asan/fuzz-seeds); do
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
