#!/usr/bin/env bash
# The built program on a virtual X display: starts it from a folder of its
# own with small data files beside it (and another working directory), types
# a large axial load into it as a user would, and finds the two red
# reserve-factor boxes in a screenshot. Leaves the last screenshot as
# end_to_end_window.png in the working directory.
#
#   RedReserveFactorEndToEndTest.sh <path of the built karnwell>
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is not installed.
set -euo pipefail

program=$1
for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
stop() {
  local pid
  for pid in "$app_pid" "$xvfb_pid"; do
    [ -n "$pid" ] || continue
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
  echo "--- program output"; cat "$work/app.log" 2>/dev/null || true
  exit 1
}

# Xvfb picks a free display itself and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir "$work/program" "$work/elsewhere"
cp "$program" "$work/program/karnwell"
printf '# name,area\nM10,58.0\n' >"$work/program/BoltData.csv"
printf 'Grade 8.8,640,800\n' >"$work/program/BoltMaterial.csv"
# Decoys in the working directory: the program must not read these.
printf 'M99,0\n' >"$work/elsewhere/BoltData.csv"
printf 'Decoy,0,0\n' >"$work/elsewhere/BoltMaterial.csv"

(cd "$work/elsewhere" && exec env QT_QPA_PLATFORM=xcb "$work/program/karnwell") >"$work/app.log" 2>&1 &
app_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Karnwell$' | head -n 1) ||
  fail "no window titled Karnwell appeared"
# Without a window manager the client area starts where the frame would.
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window at $X,$Y size ${WIDTH}x${HEIGHT}"

# Pixels of pure red (#FF0000) in a rectangle of the screen: w h x y.
red_pixels() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$1x$2+$3+$4" +repage \
    -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# The two reserve-factor boxes lie at 448,300 and 448,324 (121 x 21 each).
rf_box="121 45 $((X + 448)) $((Y + 300))"
whole_window="$WIDTH $HEIGHT $X $Y"

before=$(red_pixels $whole_window)
[ "$before" -eq 0 ] || fail "$before red pixels before any load was typed"

# Click into the axial load box, select its text and type over it.
xdotool mousemove --window "$window" $((136 + 60)) $((112 + 10)) click 1
sleep 0.3
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 1000000

inside=0
for _ in $(seq 50); do
  inside=$(red_pixels $rf_box)
  [ "$inside" -gt 3000 ] && break
  sleep 0.2
done
cp "$work/screen.png" end_to_end_window.png 2>/dev/null || true
[ "$inside" -gt 3000 ] || fail "only $inside red pixels in the reserve-factor boxes"
everywhere=$(red_pixels $whole_window)
[ "$everywhere" -eq "$inside" ] || fail "red outside the reserve-factor boxes ($everywhere vs $inside)"
kill -0 "$app_pid" 2>/dev/null || fail "the program has ended"
echo "passed: $inside red pixels, all in the reserve-factor boxes"
