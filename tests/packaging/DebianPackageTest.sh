#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and checks that
# lintian finds nothing to warn about, that both programs run from there
# through their /usr/bin links and find their data, that the desktop entry,
# the metainfo and the manual pages are valid, and that every place naming
# the version names the package's, and that the package carries the page
# (karnwell.html) it was given, byte for byte, and none when given none.
# With the Python package built, the same run's python3-karnwell too: lintian,
# its files, its copyright, its dependencies, and the package imported from
# the unpacked tree, its self-test passing on its own data files.
#   DebianPackageTest.sh BUILD SOURCE [PAGE]
set -euo pipefail
build=$1
source=$2
page=${3:-}
for tool in cpack dpkg-deb desktop-file-validate appstreamcli Xvfb xdotool xwininfo lintian man col pdftotext; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done

source "$source/tests/app/WindowSearch.sh"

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
deb=$(ls "$work"/out/karnwell_*.deb)
root="$work/root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || { echo "FAIL: no Qt runtime dependency"; exit 1; }

# Errors and warnings alike: a warning that cannot be fixed is to be
# overridden in the package (usr/share/lintian/overrides/karnwell), each
# override with its reason.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; echo "FAIL: lintian"; exit 1; }

app=usr/lib/karnwell
for f in $app/karnwell $app/karnwell-batch $app/BoltData.csv $app/BoltMaterial.csv $app/BoltGeometry.csv \
         $app/KarnwellHelp.pdf \
         usr/share/applications/io.karnwell.Karnwell.desktop \
         usr/share/metainfo/io.karnwell.Karnwell.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/karnwell.png \
         usr/share/man/man1/karnwell.1.gz usr/share/man/man1/karnwell-batch.1.gz \
         usr/share/doc/karnwell/changelog.gz usr/share/doc/karnwell/copyright; do
  [ -e "$root/$f" ] || { echo "FAIL: package lacks $f"; exit 1; }
done
# Links within /usr are relative, so they work in the unpacked tree too.
for program in karnwell karnwell-batch; do
  target=$(readlink "$root/usr/bin/$program")
  [ "$target" = "../lib/karnwell/$program" ] || { echo "FAIL: /usr/bin/$program links to $target"; exit 1; }
done
copyright=$root/usr/share/doc/karnwell/copyright
grep -qx 'License: Apache-2.0' "$copyright" || { echo "FAIL: copyright names no Apache-2.0"; exit 1; }
# Every licence a Files paragraph names has its text in a License paragraph
# of its own, as the machine-readable format wants (lintian checks that only
# in source packages).
check_licence_texts() {  # COPYRIGHT
  local named texts missing
  named=$(awk '/^Files:/ { files = 1 } /^$/ { files = 0 } files && /^License:/ { sub(/^License: */, ""); print }' "$1" |
    sed 's/,* and /\n/g; s/,* or /\n/g' | sort -u)
  texts=$(awk 'paragraph_start && /^License:/ { sub(/^License: */, ""); print } { paragraph_start = /^$/ }' "$1" | sort -u)
  missing=$(comm -23 <(echo "$named") <(echo "$texts"))
  [ -z "$missing" ] || { echo "FAIL: $1 gives no text of the licence(s): $missing"; exit 1; }
}
check_licence_texts "$copyright"

