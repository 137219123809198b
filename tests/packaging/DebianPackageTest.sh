#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and checks that
# both programs run from there through their /usr/bin links and find their
# data, and that the desktop entry and the metainfo are valid.
set -euo pipefail
build=$1
source=$2
for tool in cpack dpkg-deb desktop-file-validate appstreamcli Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Runs the command every 0.1 s until it succeeds; fails after the deadline.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
root="$work/root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "FAIL: no Qt runtime dependency"; exit 1; }

for f in opt/karnwell/karnwell opt/karnwell/karnwell-batch opt/karnwell/BoltData.csv \
         opt/karnwell/BoltMaterial.csv opt/karnwell/KarnwellHelp.pdf \
         usr/share/applications/io.karnwell.Karnwell.desktop \
         usr/share/metainfo/io.karnwell.Karnwell.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/karnwell.png; do
  [ -e "$root/$f" ] || { echo "FAIL: package lacks $f"; exit 1; }
done

desktop-file-validate "$root/usr/share/applications/io.karnwell.Karnwell.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.karnwell.Karnwell.metainfo.xml" >/dev/null

# The batch tool, started through its link, reads the data beside its real file.
listing=$("$root/usr/bin/karnwell-batch" --list)
echo "$listing" | grep -q '^size,4,M10,' || { echo "FAIL: --list did not show the shipped sizes"; echo "$listing" | head; exit 1; }

# The window, started through its link, opens without an error box: a missing
# data file would show a small "Karnwell" box before the window, and the box
# keeps the window from opening until it is closed. Xvfb picks a free display
# itself and writes its number to descriptor 3 once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_until 20 test -s "$work/display" || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
QT_QPA_PLATFORM=xcb "$root/usr/bin/karnwell" &
app_pid=$!
karnwell_windows() { xdotool search --onlyvisible --name '^Karnwell$' 2>/dev/null; }
wait_until 30 karnwell_windows || { echo "FAIL: no window"; exit 1; }
windows=$(karnwell_windows)
count=$(echo "$windows" | wc -l)
width=$(xdotool getwindowgeometry --shell "$(echo "$windows" | head -1)" | sed -n 's/^WIDTH=//p')
if [ "$count" -ne 1 ] || [ "$width" -lt 580 ]; then
  echo "FAIL: expected only the main window, saw $count window(s), first $width px wide"
  exit 1
fi
echo "package ok: $(basename "$deb")"
