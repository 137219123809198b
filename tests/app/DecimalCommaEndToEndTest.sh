#!/usr/bin/env bash
# The built program started with a German locale from the environment
# (LC_ALL=de_DE.UTF-8), as a user's desktop session would start it: typed
# numbers are read, and results written, with the decimal comma. The
# results are read as another program pastes them: copied from the result
# box with the keyboard.
#
#   DecimalCommaEndToEndTest.sh <path of the built karnwell>
#
# Where the system lacks the locale it is built into the scratch folder
# with localedef. Exits 77 (skipped) when Xvfb, xdotool or xclip is missing
# or the locale cannot be had at all.
set -euo pipefail
source "$(dirname "$0")/EndToEndSupport.sh"
need_tools Xvfb xdotool xclip

locale_env=(LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8)
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  mkdir "$work/locales"
  if ! localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >"$work/localedef.log" 2>&1; then
    cat "$work/localedef.log"
    echo "skipped: the de_DE.UTF-8 locale is not installed and cannot be built (scripts/setup-debian installs it)"
    exit 77
  fi
  locale_env+=(LOCPATH="$work/locales")
fi

start_display
# The size of 50 mm^2 is whole, so it reads alike with either separator.
place_program "$1" $'M10,50\n'
start_program "${locale_env[@]}"
find_main_window

# Copies the text of the control count Tab presses on; expects text.
copy_after_tabs() {
  local expected=$2
  press_tab "$1"
  xdotool key --clearmodifiers ctrl+c
  wait_until 20 eval '[ "$(clipboard_text)" = "$expected" ]' ||
    fail "expected '$expected' after $1 Tab presses, the clipboard holds '$(clipboard_text)'"
}

# From the size list: 15 presses to the area, 0 back to the size list.
copy_after_tabs 15 "50,00"
press_tab 4
# The axial load, typed with a decimal comma: 1234,5 N over 50 mm^2. Read
# with a point, the same text would give 12345 N and 246.90.
press_tab 1
xdotool type --delay 40 '1234,5'
copy_after_tabs 7 "24,69"
kill -0 "$app_pid" 2>/dev/null || fail "the program has ended"
echo "passed: 1234,5 N read and 24,69 N/mm^2 shown under ${locale_env[*]}"