# python3-karnwell, when the build made the Python package.
python_deb=$(ls "$work"/out/python3-karnwell_*.deb 2>/dev/null || true)
if grep -q 'set(CPACK_KARNWELL_PYTHON "ON")' "$build/CPackConfig.cmake"; then
  [ -n "$python_deb" ] || { echo "FAIL: the Python package is built, but cpack made no python3-karnwell"; exit 1; }
  lintian --fail-on error,warning --display-info "$python_deb" >"$work/lintian-python.log" 2>&1 ||
    { cat "$work/lintian-python.log"; echo "FAIL: lintian python3-karnwell"; exit 1; }
  python_root="$work/python-root"
  dpkg-deb -x "$python_deb" "$python_root"
  package=usr/lib/python3/dist-packages/karnwell
  for f in $package/__init__.py $package/__init__.pyi $package/py.typed $package/BoltData.csv \
           $package/BoltMaterial.csv $package/BoltGeometry.csv usr/share/doc/python3-karnwell/changelog.gz \
           usr/share/doc/python3-karnwell/copyright; do
    [ -e "$python_root/$f" ] || { echo "FAIL: python3-karnwell lacks $f"; exit 1; }
  done
  ls "$python_root/$package"/_karnwell.cpython-*.so >/dev/null || { echo "FAIL: python3-karnwell lacks its module"; exit 1; }
  ! find "$python_root" -name __pycache__ | grep -q . || { echo "FAIL: python3-karnwell carries __pycache__"; exit 1; }
  [ "$(dpkg-deb -f "$python_deb" Version)" = "$(dpkg-deb -f "$deb" Version)" ] ||
    { echo "FAIL: python3-karnwell's version is not karnwell's"; exit 1; }
  for dependency in python3-numpy libminizip1; do
    dpkg-deb -f "$python_deb" Depends | grep -q "$dependency" || { echo "FAIL: python3-karnwell needs $dependency"; exit 1; }
  done
  [ "$(dpkg-deb -f "$python_deb" Recommends)" = python3-pandas ] ||
    { echo "FAIL: python3-karnwell does not recommend python3-pandas"; exit 1; }
  check_licence_texts "$python_root/usr/share/doc/python3-karnwell/copyright"
  zcat "$python_root/usr/share/doc/python3-karnwell/changelog.gz" | cmp - "$source/packaging/debian/changelog" ||
    { echo "FAIL: python3-karnwell's changelog is not the project's"; exit 1; }
  for data in BoltData.csv BoltMaterial.csv BoltGeometry.csv; do
    cmp "$python_root/$package/$data" "$source/resources/$data" || { echo "FAIL: python3-karnwell's $data is not shipped"; exit 1; }
  done
  # The unpacked package imports, gives the tool's numbers and passes its
  # self-test on the data files beside it.
  imported=$(cd "$work" && PYTHONPATH="$python_root/usr/lib/python3/dist-packages" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c '
import karnwell
r = karnwell.check("M12", "Grade 8.8 (up to M16)", 30000, 8000)
print(karnwell.__version__, r["status"], karnwell.number_text(r["ms_ultimate"]))
print(karnwell.self_test().text, end="")
print(karnwell.self_test("nasa-std-5020b").text, end="")') || { echo "FAIL: the unpacked python3-karnwell does not import"; exit 1; }
  [ "$(head -n 1 <<<"$imported")" = "$(dpkg-deb -f "$deb" Version) FAIL -0.55" ] ||
    { echo "$imported" | head -n 3; echo "FAIL: python3-karnwell's check"; exit 1; }
  for line in '^Self-test PASSED: all [0-9]+ reference cases give their expected values\.$' \
              "^Data files beside the package karnwell, in $python_root/$package\$" \
              '^  BoltData\.csv: as shipped$' '^  BoltMaterial\.csv: as shipped$' '^  BoltGeometry\.csv: as shipped$' \
              '^Self-test of karnwell-batch .*, --method nasa-std-5020b: [0-9]+ reference cases$'; do
    grep -qE "$line" <<<"$imported" || { echo "$imported"; echo "FAIL: python3-karnwell's self-test has no line $line"; exit 1; }
  done
  # Both self-tests passed: the window's check's and NASA-STD-5020B's.
  [ "$(grep -c '^Self-test PASSED: ' <<<"$imported")" = 2 ] ||
    { echo "$imported"; echo "FAIL: python3-karnwell's self-tests do not both pass"; exit 1; }
fi

# The page: the file the build was given, unchanged, where the manual page
# and the copyright file say it is; and no page in a package given none.
installed_page=usr/share/karnwell/karnwell.html
if [ -n "$page" ]; then
  [ -f "$root/$installed_page" ] || { echo "FAIL: package lacks $installed_page"; exit 1; }
  cmp "$page" "$root/$installed_page" || { echo "FAIL: $installed_page is not the page given, $page"; exit 1; }
  [ "$(stat -c %a "$root/$installed_page")" = 644 ] || { echo "FAIL: $installed_page is not mode 644"; exit 1; }
  grep -qx "Files: $installed_page" "$copyright" ||
    { echo "FAIL: the copyright file does not cover $installed_page"; exit 1; }
  grep -qF "/$installed_page" <<<"$(zcat "$root/usr/share/man/man1/karnwell.1.gz")" ||
    { echo "FAIL: karnwell(1) does not name /$installed_page"; exit 1; }
else
  [ ! -e "$root/usr/share/karnwell" ] || { echo "FAIL: the package carries usr/share/karnwell though no page was given"; exit 1; }
fi

desktop-file-validate "$root/usr/share/applications/io.karnwell.Karnwell.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.karnwell.Karnwell.metainfo.xml" >/dev/null

batch=$root/usr/bin/karnwell-batch

# The batch tool, started through its link, reads the data beside its real file.
listing=$("$batch" --list)
# From a here-string, not a pipe: grep -q stops at the first match, and an
# echo still writing would then die of SIGPIPE and fail the pipeline.
grep -q '^size,4,M10,' <<<"$listing" || { echo "FAIL: --list did not show the shipped sizes"; echo "$listing" | head; exit 1; }

# The installed tool passes its self-test, and finds both data files beside
# it as shipped.
selftest=$("$batch" --self-test) || { echo "$selftest"; echo "FAIL: karnwell-batch --self-test on the installed package"; exit 1; }
for line in '^Self-test PASSED: all [0-9]+ reference cases give their expected values\.$' \
            '^  BoltData\.csv: as shipped$' '^  BoltMaterial\.csv: as shipped$'; do
  grep -qE "$line" <<<"$selftest" || { echo "$selftest"; echo "FAIL: the self-test's output has no line $line"; exit 1; }
done
# And the NASA-STD-5020B check's, with the geometry file beside it as shipped.
selftest=$("$batch" --self-test --method nasa-std-5020b) ||
  { echo "$selftest"; echo "FAIL: karnwell-batch --self-test --method nasa-std-5020b on the installed package"; exit 1; }
for line in '^Self-test PASSED: all [0-9]+ reference cases give their expected values\.$' \
            '^  BoltGeometry\.csv: as shipped$'; do
  grep -qE "$line" <<<"$selftest" || { echo "$selftest"; echo "FAIL: the self-test's output has no line $line"; exit 1; }
done

# The version: the package's, the tool's, the metainfo's newest release, the
# manual pages', the changelog's and the manual's title page. The tool and
# the manual also name the source's commit (git's HEAD, 12 digits).
version=$(dpkg-deb -f "$deb" Version)
commit=$(git -C "$source" rev-parse --verify HEAD 2>/dev/null | cut -c1-12) || true
named="$version (commit ${commit:-unknown})"
[ "$("$batch" --version)" = "karnwell-batch $named" ] || { echo "FAIL: --version says $("$batch" --version), the package $named"; exit 1; }
release=$(grep -o -m 1 '<release version="[^"]*"' "$root/usr/share/metainfo/io.karnwell.Karnwell.metainfo.xml")
[ "$release" = "<release version=\"$version\"" ] || { echo "FAIL: the metainfo's newest release is $release, not $version"; exit 1; }
grep -qx '  <project_license>Apache-2.0</project_license>' "$root/usr/share/metainfo/io.karnwell.Karnwell.metainfo.xml" ||
  { echo "FAIL: the metainfo's licence is not Apache-2.0"; exit 1; }
zcat "$root/usr/share/doc/karnwell/changelog.gz" | head -n 1 | grep -q "^karnwell ($version) " ||
  { echo "FAIL: the changelog's newest entry is not $version"; exit 1; }
pdftotext -l 1 "$root/$app/KarnwellHelp.pdf" - | grep -qxF "Version $named" ||
  { echo "FAIL: the manual's title page does not name version $named"; exit 1; }

# The manual pages render without a warning, carry the version, and the
# batch tool's shows every option of its --help, every column it writes, the
# exit status and an example.
for program in karnwell karnwell-batch; do
  page=$root/usr/share/man/man1/$program.1.gz
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>"$work/man.err" >/dev/null
  [ ! -s "$work/man.err" ] || { cat "$work/man.err"; echo "FAIL: $program.1 renders with warnings"; exit 1; }
  zcat "$page" | head -n 1 | grep -q "\"Karnwell $version\"" || { echo "FAIL: $program.1 does not name version $version"; exit 1; }
done
# "man karnwell-batch" as a user types it, finding the package's page; wide
# enough that every paragraph is one line.
rendered=$(MANPATH="$root/usr/share/man" LC_ALL=C.UTF-8 MANWIDTH=1000 man karnwell-batch 2>/dev/null | col -b)
# The words that head the items of one section: at the start of a line
# indented by 7 spaces, separated by ", ".
items() {
  sed -n "/^$1\$/,/^[A-Z]/p" <<<"$rendered" |
    sed -nE 's/^ {7}(-{0,2}[a-z_0-9][a-z_0-9-]*(, -{0,2}[a-z_0-9][a-z_0-9-]*)*).*/\1/p' | tr ',' '\n' | tr -d ' '
}
options=$("$batch" --help | grep -oE -- '^ +-(-?[a-z][a-z-]*)(, --[a-z][a-z-]*)?' | tr ',' ' ')
columns=$(printf 'case\n' | "$batch" 2>/dev/null | head -n 1 | tr ',' ' ')
for option in $options; do
  items OPTIONS | grep -qx -- "$option" || { echo "FAIL: man karnwell-batch lists no option $option"; exit 1; }
done
for column in $columns; do
  items OUTPUT | grep -qx -- "$column" || { echo "FAIL: man karnwell-batch describes no column $column"; exit 1; }
done
for status in 0 1 2; do
  items "EXIT STATUS" | grep -qx -- "$status" || { echo "FAIL: man karnwell-batch gives no exit status $status"; exit 1; }
done
# The example is a real run of the packaged tool on its own data files.
example=$(sed -n '/^EXAMPLES$/,/^[A-Z]/p' <<<"$rendered" | sed -n 's/^       //p')
between() { sed -n "/^$1\$/,/^$2\$/p" <<<"$example" | sed '1d;$d'; }
cases=$(between '\$ cat cases.csv' '\$ karnwell-batch cases.csv')
[ -n "$cases" ] || { echo "FAIL: man karnwell-batch shows no example"; exit 1; }
printf '%s\n' "$cases" >"$work/cases.csv"
status=0
(cd "$work" && "$batch" cases.csv >out.csv 2>err.txt) || status=$?
[ "$(cat "$work/out.csv")" = "$(between '\$ karnwell-batch cases.csv' '\$ echo \$?')" ] &&
  [ "$status" = "$(sed -n '/^\$ echo \$?$/{n;p;}' <<<"$example")" ] &&
  [ "$(cat "$work/err.txt")" = "$(between 'and on standard error:' 'For .*' | sed '/^$/d')" ] ||
  { echo "FAIL: the example of man karnwell-batch is not what the tool does"; cat "$work/out.csv" "$work/err.txt"; exit 1; }

# The window, started through its link, opens without an error box: a missing
# data file would show a small "Karnwell" box before the window, and the box
# keeps the window from opening until it is closed. The display is one of the
# test's own (tests/app/XvfbDisplay.sh).
source "$(dirname "$0")/../app/XvfbDisplay.sh"
start_xvfb "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
QT_QPA_PLATFORM=xcb "$root/usr/bin/karnwell" &
app_pid=$!
window=$(find_window Karnwell 30 "$app_pid") || { echo "FAIL: no window"; exit 1; }
count=$(visible_windows Karnwell)
width=$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
if [ "$count" -ne 1 ] || [ "$width" -lt 580 ]; then
  echo "FAIL: expected only the main window, saw $count window(s), first $width px wide"
  exit 1
fi
echo "package ok: $(basename "$deb")"
