#!/usr/bin/env bash
# The Windows ZIP as a user gets it: made by CPack, unpacked into a folder
# named "Prüfung Daten" and into one named "Расчёт", it holds exactly the
# two programs, both data files, the manual, the licence and the
# third-party notices; the programs need no DLL beyond Windows' own and the
# batch tool, run under Wine from elsewhere, gives what the Linux build
# gives on the same data.
#
#   WindowsZipTest.sh BUILD_DIR LINUX_TOOL RESOURCES_DIR OBJDUMP WINE [WINE_ARGS...]
set -euo pipefail

build=$1
linux_tool=$2
resources=$3
objdump=$4
shift 4
wine=("$@")
# The licence files lie at the top of the source, above the resources.
source=$(cd "$resources/.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
zips=("$work"/package/karnwell-*-win64.zip)
[ -f "${zips[0]}" ] || fail "no karnwell-*-win64.zip in $(ls "$work/package")"
zip=${zips[0]}
top=$(basename "$zip" .zip)
echo "package: $(basename "$zip"), $(wc -c <"$zip") bytes"

readme_cases='case,size,material,axial,shear
flange 1,M12,Grade 8.8 (up to M16),12000,3000
flange 2,M12,Grade 8.8 (up to M16),30000,8000
"lid, left",M8,A2-70,4000,1000
lid right,M7,A2-70,4000,1000
'
printf '%s' "$readme_cases" >"$work/cases.csv"
expected_list=$("$linux_tool" --sizes "$resources/BoltData.csv" --materials "$resources/BoltMaterial.csv" --list)
expected_results=$("$linux_tool" --sizes "$resources/BoltData.csv" --materials "$resources/BoltMaterial.csv" \
  "$work/cases.csv" || true)
[ -n "$expected_list" ] && [ -n "$expected_results" ] || fail "the Linux tool gave no output"
# Both builds have the shipped data files beside them.
expected_selftest=$("$linux_tool" --self-test | sed '/^Data files beside the program, in /d') ||
  fail "the Linux tool's self-test fails"

# The DLLs that Windows itself has, as the Wine prefix holds them.
system32=$("${wine[@]}" cmd /c echo %SystemRoot% | tr -d '\r')
system32=$("${wine[@]}" winepath -u "$system32\\system32" 2>/dev/null | tr -d '\r')
[ -d "$system32" ] || fail "no system32 folder: $system32"

for folder in "Prüfung Daten" "Расчёт"; do
  dir=$work/$folder
  mkdir -p "$dir"
  (cd "$dir" && cmake -E tar xf "$zip")
  app=$dir/$top

  contents=$(cd "$app" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
  [ "$contents" = "BoltData.csv BoltGeometry.csv BoltMaterial.csv KarnwellHelp.pdf LICENSE.txt ThirdPartyNotices.txt karnwell-batch.exe karnwell.exe " ] ||
    fail "$folder: the ZIP holds: $contents"
  cmp -s "$app/LICENSE.txt" "$source/LICENSE" || fail "$folder: LICENSE.txt is not the project's LICENSE"
  cmp -s "$app/ThirdPartyNotices.txt" "$source/ThirdPartyNotices.txt" ||
    fail "$folder: ThirdPartyNotices.txt is not the project's"
  cmp -s "$app/BoltData.csv" "$resources/BoltData.csv" || fail "$folder: BoltData.csv differs from the shipped one"
  cmp -s "$app/BoltMaterial.csv" "$resources/BoltMaterial.csv" ||
    fail "$folder: BoltMaterial.csv differs from the shipped one"
  cmp -s "$app/BoltGeometry.csv" "$resources/BoltGeometry.csv" ||
    fail "$folder: BoltGeometry.csv differs from the shipped one"
  [ "$(head -c 5 "$app/KarnwellHelp.pdf")" = "%PDF-" ] || fail "$folder: KarnwellHelp.pdf is no PDF"

  # Only Windows' own DLLs: no libstdc++-6.dll, libgcc_s_seh-1.dll or
  # libwinpthread-1.dll that would have to lie beside the program.
  dlls=$("$objdump" -p "$app/karnwell-batch.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' |
    LC_ALL=C sort | tr '\n' ' ')
  for dll in $dlls; do
    case $dll in
      kernel32.dll | msvcrt.dll | shell32.dll | user32.dll | advapi32.dll | api-ms-win-*.dll) ;;
      *) fail "$folder: karnwell-batch.exe needs $dll" ;;
    esac
  done
  # The window links Qt statically: it needs Windows' own DLLs only, none of
  # Qt's or MinGW's.
  window_dlls=$("$objdump" -p "$app/karnwell.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' |
    LC_ALL=C sort | tr '\n' ' ')
  for dll in $window_dlls; do
    case $dll in
      api-ms-win-*.dll) ;; # API sets, which Windows' loader resolves itself
      *) [ -f "$system32/$dll" ] || fail "$folder: karnwell.exe needs $dll, which Windows does not have" ;;
    esac
  done

  # Run from the work folder, not the program's own: the data are found
  # beside the program.
  list=$(cd "$work" && "${wine[@]}" "$app/karnwell-batch.exe" --list) || fail "$folder: --list failed"
  [ "$list" = "$expected_list" ] || fail "$folder: --list differs from the Linux build's"
  status=0
  results=$(cd "$work" && "${wine[@]}" "$app/karnwell-batch.exe" <"$work/cases.csv") || status=$?
  [ "$status" = 2 ] || fail "$folder: the README example exits with $status, not 2"
  [ "$results" = "$expected_results" ] || fail "$folder: the README example differs from the Linux build's"
  # The self-test passes and says what the Linux build's says, apart from
  # the folder it names.
  selftest=$(cd "$work" && "${wine[@]}" "$app/karnwell-batch.exe" --self-test) || fail "$folder: --self-test fails"
  [ "$(sed '/^Data files beside the program, in /d' <<<"$selftest")" = "$expected_selftest" ] ||
    { echo "$selftest"; fail "$folder: the self-test's output differs from the Linux build's"; }
  echo "$folder: holds $contents; imports $dlls; --list and the README example as on Linux"
done
