#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 600)
# The same unit tests under the sanitizers, then a short fuzzing campaign.
scripts/sanitizers.sh
scripts/fuzz.sh
