# What the end-to-end scripts share: a virtual X display, the built program
# in a folder of its own with data files beside it, started from another
# working directory, and waiting for conditions with a deadline.
#
#   source EndToEndSupport.sh
#   need_tools Xvfb xdotool ...     exits 77 (skipped) when one is missing
#   start_display                   sets DISPLAY
#   place_program <karnwell>        copies it to $program_dir
#   start_program [VAR=value ...]   runs it from $elsewhere_dir, sets app_pid
#                                   and main_window_pid
#   find_main_window                sets window, X, Y, WIDTH, HEIGHT: the
#                                   window of process $main_window_pid when
#                                   set (the program's own process)
#   karnwell_windows                how many visible windows are titled Karnwell
#   wait_until <seconds> <command...>
#
# Everything started is stopped, and the scratch folder removed, on exit.

source "$(dirname "${BASH_SOURCE[0]}")/WindowSearch.sh"

need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

work=$(mktemp -d)
program_dir="$work/program"
elsewhere_dir="$work/elsewhere"
mkdir "$program_dir" "$elsewhere_dir"
xvfb_pid=""
app_pid=""
main_window_pid=""

stop_all() {
  local pid
  for pid in "$app_pid" "$xvfb_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    # Bounded: a process that ignores TERM gets KILL after 5 s.
    wait_until 5 eval "! kill -0 $pid 2>/dev/null" || kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_all EXIT

fail() {
  echo "FAILED: $*"
  echo "--- program output"
  cat "$work/app.log" 2>/dev/null || true
  exit 1
}

# Runs the command every 0.1 s until it succeeds; fails after the deadline.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# An X display of the test's own (XvfbDisplay.sh).
source "$(dirname "${BASH_SOURCE[0]}")/XvfbDisplay.sh"
start_display() {
  start_xvfb "$work" || fail "Xvfb did not start"
}

# The program with two small data files beside it (M10 of 58 mm^2 unless
# given, grade 8.8), and decoys in the working directory it starts from.
place_program() {
  cp "$1" "$program_dir/karnwell"
  printf '%s' "${2:-$'# name,area\nM10,58.0\n'}" >"$program_dir/BoltData.csv"
  printf 'Grade 8.8,640,800\n' >"$program_dir/BoltMaterial.csv"
  printf 'M99,0\n' >"$elsewhere_dir/BoltData.csv"
  printf 'Decoy,0,0\n' >"$elsewhere_dir/BoltMaterial.csv"
}

start_program() {
  (cd "$elsewhere_dir" && exec env QT_QPA_PLATFORM=xcb "$@" "$program_dir/karnwell") >"$work/app.log" 2>&1 &
  app_pid=$!
  main_window_pid=$app_pid
}

# The main window, given the keyboard focus: the focus then goes to the
# first control in tab order, the size list. Without a window manager the
# client area starts where the frame would.
find_main_window() {
  window=$(find_window Karnwell 20 "$main_window_pid") || fail "no window titled Karnwell appeared and stayed"
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || fail "the window $window vanished"
  eval "$geometry"
  xdotool windowfocus --sync "$window" 2>/dev/null || fail "the window $window vanished before it took the focus"
  wait_until 10 eval '[ "$(xdotool getwindowfocus)" = "$window" ]' || fail "the window did not take the focus"
}

# Visible windows titled Karnwell: the main window and any box of the program.
karnwell_windows() {
  visible_windows Karnwell
}

# Presses Tab (or shift+Tab with a negative count) count times.
press_tab() {
  local key=Tab count=$1
  if [ "$count" -lt 0 ]; then key=shift+Tab; count=$((-count)); fi
  for _ in $(seq "$count"); do xdotool key --clearmodifiers "$key"; done
}

# The text on the clipboard, as another program would paste it.
clipboard_text() {
  xclip -selection clipboard -o 2>/dev/null
}
