#!/usr/bin/env bash
# The end-to-end tests' window finder against windows that vanish while it
# looks: a program opens and closes windows titled Karnwell every 20 ms,
# starting just before the real program and going on while the finder
# searches. The finder must neither die on a window destroyed under it nor
# take a flashing window for the program's: the window it finds belongs to
# the program (its _NET_WM_PID), is the main window's size, and is still
# there once the flashing has stopped.
#
#   WindowFinderTest.sh <karnwell> <FlickeringWindows>
#
# With KARNWELL_WINE and WINEPREFIX set, both are Windows programs and run
# under Wine. Exits 77 (skipped) when Xvfb, xdotool, xwininfo or xprop is
# missing.
set -euo pipefail
if [ -n "${KARNWELL_WINE:-}" ]; then
  source "$(dirname "$0")/WineEndToEndSupport.sh"
  need_tools xwininfo xprop
  start_wine_display
  run=("$KARNWELL_WINE")
else
  source "$(dirname "$0")/EndToEndSupport.sh"
  need_tools Xvfb xdotool xwininfo xprop
  start_display
  run=(env QT_QPA_PLATFORM=xcb)
fi
program=$1
flickering=$2
cp "$program" "$program_dir/"
printf 'M10,58.0\n' >"$program_dir/BoltData.csv"
printf 'Grade 8.8,640,800\n' >"$program_dir/BoltMaterial.csv"

(cd "$elsewhere_dir" && exec "${run[@]}" "$flickering" Karnwell 20000) >"$work/flicker.log" 2>&1 &
flicker_pid=$!
# The flashing windows are there before the program starts.
wait_until 20 eval '[ -n "$(search_windows --name "^Karnwell\$")" ]' || fail "no flashing window appeared"
(cd "$elsewhere_dir" && exec "${run[@]}" "$program_dir/$(basename "$program")") >"$work/app.log" 2>&1 &
app_pid=$!
find_main_window
kill -0 "$flicker_pid" 2>/dev/null || fail "the flashing stopped before the window was found"
owner=$(xprop -id "$window" _NET_WM_PID | sed -n 's/.* = //p')
[ "$owner" = "$app_pid" ] || fail "found window $window of process '$owner', not the program's ($app_pid)"
[ "$WIDTH" -ge 580 ] || fail "found a window ${WIDTH} px wide, not the main window"
kill "$flicker_pid"
wait "$flicker_pid" 2>/dev/null || true
wait_until 10 eval '[ "$(karnwell_windows)" -eq 1 ]' || fail "$(karnwell_windows) windows titled Karnwell once the flashing stopped"
window_is_shown "$window" Karnwell || fail "the window found did not stay"
echo "passed: found the program's window $window (${WIDTH}x${HEIGHT}) among windows that flashed up and vanished"
