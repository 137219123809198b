# What the tests of the Windows build on a virtual X display share, on top
# of EndToEndSupport.sh: Wine ($KARNWELL_WINE) in the prefix $WINEPREFIX,
# started on the test's own display, and that prefix's Wine stopped on exit.
#
#   source WineEndToEndSupport.sh
#   start_wine_display          the display, and the prefix made ready
#   wine <program> [args...]    a Windows program (a Windows or Unix path)
#   windows_path <unix path>    the path under which Windows programs see it
#   screenshot <window> <png>   what the X server shows of a window
#   settled_screenshot <window> <png>
#                               the same, once two screenshots in a row agree

# Wine starts with address randomisation off, as scripts/test-windows runs it
# (see there): a test started otherwise, by hand, runs itself once more so.
if ! (($(printf %d "0x$(cat /proc/self/personality)") & 0x0040000)) && [ -z "${KARNWELL_SETARCH_DONE:-}" ]; then
  KARNWELL_SETARCH_DONE=1 exec setarch -R bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSupport.sh"
need_tools Xvfb xdotool xclip import convert identify compare
if [ -z "${KARNWELL_WINE:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  echo "skipped: KARNWELL_WINE and WINEPREFIX are not set"
  exit 77
fi
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
wineserver=$(dirname "$KARNWELL_WINE")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

wine() { "$KARNWELL_WINE" "$@"; }

# Ends every program of the prefix, the wineserver last.
stop_wine() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}
trap 'stop_wine; stop_all' EXIT

start_wine_display() {
  start_display
  # A wineserver still running from before would keep its own display.
  stop_wine
  mkdir -p "$WINEPREFIX"
  wine wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; fail "the Wine prefix cannot be set up"; }
}

windows_path() {
  wine winepath -w "$1" 2>/dev/null | tr -d '\r'
}

screenshot() {
  import -window "$1" "$2"
}

# Takes screenshots of the window until two in a row are the same pixels (no
# fade or repaint is under way any more), at most 50, a tenth of a second
# apart; fails if the window never settles.
settled_screenshot() {
  local window=$1 png=$2 previous=$work/settling.png try
  screenshot "$window" "$previous"
  for try in $(seq 50); do
    sleep 0.1
    screenshot "$window" "$png"
    [ "$(compare -metric AE "$previous" "$png" null: 2>&1 || true)" = 0 ] && return 0
    cp "$png" "$previous"
  done
  fail "the window did not settle: 50 screenshots, each different from the one before"
}
