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
# data file would show a small "Karnwell" box before the window.
display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
QT_QPA_PLATFORM=xcb "$root/usr/bin/karnwell" &
app_pid=$!
windows=""
for _ in $(seq 100); do
  windows=$(xdotool search --onlyvisible --name '^Karnwell$' 2>/dev/null || true)
  [ -n "$windows" ] && break
  sleep 0.1
done
[ -n "$windows" ] || { echo "FAIL: no window"; exit 1; }
sleep 0.5
count=$(xdotool search --onlyvisible --name '^Karnwell$' | wc -l)
width=$(xdotool getwindowgeometry --shell "$(echo "$windows" | head -1)" | sed -n 's/^WIDTH=//p')
if [ "$count" -ne 1 ] || [ "$width" -lt 580 ]; then
  echo "FAIL: expected only the main window, saw $count window(s), first $width px wide"
  exit 1
fi
echo "package ok: $(basename "$deb")"
