#!/usr/bin/env bash
# karnwell.exe under Wine on a virtual X display, as a user meets it: the
# program in a folder named "Prüfung Daten" with the shipped data files and
# the manual beside it, started from another working directory. The test
# picks a size and a material and types the loads of the README's "flange
# 2" case with the keyboard, reads every result back through the clipboard,
# sees both reserve factors on red, presses Copy Calcs (with the keyboard,
# then with the mouse right after typing in a box) and pastes the picture
# from the X clipboard, where it must match the screen; it presses Help,
# which hands the manual's path to the program registered for PDF files (a
# recording stand-in), and starts the program once more without
# BoltData.csv to read the error box. Leaves the screenshots and pictures it
# compared as wine_*.png in the working directory.
#
#   WineWindowEndToEndTest.sh <karnwell.exe> <RecordOpenedFile.exe> <resources dir> <KarnwellHelp.pdf>
#
# Needs KARNWELL_WINE (the wine64 loader) and WINEPREFIX; exits 77 (skipped)
# without them or without Xvfb, xdotool, xclip or ImageMagick.
set -euo pipefail
source "$(dirname "$0")/WineEndToEndSupport.sh"
exe=$1
opener=$2
resources=$3
manual=$4
shots=$PWD

start_wine_display

# The program's folder on the prefix's drive C.
base=$WINEPREFIX/drive_c/karnwell-test-$$
folder="$base/Prüfung Daten"
mkdir -p "$folder"
cp "$exe" "$folder/karnwell.exe"
cp "$resources/BoltData.csv" "$resources/BoltMaterial.csv" "$manual" "$folder/"
windows_folder=$(windows_path "$folder")
[ "$windows_folder" = "C:\\karnwell-test-$$\\Prüfung Daten" ] || fail "the folder is $windows_folder to Windows"

