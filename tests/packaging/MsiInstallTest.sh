#!/usr/bin/env bash
# The MSI installer as a company deploys it, under Wine on a virtual X
# display: built from the install folder, installed silently into Program
# Files\Karnwell with every file of that folder and a Start-menu entry that
# carries the icon; the program started from that entry opens its window; a
# later version installs over it in place (one entry in the list of
# installed programs, its version); a silent uninstall leaves nothing of
# Karnwell behind. Leaves the installed window's screenshot as
# wine_installed_window.png in the working directory.
#
#   MsiInstallTest.sh <the command that builds an MSI, without -DVERSION and -DOUTPUT>
#
# Needs KARNWELL_WINE (the wine64 loader) and WINEPREFIX, a folder named
# wine-msi that the test empties and makes anew; exits 77 (skipped)
# without them or without Xvfb, xdotool, xclip or ImageMagick.
set -euo pipefail
source "$(dirname "$0")/../app/WineEndToEndSupport.sh"
build_msi=("$@")
shots=$PWD

for version in 1.0.0 1.0.1; do
  "${build_msi[@]:0:$((${#build_msi[@]} - 2))}" -DVERSION="$version" -DOUTPUT="$work/karnwell-$version.msi" \
    "${build_msi[@]: -2}" >"$work/msi-$version.log" 2>&1 || { cat "$work/msi-$version.log"; fail "building the $version MSI"; }
done
echo "MSI: $(wc -c <"$work/karnwell-1.0.0.msi") bytes"
shipped=$(cd "$work/karnwell-1.0.0.msi.wix/files" && ls | LC_ALL=C sort | tr '\n' ' ')
echo "the install folder: $shipped"
for file in karnwell.exe karnwell-batch.exe BoltData.csv BoltMaterial.csv BoltGeometry.csv KarnwellHelp.pdf; do
  [ -f "$work/karnwell-1.0.0.msi.wix/files/$file" ] || fail "the install folder has no $file"
done

# The prefix is the test's own and made anew, so that every run starts from
# a Windows without Karnwell, whatever an earlier run left behind (a run
# killed half-way leaves Karnwell installed).
[ "$(basename "$WINEPREFIX")" = wine-msi ] || fail "WINEPREFIX $WINEPREFIX is not the test's own wine-msi"
stop_wine
rm -rf "$WINEPREFIX"
start_wine_display
installed="$WINEPREFIX/drive_c/Program Files/Karnwell"
# The Start-menu entry: in the menu of every user, where Windows puts it
# for a per-machine package, or in the user's own, where Wine puts it.
entries=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Karnwell.lnk"
  "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Karnwell.lnk")
