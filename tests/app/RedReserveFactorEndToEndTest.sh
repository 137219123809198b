#!/usr/bin/env bash
# The built program on a virtual X display: starts it from a folder of its
# own with small data files beside it (and another working directory), types
# a large axial load into it as a user would, finds the two red
# reserve-factor boxes in a screenshot, and copies the window with Copy Calcs
# onto the real X clipboard, from which another program pastes the picture.
# The controls are reached with the keyboard, in tab order. Leaves the last
# screenshot as end_to_end_window.png and the pasted picture as
# end_to_end_copy.png in the working directory.
#
#   RedReserveFactorEndToEndTest.sh <path of the built karnwell>
#
# Exits 77 (skipped) when Xvfb, xdotool, xclip or ImageMagick is missing.
set -euo pipefail
source "$(dirname "$0")/EndToEndSupport.sh"
need_tools Xvfb xdotool xclip import convert identify

start_display
place_program "$1"
start_program
find_main_window
echo "window $window at $X,$Y size ${WIDTH}x${HEIGHT}"

# Red (#FF0000) in an image: its pixel count and the rectangle around it.
red_count() {
  convert "$1" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
red_box() {
  convert "$1" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -trim \
    -format '%w %h %[fx:page.x] %[fx:page.y]' info:
}
screenshot() {
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/screen.png"
}

screenshot
before=$(red_count "$work/screen.png")
[ "$before" -eq 0 ] || fail "$before red pixels before any load was typed"

# From the size list, Tab leads to the axial load, selecting its text.
press_tab 1
xdotool type --delay 40 1000000

red_enough() {
  screenshot
  [ "$(red_count "$work/screen.png")" -gt 3000 ]
}
wait_until 20 red_enough || { cp "$work/screen.png" end_to_end_window.png; fail "the reserve factors did not turn red"; }
cp "$work/screen.png" end_to_end_window.png 2>/dev/null || true

# All the red lies in one block in the lower right quarter of the window,
# the two reserve-factor boxes one above the other, and fills most of it.
read -r w h x y <<<"$(red_box "$work/screen.png")"
echo "red: ${w}x${h} at $x,$y"
[ "$x" -gt $((WIDTH / 2)) ] && [ "$y" -gt $((HEIGHT / 2)) ] || fail "red outside the lower right quarter"
[ "$h" -gt "$((w / 4))" ] && [ "$h" -lt "$((w / 2))" ] || fail "red not shaped like two boxes (${w}x${h})"
inside=$(red_count "$work/screen.png")
[ "$((inside * 10))" -gt "$((w * h * 7))" ] || fail "only $inside red pixels in ${w}x${h}"

# Copy Calcs: shift+Tab back to the size list and once more, wrapping to the
# last control, the Copy Calcs button; space presses it.
printf 'earlier text' | xclip -selection clipboard
wait_until 10 eval '[ "$(clipboard_text)" = "earlier text" ]' || fail "could not put text on the clipboard"
press_tab -2
xdotool key --clearmodifiers space
offers_png() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'image/png'; }
wait_until 20 offers_png || fail "the clipboard offers no picture after Copy Calcs"
xclip -selection clipboard -t image/png -o >"$work/copy.png"
cp "$work/copy.png" end_to_end_copy.png 2>/dev/null || true
[ "$(karnwell_windows)" -eq 1 ] || fail "a box opened after Copy Calcs"
[ "$(identify -format '%wx%h' "$work/copy.png")" = "${WIDTH}x${HEIGHT}" ] ||
  fail "pasted picture is $(identify -format '%wx%h' "$work/copy.png"), the window ${WIDTH}x${HEIGHT}"
[ "$(red_box "$work/copy.png")" = "$w $h $x $y" ] || fail "the pasted picture's red is not the window's"
! xclip -selection clipboard -t TARGETS -o | grep -qx 'UTF8_STRING' || fail "the earlier text is still offered"

kill -0 "$app_pid" 2>/dev/null || fail "the program has ended"
echo "passed: $inside red pixels in the reserve-factor boxes, the same in the pasted ${WIDTH}x${HEIGHT} picture"