# The program that opens PDF files in this prefix: the recording stand-in.
# (Wine reads file types from the machine's classes only; the earlier one
# comes back on exit.)
cp "$opener" "$work/RecordOpenedFile.exe"
classes='HKLM\Software\Classes'
earlier_pdf_type=$(wine reg query "$classes\.pdf" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p')
forget_opener() {
  if [ -n "$earlier_pdf_type" ]; then
    wine reg add "$classes\.pdf" /ve /d "$earlier_pdf_type" /f >/dev/null 2>&1 || true
  else
    wine reg delete "$classes\.pdf" /f >/dev/null 2>&1 || true
  fi
  wine reg delete "$classes\KarnwellTest.Pdf" /f >/dev/null 2>&1 || true
}
trap 'forget_opener; stop_wine; rm -rf "$base"; stop_all' EXIT
wine reg add "$classes\KarnwellTest.Pdf\shell\open\command" /ve /f \
  /d "\"$(windows_path "$work/RecordOpenedFile.exe")\" \"%1\" \"$(windows_path "$work")\\opened.txt\"" >/dev/null
wine reg add "$classes\.pdf" /ve /d KarnwellTest.Pdf /f >/dev/null

start_karnwell() {
  (cd "$elsewhere_dir" && exec "$KARNWELL_WINE" "$1\\karnwell.exe") >"$work/app.log" 2>&1 &
  app_pid=$!
  # Wine runs the program in the process it was started as.
  main_window_pid=$app_pid
}

# The row of a name in a data file: its place among the lines that are not
# comments, from 0.
row_of() {
  grep -v '^#' "$1" | cut -d, -f1 | grep -n -x -F "$2" | head -n 1 | cut -d: -f1 | awk '{ print $1 - 1 }'
}
# Picks a row of the focused list with the keyboard.
pick_row() {
  xdotool key --clearmodifiers Home
  for _ in $(seq "$1"); do xdotool key --clearmodifiers Down; done
}
red_count() {
  convert "$1" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
red_box() {
  convert "$1" -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -trim \
    -format '%w %h %[fx:page.x] %[fx:page.y]' info:
}
offers_picture() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'image/png'; }
paste_picture() {
  wait_until 20 offers_picture || fail "the clipboard offers no picture after Copy Calcs"
  xclip -selection clipboard -t image/png -o >"$1"
}
set_clipboard_text() {
  local text=$1
  printf '%s' "$text" | xclip -selection clipboard
  wait_until 10 eval '[ "$(clipboard_text)" = "$text" ]' || fail "could not put text on the clipboard"
}

start_karnwell "$windows_folder"
find_main_window
echo "window $window at $X,$Y size ${WIDTH}x${HEIGHT}"
xprop -id "$window" _NET_WM_ICON | grep -q '_NET_WM_ICON(CARDINAL) = ' || fail "the window has no icon"

# M12 and "Grade 8.8 (up to M16)", 30000 N axial and 8000 N shear: the
# README's "flange 2", with the window's initial factors.
size_row=$(row_of "$folder/BoltData.csv" M12)
material_row=$(row_of "$folder/BoltMaterial.csv" "Grade 8.8 (up to M16)")
pick_row "$size_row"
press_tab 1
xdotool type --delay 40 30000
press_tab 1
xdotool type --delay 40 8000
press_tab 2
pick_row "$material_row"

# Tab leads on through Help and the two factors to the ten results; each is
# selected when Tab enters it, and copied.
press_tab 3
expected=(355.87 94.90 379.60 -23.72 392.00 0.54 0.45 84.30 640.00 800.00)
for value in "${expected[@]}"; do
  press_tab 1
  xdotool key --clearmodifiers ctrl+c
  wait_until 10 eval '[ "$(clipboard_text)" = "$value" ]' ||
    fail "a result box holds '$(clipboard_text)' where $value was expected"
done

screenshot "$window" "$work/screen.png"
cp "$work/screen.png" "$shots/wine_window.png"
red=$(red_count "$work/screen.png")
[ "$red" -gt 3000 ] || fail "only $red red pixels: the reserve factors are not on red"
read -r w h x y <<<"$(red_box "$work/screen.png")"
[ "$x" -gt $((WIDTH / 2)) ] && [ "$y" -gt $((HEIGHT / 2)) ] || fail "red outside the lower right quarter"

# Copy Calcs with the keyboard: Tab from the last result to the button.
set_clipboard_text "earlier text"
press_tab 1
xdotool key --clearmodifiers space
paste_picture "$work/copy.png"
cp "$work/copy.png" "$shots/wine_copy.png"
[ "$(identify -format '%wx%h' "$work/copy.png")" = "608x376" ] ||
  fail "the picture is $(identify -format '%wx%h' "$work/copy.png"), not the client area's 608x376"
! xclip -selection clipboard -t TARGETS -o | grep -qx 'UTF8_STRING' || fail "the earlier text is still offered"
# Wine's X window is the client area itself.
[ "$(identify -format '%wx%h' "$work/screen.png")" = "608x376" ] ||
  fail "the window's screenshot is $(identify -format '%wx%h' "$work/screen.png"), not the client area"
# The red of the picture is the screen's, give or take the ring inside each
# box's frame (see below).
read -r cw ch cx cy <<<"$(red_box "$work/copy.png")"
[ $((cw - w)) -le 2 ] && [ $((ch - h)) -le 2 ] && [ $((x - cx)) -le 1 ] && [ $((y - cy)) -le 1 ] ||
  fail "the picture's red is ${cw}x${ch} at $cx,$cy, the screen's ${w}x${h} at $x,$y"

# The picture against the screen, once two screenshots in a row agree: the
# same pixels everywhere but where the two buttons stand, and the ring just
# inside the frame of the ten grey (or red) result boxes: under Wine the
# Windows Vista style draws that ring white on the screen and in the box's
# colour into the picture. The input boxes, whose colour is white, are
# compared whole, focus frames included.
matches_screen() {
  local picture=$1 name=$2 top
  settled_screenshot "$window" "$work/client.png"
  cp "$work/client.png" "$shots/wine_${name}_screen.png"
  local mask=(-fill black -draw 'rectangle 0,320 300,375' -fill none -stroke black -strokewidth 1)
  for top in 44 68 92 148 172 196 220 244 300 324; do
    mask+=(-draw "rectangle 448,$top 568,$((top + 20))" -draw "rectangle 449,$((top + 1)) 567,$((top + 19))")
  done
  convert "$work/client.png" "${mask[@]}" "$work/a.png"
  convert "$picture" "${mask[@]}" "$work/b.png"
  local differ
  differ=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$name: $differ pixels of the picture differ from the screen"
}
matches_screen "$work/copy.png" copy_keyboard

# Copy Calcs with the mouse right after typing in the shear box: the box
# loses the focus to the button, and the picture shows no frame on it.
xdotool mousemove --window "$window" 196 146 click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 8000
set_clipboard_text "earlier text"
xdotool mousemove --window "$window" 213 340 click 1
paste_picture "$work/copy2.png"
cp "$work/copy2.png" "$shots/wine_copy_mouse.png"
matches_screen "$work/copy2.png" copy_mouse

# Help: from Copy Calcs, Tab wraps to the size list; five more reach Help.
press_tab 6
xdotool key --clearmodifiers space
wait_until 20 test -s "$work/opened.txt" || fail "nothing was handed to the program that opens PDF files"
[ "$(cat "$work/opened.txt")" = "$windows_folder\\KarnwellHelp.pdf" ] ||
  fail "the PDF program was handed '$(cat "$work/opened.txt")'"
[ "$(karnwell_windows)" -eq 1 ] || fail "a box of the program opened"
kill -0 "$app_pid" 2>/dev/null || fail "the program has ended"
xdotool key --clearmodifiers alt+F4
wait_until 20 eval '! kill -0 $app_pid 2>/dev/null' || fail "the program did not end when its window was closed"

# Without BoltData.csv: one box titled Karnwell before the window opens.
empty="$base/Ohne Größen/Prüfung Daten"
mkdir -p "$empty"
cp "$exe" "$empty/karnwell.exe"
cp "$resources/BoltMaterial.csv" "$empty/"
windows_empty=$(windows_path "$empty")
set_clipboard_text "earlier text"
start_karnwell "$windows_empty"
box=$(find_window Karnwell 20 "$app_pid") || fail "no box appeared"
xdotool windowfocus --sync "$box" 2>/dev/null || true
screenshot "$box" "$shots/wine_missing_data.png"
xdotool key --clearmodifiers ctrl+c
wait_until 10 eval 'clipboard_text | grep -qF "Cannot open file"' ||
  fail "the box's text is not the missing file's: '$(clipboard_text)'"
message=$(clipboard_text | tr -d '\r')
echo "$message"
grep -qF "Cannot open file $windows_empty\\BoltData.csv." <<<"$message" || fail "the box names another file"
xdotool key --clearmodifiers Return
wait_until 20 eval '[ "$(karnwell_windows)" -eq 1 ]' || fail "no window after the box"
kill -0 "$app_pid" 2>/dev/null || fail "the program has ended after the box"
echo "passed: flange 2 results and red reserve factors; both pictures match the screen; Help handed over the manual; the missing file reported"