find_entry() {
  entry=""
  local candidate
  for candidate in "${entries[@]}"; do
    if [ -f "$candidate" ]; then entry=$candidate; fi
  done
  [ -n "$entry" ]
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# Karnwell's entries in the list of installed programs, as "name version".
installed_programs() {
  wine reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ { name = ""; version = "" }
         /DisplayName/ { sub(/.*REG_SZ[ \t]+/, ""); name = $0 }
         /DisplayVersion/ { sub(/.*REG_SZ[ \t]+/, ""); version = $0 }
         name == "Karnwell" && version != "" { print name " " version; name = "" }'
}
msiexec() {
  wine msiexec "$1" "$(windows_path "$2")" /qn >"$work/msiexec.log" 2>&1 ||
    { cat "$work/msiexec.log"; fail "msiexec $1 $(basename "$2") failed"; }
}
# Program Files\Karnwell holds the install folder of the given version.
holds_the_folder() {
  [ "$(cd "$installed" && ls | LC_ALL=C sort | tr '\n' ' ')" = "$shipped" ] ||
    fail "Program Files\\Karnwell holds: $(ls "$installed" | tr '\n' ' ')"
  local file
  for file in $shipped; do
    cmp -s "$installed/$file" "$work/karnwell-$1.msi.wix/files/$file" || fail "$file differs from the $1 install folder's"
  done
}

[ ! -e "$installed" ] && [ -z "$(installed_programs)" ] || fail "Karnwell is installed before the test"
# Whatever happens, the prefix is left without Karnwell for the next run.
remove_karnwell() {
  local product
  for product in $(wine uninstaller --list 2>/dev/null | tr -d '\r' | grep '|||Karnwell$' | cut -d'|' -f1); do
    wine msiexec /x "$product" /qn >/dev/null 2>&1 || true
  done
}
trap 'remove_karnwell; stop_wine; stop_all' EXIT

# Silent install.
msiexec /i "$work/karnwell-1.0.0.msi"
holds_the_folder 1.0.0
find_entry || fail "no Start-menu entry"
# The entry points at the installed program and carries the icon (a
# shortcut holds its strings in 8 and in 16 bits).
entry_strings=$( (strings "$entry"; strings -el "$entry") | tr -d '\r')
grep -qix 'C:\\Program Files\\Karnwell\\karnwell\.exe' <<<"$entry_strings" ||
  fail "the Start-menu entry does not start the installed karnwell.exe: $entry_strings"
grep -qi '\\karnwell\.ico$' <<<"$entry_strings" || fail "the Start-menu entry has no icon: $entry_strings"
[ "$(installed_programs)" = "Karnwell 1.0.0" ] || fail "installed programs: $(installed_programs)"
# The installed batch tool passes its self-test, run from another folder as
# a user would, and finds its data files as shipped.
selftest=$(cd "$elsewhere_dir" && wine "$installed/karnwell-batch.exe" --self-test | tr -d '\r') ||
  { echo "$selftest"; fail "karnwell-batch --self-test fails in the installed folder"; }
for line in '^Self-test PASSED: all [0-9]+ reference cases give their expected values\.$' \
            '^  BoltData\.csv: as shipped$' '^  BoltMaterial\.csv: as shipped$'; do
  grep -qE "$line" <<<"$selftest" || { echo "$selftest"; fail "the installed self-test's output has no line $line"; }
done
echo "the installed self-test: $(tail -n 1 <<<"$selftest")"


# Started from its Start-menu entry, the installed program opens its window
# with the results of its own data files shown.
(cd "$elsewhere_dir" && exec "$KARNWELL_WINE" start /wait "$(windows_path "$entry")") >"$work/app.log" 2>&1 &
app_pid=$!
find_main_window
screenshot "$window" "$work/installed.png"
cp "$work/installed.png" "$shots/wine_installed_window.png"
press_tab 15
xdotool key --clearmodifiers ctrl+c
wait_until 10 eval '[ -n "$(clipboard_text)" ] && [ "$(clipboard_text)" != "0.00" ]' ||
  fail "the installed program shows no area: '$(clipboard_text)'"
echo "the installed program shows an area of $(clipboard_text) mm^2"
xdotool key --clearmodifiers alt+F4
wait_until 20 eval '[ "$(karnwell_windows)" -eq 0 ]' || fail "the window did not close"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# The later version, silently over the earlier: one entry, the new version.
msiexec /i "$work/karnwell-1.0.1.msi"
holds_the_folder 1.0.1
find_entry || fail "no Start-menu entry after the upgrade"
[ "$(installed_programs)" = "Karnwell 1.0.1" ] || fail "installed programs after the upgrade: $(installed_programs)"

# Silent uninstall: nothing of Karnwell is left.
msiexec /x "$work/karnwell-1.0.1.msi"
[ ! -e "$installed" ] || fail "left behind: $(find "$installed" | tr '\n' ' ')"
! find_entry || fail "the Start-menu entry is left behind: $entry"
[ -z "$(installed_programs)" ] || fail "still listed as installed: $(installed_programs)"
! wine reg query 'HKLM\Software\Karnwell' >/dev/null 2>&1 || fail "HKLM\\Software\\Karnwell is left behind"
left=$(find "$WINEPREFIX/drive_c" -iname '*karnwell*' 2>/dev/null | grep -v "karnwell-test-" || true)
[ -z "$left" ] || fail "left behind: $left"
echo "passed: installed $shipped silently with a Start-menu entry, the window opened, upgraded in place, removed without a trace"
