#!/usr/bin/env bash
# Configures (once) a checked build with clang: configure-checked.sh <folder> <sanitizers>.
# The address,undefined build also holds the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="$1"
sanitizers="$2"
fuzz=OFF
[ "$sanitizers" = address,undefined ] && fuzz=ON
if [ ! -f "$folder/build.ninja" ]; then
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DPICTAVO_SANITIZE="$sanitizers" -DPICTAVO_FUZZ="$fuzz"
fi
