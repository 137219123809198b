#!/usr/bin/env bash
# The end-to-end tests' window finder against windows that vanish while it
# looks: a program opens and closes windows titled Karnwell every 20 ms,
# starting just before the real program and going on while the finder
# searches. The finder must neither die on a window destroyed under it nor
# take a flashing window for the program's: the window it finds belongs to
# the program (its _NET_WM_PID), is the main window's size, and is still
# there once the flashing has stopped; on X it finds that window also
# without being told the program's process.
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
main_window_pid=$app_pid
find_main_window
kill -0 "$flicker_pid" 2>/dev/null || fail "the flashing stopped before the window was found"
[ "$(window_pid "$window")" = "$app_pid" ] ||
  fail "found window $window of process '$(window_pid "$window")', not the program's ($app_pid)"
[ "$WIDTH" -ge 580 ] || fail "found a window ${WIDTH} px wide, not the main window"
# Where the program's process is not known (a program started through a
# Start-menu entry), the finder goes by the window staying alone. Windows
# flashing on X last a few milliseconds; under Wine each lives as long as
# Wine takes to make it, which may be longer than the finder waits, so this
# is checked on X only.
if [ -z "${KARNWELL_WINE:-}" ]; then
  staying=$(find_window Karnwell 20) || fail "no window found without the program's process"
  [ "$(window_pid "$staying")" = "$app_pid" ] ||
    fail "without the program's process, found window $staying of process '$(window_pid "$staying")'"
fi
kill "$flicker_pid"
wait "$flicker_pid" 2>/dev/null || true
wait_until 10 eval '[ "$(karnwell_windows)" -eq 1 ]' || fail "$(karnwell_windows) windows titled Karnwell once the flashing stopped"
window_is_shown "$window" Karnwell || fail "the window found did not stay"
echo "passed: found the program's window $window (${WIDTH}x${HEIGHT}) among windows that flashed up and vanished"
