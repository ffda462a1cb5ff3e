#!/usr/bin/env bash
# Prints the seed folders of one fuzz target: seed_dirs.sh <target> <scratch folder>.
# The seeds are the tests' fixtures the target reads and its own seeds in
# tests/fuzz/seeds/. The drive classification reads a mount table and a device
# tree in one input: its seeds (the laptop's mount table, a NUL, and one device
# of its tree, small inputs for quick runs) are made into the scratch folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
target="$1"
scratch="$2"

case "$target" in
  wmf_player_fuzz) echo "$root/tests/data/wmf" ;;
  picture_loader_fuzz) echo "$root/tests/data/pictures" "$root/tests/data/pictures/colour" "$root/tests/data/wmf" ;;
  jpeg_fuzz | jpeg_full_fuzz) echo "$root/tests/data/pictures" "$root/tests/data/pictures/colour" ;;
  heif_reader_fuzz | raw_reader_fuzz) echo "$root/tests/data/pictures" ;;
  mountinfo_fuzz) echo "$root/tests/data/mountinfo" ;;
  drive_classification_fuzz)
    seeds="$scratch/drive_classification_fuzz"
    rm -rf "$seeds" && mkdir -p "$seeds"
    grep -v '^#' "$root/tests/data/drives/sysfs.tree" |
      awk -v out="$seeds/device" 'BEGIN { RS = "" } { print > (out NR) }'
    for device in "$seeds"/device*; do
      { cat "$root/tests/data/drives/mountinfo"; printf '\0'; cat "$device"; } >"$device.seed"
      rm "$device"
    done
    echo "$seeds"
    ;;
esac
if [ -d "$root/tests/fuzz/seeds/$target" ]; then echo "$root/tests/fuzz/seeds/$target"; fi
