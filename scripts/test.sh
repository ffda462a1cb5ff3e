#!/usr/bin/env bash
# Installs what is missing, builds and runs every test of the normal build
# headless: unit and widget tests, the end-to-end runs, the print and package
# tests, the Windows layer under Wine, and each fuzz target over its seeds.
#   --deep  then the unit tests under the sanitizers and a timed fuzzing
#           campaign (what CI runs)
set -euo pipefail
cd "$(dirname "$0")/.."
deep=false
case "${1:-}" in
  "") ;;
  --deep) deep=true ;;
  *) echo "usage: $0 [--deep]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
scripts/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 600)
if $deep; then
  scripts/sanitizers.sh
  scripts/fuzz.sh
fi
