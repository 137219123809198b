#!/usr/bin/env bash
# The built program's window carries the identity of its desktop entry, so
# that docks and task bars find the entry's icon and can pin the program:
#   - on X11 (Xvfb) the class of WM_CLASS is the entry's StartupWMClass, and
#     _NET_WM_ICON, where title and task bars take the window's icon from,
#     holds the drawn icon at each of its six sizes, to the pixel;
#   - under Wayland (weston's headless compositor) the xdg_toplevel app_id is
#     the entry's file name without ".desktop", and the window shows its
#     first results there (the red reserve-factor box that the first
#     calculation paints). Leaves that screenshot as wayland_window.png in
#     the working directory.
#
#   WindowIdentityTest.sh <path of the built karnwell> <path of the .desktop entry> <icon folder>
#
# Exits 77 (skipped) when Xvfb, xdotool, xprop, weston, ImageMagick, Python or Qt's
# Wayland platform plugin is not installed.
set -euo pipefail

program=$1
entry=$2
icons=$3
for tool in Xvfb xdotool xprop xwininfo weston weston-screenshooter convert python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

source "$(dirname "$0")/WindowSearch.sh"

work=$(mktemp -d)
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
  pids=()
}
trap 'stop; rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*"
  for log in "$work"/*.log; do
    [ -e "$log" ] || continue
    echo "--- $(basename "$log")"
    tail -n 40 "$log"
  done
  exit 1
}

# What the entry promises.
app_id=$(basename "$entry" .desktop)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "$entry has no StartupWMClass"
echo "entry: app_id $app_id, StartupWMClass $wm_class"

# The program in a folder of its own, with data that make the ultimate
# reserve factor 0.89 (red) and the proof one 1.07 from the first calculation.
mkdir "$work/program"
cp "$program" "$work/program/karnwell"
printf 'M1,0.01\n' >"$work/program/BoltData.csv"
printf 'Grade 8.8,640,800\n' >"$work/program/BoltMaterial.csv"

# --- X11
source "$(dirname "$0")/XvfbDisplay.sh"
x11_display_before=${DISPLAY:-}
start_xvfb "$work" || fail "Xvfb did not start"
pids+=("$xvfb_pid")
x11_display=$DISPLAY
if [ -n "$x11_display_before" ]; then export DISPLAY=$x11_display_before; else unset DISPLAY; fi

DISPLAY=$x11_display QT_QPA_PLATFORM=xcb "$work/program/karnwell" >"$work/x11-program.log" 2>&1 &
pids=("$!" "${pids[@]}")
window=$(DISPLAY=":$(head -n 1 "$work/display")" find_window Karnwell 20 "${pids[0]}") || fail "no window titled Karnwell appeared and stayed on X11"
class_line=$(DISPLAY=":$(head -n 1 "$work/display")" xprop -id "$window" WM_CLASS)
echo "X11: $class_line"
# WM_CLASS(STRING) = "instance", "class"
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$class_line")
[ "$class" = "$wm_class" ] || fail "X11 window class '$class', the entry's StartupWMClass '$wm_class'"

# _NET_WM_ICON is width, height, then the pixels as 32-bit ARGB, once for
# each size; every image must be the drawn PNG's pixels exactly.
DISPLAY=":$(head -n 1 "$work/display")" xprop -len 4000000 -notype -id "$window" -f _NET_WM_ICON 32c '=$0+' \
  _NET_WM_ICON >"$work/net_wm_icon.txt"
for size in 16 32 48 64 128 256; do
  convert "$icons/karnwell-$size.png" -depth 8 "rgba:$work/drawn-$size.rgba"
done
icon_check=$(python3 - "$work" <<'PYTHON'
import sys
work = sys.argv[1]
text = open(f"{work}/net_wm_icon.txt").read()
words = [int(w) for w in text.split("=", 1)[1].replace(",", " ").split()] if "=" in text else []
sizes, at = [], 0
while at + 2 <= len(words):
    width, height = words[at], words[at + 1]
    pixels = words[at + 2 : at + 2 + width * height]
    at += 2 + width * height
    sizes.append(width)
    if width != height or len(pixels) != width * height:
        print(f"a damaged {width} x {height} image"); sys.exit()
    try:
        drawn = open(f"{work}/drawn-{width}.rgba", "rb").read()
    except OSError:
        print(f"an image of {width} px, a size not drawn"); sys.exit()
    for i, argb in enumerate(pixels):
        r, g, b, a = drawn[4 * i : 4 * i + 4]
        if a == 0 and argb >> 24 == 0:
            continue  # fully transparent: the colour does not show
        if argb != (a << 24 | r << 16 | g << 8 | b):
            print(f"pixel {i % width},{i // width} of the {width} px image is {argb:08x}"); sys.exit()
print("sizes " + " ".join(map(str, sizes)))
PYTHON
)
echo "X11: _NET_WM_ICON $icon_check"
[ "$icon_check" = "sizes 16 32 48 64 128 256" ] || fail "the X11 window icon: $icon_check"
stop

# --- Wayland
runtime="$work/runtime"
mkdir -m 700 "$runtime"
socket="karnwell-test"
XDG_RUNTIME_DIR="$runtime" weston --no-config --backend=headless-backend.so --use-pixman --debug \
  --width=1024 --height=768 --idle-time=0 --socket="$socket" >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$runtime/$socket" ] && break; sleep 0.1; done
[ -S "$runtime/$socket" ] || fail "weston did not start"

XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
  "$work/program/karnwell" >"$work/wayland-program.log" 2>&1 &
pids=("$!" "${pids[@]}")

seen=""
for _ in $(seq 100); do
  seen=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$work/wayland-program.log" | head -n 1)
  [ -n "$seen" ] && break
  grep -q 'Could not find the Qt platform plugin "wayland"' "$work/wayland-program.log" && {
    echo "skipped: Qt's Wayland platform plugin (qt6-wayland) is not installed"
    exit 77
  }
  sleep 0.1
done
echo "Wayland: app_id $seen"
[ "$seen" = "$app_id" ] || fail "Wayland app_id '$seen', the entry's name '$app_id'"

# Pure red pixels (#FF0000) on the compositor's screen: one 121 x 21 box,
# less its border and text.
mkdir "$work/shots"
red=0
for _ in $(seq 50); do
  rm -f "$work/shots"/*.png
  (cd "$work/shots" && XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" weston-screenshooter) \
    >>"$work/screenshooter.log" 2>&1 || true
  shot=$(ls "$work/shots"/*.png 2>/dev/null | head -n 1)
  if [ -n "$shot" ]; then
    red=$(convert "$shot" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
      -format '%[fx:int(mean*w*h+0.5)]' info:)
    [ "$red" -gt 1500 ] && break
  fi
  sleep 0.2
done
[ -n "${shot:-}" ] && cp "$shot" wayland_window.png
[ "$red" -gt 1500 ] || fail "the window shows no red reserve-factor box under Wayland ($red red pixels)"
[ "$red" -le 2541 ] || fail "more red than one reserve-factor box under Wayland ($red red pixels)"
kill -0 "${pids[0]}" 2>/dev/null || fail "the program has ended"
echo "passed: WM_CLASS class $class, the drawn icon at six sizes, app_id $seen, $red red pixels under Wayland"
