#!/usr/bin/env bash
# Runs one end-to-end test script against the real program, the way a screen
# reader meets it:
#
#   run_e2e.sh SCRIPT PROGRAM
#
# It makes a throw-away HOME with its XDG folders, a Pictures folder of
# fixture files and a stand-in default web browser, starts a private X server (Xvfb) on a free display and a
# private D-Bus session with the accessibility bus up, then runs SCRIPT with
# PROGRAM as its argument. Whatever happens, everything started here is stopped
# and the throw-away folder removed on exit. The exit code is the script's.
#
# Set PICTAVO_E2E_KEEP=1 to keep the throw-away folder (logs, settings file),
# PICTAVO_E2E_SCREENSHOT=FILE.png to have a test save a screenshot there.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Runs inside the private D-Bus session: bring up the accessibility bus, then
# hand over to the test script. The session's daemons write to a log; the
# test's own stdout and stderr come in as descriptors 4 and 3.
if [ "${1:-}" = "--in-session" ]; then
  shift
  python=$1 script=$2 program=$3
  address=""
  for _ in $(seq 50); do
    # Asking for the address starts the accessibility bus launcher.
    reply=$(dbus-send --session --print-reply=literal --reply-timeout=2000 \
              --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null)
    address=$(echo "$reply" | tr -d '[:space:]')
    [ -n "$address" ] && break
    sleep 0.1
  done
  if [ -z "$address" ]; then
    echo "run_e2e: the accessibility bus did not come up (org.a11y.Bus.GetAddress)" >&3
    exit 70
  fi
  dbus-send --session --type=method_call --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null 2>&1 || true
  # The registry daemon is activated on the accessibility bus; ask for it now so
  # that the program finds it when it starts.
  registry=""
  for _ in $(seq 50); do
    if dbus-send --bus="$address" --print-reply --reply-timeout=2000 \
         --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
         org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible \
         string:ChildCount >/dev/null 2>&1; then
      registry=up
      break
    fi
    sleep 0.1
  done
  if [ -z "$registry" ]; then
    echo "run_e2e: the accessibility registry (at-spi2-registryd) did not start" >&3
    exit 70
  fi
  exec "$python" "$script" "$program" >&4 2>&3 3>&- 4>&-
fi

if [ $# -ne 2 ]; then
  echo "usage: run_e2e.sh SCRIPT PROGRAM" >&2
  exit 64
fi
script=$(realpath "$1")
program=$(realpath "$2")
[ -f "$script" ] || { echo "run_e2e: no test script $script" >&2; exit 64; }
[ -x "$program" ] || { echo "run_e2e: no program $program" >&2; exit 64; }

# The screen-reader interface comes from Debian's python3-pyatspi, installed for
# the system's python; a python found first on PATH may not have it.
python=""
for candidate in /usr/bin/python3 "$(command -v python3 || true)"; do
  if [ -z "$candidate" ] || [ ! -x "$candidate" ]; then continue; fi
  if "$candidate" -c "import pyatspi" 2>/dev/null; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "run_e2e: no python3 with pyatspi (install python3-pyatspi)" >&2
  exit 69
fi
for tool in Xvfb dbus-run-session dbus-send; do
  command -v "$tool" >/dev/null || { echo "run_e2e: $tool is not installed" >&2; exit 69; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/pictavo-e2e.XXXXXX")
xvfb_pid=""
session_pid=""

# shellcheck disable=SC2317  # stop_pid and cleanup run from the traps below
# Stops a process and waits for it, at most a few seconds before SIGKILL.
stop_pid() {
  local pid=$1
  kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
}

# shellcheck disable=SC2317
cleanup() {
  local status=$?
  trap - EXIT INT TERM HUP
  # The session runs in a process group of its own; the program, the buses and
  # the accessibility daemons all started inside it.
  if [ -n "$session_pid" ]; then
    kill -TERM -- "-$session_pid" 2>/dev/null
    stop_pid "$session_pid"
    kill -KILL -- "-$session_pid" 2>/dev/null
  fi
  # Anything that left the group (a daemon that detached) still carries this
  # run's marker in its environment.
  local environ pid
  while read -r environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] || stop_pid "$pid"
  done < <(grep -lzxF "PICTAVO_E2E_RUN=$work" /proc/[0-9]*/environ 2>/dev/null)
  [ -n "$xvfb_pid" ] && stop_pid "$xvfb_pid"
  if [ "$status" -ne 0 ] && [ -s "$work/session.log" ]; then
    echo "--- D-Bus session log (last lines) ---" >&2
    tail -n 30 "$work/session.log" >&2
  fi
  if [ "${PICTAVO_E2E_KEEP:-0}" = "1" ]; then
    echo "run_e2e: kept $work" >&2
  else
    rm -rf "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

home="$work/home"
mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/.local/state" "$work/runtime"
chmod 700 "$work/runtime"
"$python" "$here/e2e_fixtures.py" "$home/Pictures" || exit 70
"$python" "$here/e2e_fixtures.py" --browser "$home" || exit 70

# A free display: Xvfb picks it and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
  display=$(tr -d '[:space:]' <"$work/display")
  [ -n "$display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "run_e2e: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 70
fi

# A clean environment: nothing of the caller's desktop, buses or settings.
env_vars=(
  "PATH=$PATH"
  "HOME=$home"
  "USER=${USER:-$(id -un)}"
  "LOGNAME=${LOGNAME:-$(id -un)}"
  "LANG=C.UTF-8"
  "TMPDIR=$work"
  "XDG_CONFIG_HOME=$home/.config"
  "XDG_DATA_HOME=$home/.local/share"
  "XDG_CACHE_HOME=$home/.cache"
  "XDG_STATE_HOME=$home/.local/state"
  "XDG_RUNTIME_DIR=$work/runtime"
  "DISPLAY=:$display"
  "QT_QPA_PLATFORM=xcb"
  "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"
  "QT_ACCESSIBILITY=1"
  "PYTHONUNBUFFERED=1"
  "PYTHONDONTWRITEBYTECODE=1"
  "PICTAVO_E2E_RUN=$work"
  "PICTAVO_E2E_PICTURES=$home/Pictures"
)
# Where the test saves a screenshot of the window, when asked to.
if [ -n "${PICTAVO_E2E_SCREENSHOT:-}" ]; then
  env_vars+=("PICTAVO_E2E_SCREENSHOT=$PICTAVO_E2E_SCREENSHOT")
fi

setsid env -i "${env_vars[@]}" dbus-run-session -- \
  bash "$here/run_e2e.sh" --in-session "$python" "$script" "$program" \
  3>&2 4>&1 >"$work/session.log" 2>&1 &
session_pid=$!
wait "$session_pid"
exit $?
