# What the tests of the Windows build on a virtual X display share, on top
# of EndToEndSupport.sh: Wine ($KARNWELL_WINE) in the prefix $WINEPREFIX,
# started on the test's own display, and that prefix's Wine stopped on exit.
#
#   source WineEndToEndSupport.sh
#   start_wine_display          the display, and the prefix made ready
#   wine <program> [args...]    a Windows program (a Windows or Unix path)
#   windows_path <unix path>    the path under which Windows programs see it
#   screenshot <window> <png>   what the X server shows of a window

source "$(dirname "${BASH_SOURCE[0]}")/EndToEndSupport.sh"
need_tools Xvfb xdotool xclip import convert identify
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
