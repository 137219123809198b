#!/usr/bin/env bash
# The built program as a screen reader meets it: in a D-Bus session of its
# own, with the AT-SPI bus that the session starts on demand, on a virtual X
# display, ScreenReaderEndToEndTest.py reads every box's name and unit, types
# loads through the editable-text interface, reads the results back and hears
# a reserve factor go below 1 and come back; then it presses Copy Calcs from
# the keyboard focus. Leaves the copied picture as copied_picture.png in the
# working directory.
#
#   ScreenReaderEndToEndTest.sh <path of the built karnwell>
#
# Exits 77 (skipped) when Xvfb, xdotool, xwininfo, xprop, xclip, dbus-run-session, dbus-send, the AT-SPI bus or
# Debian's python3 with pyatspi is not installed.
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own interpreter: pyatspi comes as a Debian package.
python=/usr/bin/python3

for tool in Xvfb xdotool xwininfo xprop xclip dbus-run-session dbus-send; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
  echo "skipped: the AT-SPI bus (at-spi2-core) is not installed"
  exit 77
fi
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
  echo "skipped: python3-pyatspi is not installed"
  exit 77
fi

# Everything below runs in a session bus of its own, which ends with it, and
# with a runtime folder of its own, where the AT-SPI bus puts its socket (else
# it is one per user, shared with every other session).
if [ "${KARNWELL_IN_OWN_DBUS_SESSION:-}" != 1 ]; then
  runtime=$(mktemp -d)
  KARNWELL_IN_OWN_DBUS_SESSION=1 XDG_RUNTIME_DIR="$runtime" exec dbus-run-session -- "$0" "$@"
fi
unset KARNWELL_IN_OWN_DBUS_SESSION

work="$XDG_RUNTIME_DIR"
pids=()
stop() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    # Bounded: a process that ignores TERM gets KILL after 5 s.
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

source "$(dirname "$0")/XvfbDisplay.sh"
start_xvfb "$work" || fail "Xvfb did not start"
pids+=("$xvfb_pid")

# One size of 58 mm^2 and grade 8.8 (640/800 N/mm^2), as the script expects.
mkdir "$work/program"
cp "$program" "$work/program/karnwell"
printf 'M10,58.0\n' >"$work/program/BoltData.csv"
printf 'Grade 8.8,640,800\n' >"$work/program/BoltMaterial.csv"

# The AT-SPI bus and its registry, started before any client blocks on them:
# a registry started on demand by a client's blocking call can wait for that
# same client and give up after D-Bus's 25 s timeout.
a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress) ||
  fail "the AT-SPI bus did not start"
a11y_bus=$(echo $a11y_bus)
dbus-send --bus="$a11y_bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.StartServiceByName string:org.a11y.atspi.Registry uint32:0 >/dev/null ||
  fail "the AT-SPI registry did not start"

"$python" "$here/ScreenReaderEndToEndTest.py" "$work/program/karnwell" "$PWD/copied_picture.png" ||
  fail "the screen reader did not hear what it should"
