#!/usr/bin/env bash
# Opens a 6000 x 4000 JPEG the way a file manager's "Open With" does: the real
# program started with the file as its argument, timed from the process start
# to the fitted picture painted in the main window and sent to the screen.
# The program tells that moment on the monotonic clock and ends right after
# it, asked by PICTAVO_EXIT_AFTER_FIRST_PAINT=1; the time to the end of the
# process is printed too. Side by side, in turn on the same file: the whole
# process of `djpeg -scale 1/8`, and a bare Qt window (a program of its own
# that paints one colour and ends), what any Qt program pays before it paints.
# Prints the median wall time of each over RUNS runs, and the ratios.
#
#   BUILD_DIR=build RUNS=11 bench/compare_open_from_file_manager.sh
#
# It runs headless on a private X server (Xvfb) inside a private D-Bus session,
# as a desktop has one, with a throw-away HOME; both are set up before the
# timed runs and not counted.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
runs=${RUNS:-11}
photo=${PHOTO:-${TMPDIR:-/tmp}/pictavo-bench/photo_6000x4000.jpg}
program=$build/pictavo
maker=$build/bench/picture_open_bench
baseline=$build/bench/bare_qt_window_baseline

missing=()
command -v djpeg >/dev/null || missing+=(libjpeg-turbo-progs)
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v dbus-run-session >/dev/null || missing+=(dbus)
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if [ ! -x "$program" ] || [ ! -x "$maker" ] || [ ! -x "$baseline" ]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2 --target pictavo picture_open_bench bare_qt_window_baseline >/dev/null
fi
if [ ! -f "$photo" ]; then
    mkdir -p "$(dirname "$photo")"
    "$maker" --make-photo "$photo"
fi

# Inside the private D-Bus session: the timed runs. Each process is timed
# from its start by python's clock, without a shell in between: to the paint
# it tells of (the same monotonic clock) and to its end.
if [ "${1:-}" = "--in-session" ]; then
    exec python3 - "$program" "$baseline" "$photo" "$runs" <<'PY'
import os, re, statistics, subprocess, sys, time

program, baseline, photo, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
commands = {
    "pictavo": [program, photo],
    "bare": [baseline],
    "djpeg": ["djpeg", "-scale", "1/8", "-outfile", "/dev/null", photo],
}
env = dict(os.environ, PICTAVO_EXIT_AFTER_FIRST_PAINT="1")

def run(name):
    command = commands[name]
    start = time.monotonic_ns()
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, timeout=30)
    end = time.monotonic_ns()
    stderr = done.stderr.decode(errors="replace")
    if done.returncode != 0:
        sys.exit(f"failed: {' '.join(command)}\n{stderr}")
    painted = re.search(r"first paint at (\d+) ns", stderr)
    if name != "djpeg" and not painted:
        sys.exit(f"no paint told by: {' '.join(command)}\n{stderr}")
    paint = (int(painted.group(1)) - start) / 1e6 if painted else None
    return paint, (end - start) / 1e6

# Two warm-ups each (the first start copies the program's font and finds the
# browser), then all in turn so that drift hits them alike.
for _ in range(2):
    for name in commands:
        run(name)
times = {name: [] for name in commands}
for _ in range(runs):
    for name in commands:
        times[name].append(run(name))

def median(name, index):
    return statistics.median(t[index] for t in times[name])

d = median("djpeg", 1)
rows = [
    ("pictavo FILE, to the painted picture", median("pictavo", 0)),
    ("pictavo FILE, to the process end", median("pictavo", 1)),
    ("bare Qt window, to its paint", median("bare", 0)),
    ("bare Qt window, to the process end", median("bare", 1)),
    ("djpeg -scale 1/8, whole process", d),
]
print(f"{'':40} {'median wall ms':>15} {'/ djpeg':>8}")
for label, ms in rows:
    print(f"{label:40} {ms:15.1f} {ms / d:8.2f}")
print()
print(f"time pictavo to the painted picture / djpeg -scale 1/8: {rows[0][1] / d:.2f}  (target <= 1.0)")
PY
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A throw-away HOME with its XDG folders and a default web browser, so that
# the start-up finds one and shows no message.
home=$work/home
mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime"
chmod 700 "$home/runtime"
python3 "$repo/tests/e2e/e2e_fixtures.py" --browser "$home" >/dev/null

# A free display number for the private X server.
display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=$n
        break
    fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done

env -i PATH="$PATH" HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home/runtime" DISPLAY=":$display" LANG=C.UTF-8 \
    BUILD_DIR="$build" RUNS="$runs" PHOTO="$photo" \
    dbus-run-session -- "$0" --in-session 2>&1 | grep -v "Failed to set fd limit"
