#!/usr/bin/env bash
# Help on a virtual X display, with the manual missing beside the program:
# the click goes through the platform's real call to the desktop's opener,
# which is handed the manual's path; the program shows nothing of its own
# and goes on taking input. The desktop's opener is a recording stand-in
# first on the search path, so that no viewer starts.
#
#   HelpWithoutManualEndToEndTest.sh <path of the built karnwell>
#
# Exits 77 (skipped) when Xvfb, xdotool or xclip is missing.
set -euo pipefail
source "$(dirname "$0")/EndToEndSupport.sh"
need_tools Xvfb xdotool xclip

mkdir "$work/desktop"
cat >"$work/desktop/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$@" >"$work/opened.part" && mv "$work/opened.part" "$work/opened"
OPENER
chmod +x "$work/desktop/xdg-open"

start_display
place_program "$1"
[ ! -e "$program_dir/KarnwellHelp.pdf" ] || fail "the manual is there"
start_program PATH="$work/desktop:$PATH" XDG_CURRENT_DESKTOP=
find_main_window
all_windows() { search_windows --onlyvisible --name '' | grep -c . || true; }
windows_before=$(all_windows)

# Tab order from the size list: axial, shear, acceleration, material, Help.
press_tab 5
xdotool key --clearmodifiers space
wait_until 20 test -e "$work/opened" || fail "the desktop's opener was not called"
[ "$(cat "$work/opened")" = "file://$program_dir/KarnwellHelp.pdf" ] ||
  fail "the opener was handed '$(cat "$work/opened")'"

# The window still takes input, so no box of the program stands in front of
# it: Tab leads on to the proof factor, whose text is copied.
press_tab 1
xdotool key --clearmodifiers ctrl+c
wait_until 20 eval '[ "$(clipboard_text)" = "2" ]' || fail "the window takes no input after Help"
[ "$(karnwell_windows)" -eq 1 ] || fail "a box of the program opened"
[ "$(all_windows)" -eq "$windows_before" ] || fail "a window opened"
kill -0 "$app_pid" 2>/dev/null || fail "the program has ended"
echo "passed: the opener was handed the missing manual's path; the program showed nothing"
