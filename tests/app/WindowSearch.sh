# Finding windows on an X display while other windows come and go.
#
#   source WindowSearch.sh
#   search_windows ARGS...        xdotool search ARGS, made again until it
#                                 ran through; prints the ids it found
#   find_window TITLE SECONDS [PID]
#                                 the id of a visible window titled exactly
#                                 TITLE that stays (and that process PID
#                                 owns), or fails after SECONDS
#   visible_windows TITLE         how many visible windows are titled TITLE
#
# xdotool walks the whole window tree. A window that is destroyed while it
# walks (Wine makes and drops windows of its own while a program starts and
# ends, a box closes) makes the X server answer BadWindow, and Xlib's default
# handler then ends xdotool with "X Error of failed request". Such a search
# says nothing about the windows that are there, so it is made again. A
# window found counts only when it is still there, visible and so titled a
# moment later: a window that flashes up and vanishes is never taken for the
# one the test waits for. Where the test knows the program's process, only
# that process's windows count (_NET_WM_PID, which Qt and Wine both set):
# another program's window with the same title may stay as long as it likes.

# Runs xdotool search once. Its status: 0 with the ids found (none is an
# empty list), 2 when the window tree changed under it.
search_windows_once() {
  local out err status=0
  err=$(mktemp)
  out=$(xdotool search "$@" 2>"$err") || status=$?
  if grep -q 'X Error' "$err"; then
    rm -f "$err"
    return 2
  fi
  rm -f "$err"
  # xdotool's status is 1 when nothing matched; that is an answer too.
  [ "$status" -le 1 ] || return 2
  [ -z "$out" ] || printf '%s\n' "$out"
}

search_windows() {
  local try
  for try in $(seq 100); do
    search_windows_once "$@" && return 0
    sleep 0.05
  done
  echo "xdotool search met a changing window tree 100 times in a row" >&2
  return 1
}

# Whether the window is there, mapped and visible, and titled TITLE.
window_is_shown() {
  local id=$1 title=$2
  [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] &&
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Shown now and still shown after 0.2 s and after 0.4 s.
window_stays() {
  local id=$1 title=$2 check
  for check in 1 2 3; do
    window_is_shown "$id" "$title" || return 1
    [ "$check" -eq 3 ] || sleep 0.2
  done
}

# The process that owns the window, as the window says.
window_pid() {
  xprop -id "$1" _NET_WM_PID 2>/dev/null | sed -n 's/^_NET_WM_PID(CARDINAL) = //p'
}

find_window() {
  local title=$1 deadline=$((SECONDS + $2)) pid=${3:-} id ids
  while [ "$SECONDS" -lt "$deadline" ]; do
    ids=$(search_windows --onlyvisible --name "^$title\$") || ids=""
    for id in $ids; do
      if [ -n "$pid" ] && [ "$(window_pid "$id")" != "$pid" ]; then continue; fi
      if window_stays "$id" "$title"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

visible_windows() {
  local ids
  ids=$(search_windows --onlyvisible --name "^$1\$") || return 1
  grep -c . <<<"$ids" || true
}
