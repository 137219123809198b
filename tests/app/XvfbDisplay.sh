# Sourced by the tests that need an X display of their own.
#
#   start_xvfb WORKDIR    starts Xvfb, sets DISPLAY and xvfb_pid; returns 1
#                         (after showing Xvfb's log) when none would start
#
# The display number is drawn at random from a wide range, not the lowest
# free one as Xvfb's own choice (-displayfd alone) gives: tests that run side
# by side start and stop servers all the time, and a server on its way out
# removes its socket /tmp/.X11-unix/XN after giving up its lock, so a new
# server that has just taken the same number can lose its socket to it. A
# number in use makes Xvfb stop at once, and another is tried.
#
# The display counts as started only once a client has connected to it and
# been answered: a program was still refused ("could not connect to display
# :2648") by a server that had written its number, once in a CI run with
# tests side by side. -noreset keeps the server as it is when that first
# client leaves, rather than starting it over while the test's program
# connects.
start_xvfb() {
  local work=$1 attempt display deadline
  for attempt in $(seq 1 20); do
    display=$((1000 + RANDOM % 30000))
    : >"$work/display"
    Xvfb ":$display" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
      2>"$work/xvfb.log" &
    xvfb_pid=$!
    # Listening once it has written its number; gone when the number was taken.
    deadline=$((SECONDS + 20))
    while [ ! -s "$work/display" ] && kill -0 "$xvfb_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
      sleep 0.05
    done
    # Ready once a client is answered.
    while [ -s "$work/display" ] && kill -0 "$xvfb_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
      if DISPLAY=":$display" xdpyinfo >/dev/null 2>>"$work/xvfb-probe.log"; then
        export DISPLAY=":$display"
        return 0
      fi
      sleep 0.05
    done
    [ ! -s "$work/xvfb-probe.log" ] || { echo "Xvfb :$display wrote its number but answered no client:"; cat "$work/xvfb-probe.log"; } >&2
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  done
  cat "$work/xvfb.log" >&2
  return 1
}
