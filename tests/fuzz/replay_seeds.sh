#!/usr/bin/env bash
# Replays a fuzz target's seeds: replay_seeds.sh <program> <target> <scratch folder>.
set -euo pipefail
program="$1"
target="$2"
scratch="$3"
mkdir -p "$scratch"
# shellcheck disable=SC2046
exec "$program" $("$(dirname "$0")/seed_dirs.sh" "$target" "$scratch")
