#!/usr/bin/env bash
# Runs a cross-built test program under Wine in a throw-away Wine prefix,
# headless. The prefix maps D: to an empty folder that Wine is told is a
# floppy drive, so drive types have a removable drive to report.
#   run_under_wine.sh program.exe [gtest arguments]
set -euo pipefail
program=$1
shift

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pictavo-wine.XXXXXX")
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
export XDG_CACHE_HOME=$scratch/home/.cache WINEPREFIX=$scratch/prefix WINEARCH=win64
export WINEDEBUG=-all DISPLAY= WAYLAND_DISPLAY= LC_ALL=C.UTF-8
# No runtimes to download, no desktop menus to write.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME" "$WINEPREFIX" "$scratch/card"
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
trap "exit 1" INT TERM

# A server that outlives each step (by 30 seconds, should this script be killed)
# keeps every step below from starting its own.
wineserver -p30
wine wineboot -i >"$scratch/boot.log" 2>&1 || { cat "$scratch/boot.log"; exit 1; }
ln -s ../../card "$WINEPREFIX/dosdevices/d:"
wine reg add 'HKLM\Software\Wine\Drives' /v 'd:' /d floppy /f >/dev/null
# The mount manager reads the drive types when it starts: start again.
wineserver -k
wineserver -w
wineserver -p30
wine "$program" "$@"
