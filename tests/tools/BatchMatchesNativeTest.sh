#!/usr/bin/env bash
# karnwell-batch built for another target (another long double, another
# CPU, WebAssembly) against the native build on the same random
# full-precision cases, read strictly and with --lenient, with the report
# (--title), and on --self-test, and the same for the NASA-STD-5020B check
# (--method nasa-std-5020b) on random cases of its own, with its report:
# standard output, standard error, the reports and the exit status must
# agree byte for byte.
#
#   BatchMatchesNativeTest.sh NATIVE_TOOL CASES_WRITER COUNT TOOL [EMULATOR [EMULATOR_ARGS...]]
#
# CASES_WRITER is the native RandomCasesWriter; the emulator, if any, runs
# TOOL (the build's cross-compiling emulator).
set -euo pipefail

native_tool=$1
cases_writer=$2
count=$3
shift 3
target_tool=("$@")

# A folder with a space in its name, as a user's may be.
work=$(mktemp -d -t 'batch matches native.XXXXXX')
trap 'rm -rf "$work"' EXIT
"$cases_writer" "$work" "$count" 2026

# The same cases once more with the loads in lbf and kip, named in the
# header: every load then goes through the exact decimal product.
sed '1s/\baxial\b/axial [lbf]/; 1s/\bshear\b/shear [kip]/' "$work/cases.csv" >"$work/cases-in-units.csv"
grep -q 'axial \[lbf\]' "$work/cases-in-units.csv"
# And with fields that are not plain numbers, which the strict reading
# refuses and --lenient reads as the window reads typed text: a word after
# every seventh case's last number, a space before every fifth one's axial.
sed -E '1!{0~7s/$/ x/; 0~5s/^([^,]*,[^,]*,[^,]*,)/\1 /}' "$work/cases.csv" >"$work/cases-loose.csv"
grep -q ' x$' "$work/cases-loose.csv"
sed -E '1!{0~7s/$/ x/; 0~5s/^([^,]*,[^,]*,[^,]*,)/\1 /}' "$work/nasa-cases.csv" >"$work/nasa-cases-loose.csv"

run() {  # OUTPUT_PREFIX ARGUMENTS -- TOOL...
  local prefix=$1 arguments=()
  shift
  while [ "$1" != -- ]; do arguments+=("$1"); shift; done
  shift
  local status=0
  "$@" "${arguments[@]}" >"$prefix.out" 2>"$prefix.err" || status=$?
  echo "$status" >"$prefix.status"
}
data=(--sizes "$work/sizes.csv" --materials "$work/materials.csv")
# The arguments of each variant, as an array, so that folders and titles
# with spaces stay one argument each; REPORT stands for the run's own
# report file.
variant_arguments() {  # NAME: sets arguments
  case $1 in
    cases) arguments=("${data[@]}" "$work/cases.csv") ;;
    cases-in-units) arguments=("${data[@]}" "$work/cases-in-units.csv") ;;
    strict-loose) arguments=("${data[@]}" "$work/cases-loose.csv") ;;
    lenient-loose) arguments=(--lenient "${data[@]}" "$work/cases-loose.csv") ;;
    report) arguments=("${data[@]}" --report REPORT --title 'Random cases <&> rev "B"' "$work/cases.csv") ;;
    self-test) arguments=(--self-test) ;;
    nasa) arguments=(--method nasa-std-5020b "${data[@]}" --geometry "$work/geometry.csv" "$work/nasa-cases.csv") ;;
    nasa-lenient-loose) arguments=(--method nasa-std-5020b --lenient "${data[@]}" --geometry "$work/geometry.csv"
                                   "$work/nasa-cases-loose.csv") ;;
    nasa-self-test) arguments=(--self-test --method nasa-std-5020b) ;;
    nasa-report) arguments=(--method nasa-std-5020b "${data[@]}" --geometry "$work/geometry.csv" --report REPORT
                            --title 'Random fasteners <&> rev "B"' "$work/nasa-cases.csv") ;;
  esac
}
variants=(cases cases-in-units strict-loose lenient-loose report self-test nasa nasa-lenient-loose nasa-self-test
          nasa-report)
failures=0
for variant in "${variants[@]}"; do
  variant_arguments "$variant"
  for side in native target; do
    tool=("$native_tool")
    [ "$side" = native ] || tool=("${target_tool[@]}")
    # Both sides name the same report file, which the report itself names
    # nowhere; each is kept once written.
    run "$work/$side-$variant" "${arguments[@]/#REPORT/$work/report.html}" -- "${tool[@]}"
    if [ -f "$work/report.html" ]; then mv "$work/report.html" "$work/$side-$variant.html"; fi
  done
  if [[ $variant == *self-test ]]; then
    # The self-test names the folder each program lies in, which differs
    # between the builds; the rest must not.
    for side in native target; do
      sed -i 's|^\(Data files beside the program, in \).*|\1FOLDER|' "$work/$side-$variant.out"
    done
    grep -q '^Data files beside the program, in FOLDER$' "$work/native-$variant.out" ||
      { echo "FAIL: the self-test names no folder"; failures=$((failures + 1)); }
  fi
  parts=(out err status)
  [[ $variant != *report ]] || parts+=(html)
  for part in "${parts[@]}"; do
    if ! cmp -s "$work/native-$variant.$part" "$work/target-$variant.$part"; then
      echo "FAIL: $variant: ${part} differs from the native build's:"
      diff "$work/native-$variant.$part" "$work/target-$variant.$part" | head -20
      failures=$((failures + 1))
    fi
  done
done
# Each variant must reach what it is for, or the comparison says little.
grep -q '^Self-test PASSED' "$work/native-self-test.out" || { echo "FAIL: the native self-test did not pass"; failures=$((failures + 1)); }
grep -q '^Self-test PASSED' "$work/native-nasa-self-test.out" ||
  { echo "FAIL: the native self-test of --method nasa-std-5020b did not pass"; failures=$((failures + 1)); }
grep -q 'fields were not plain numbers and were read as the window reads them' "$work/native-nasa-lenient-loose.err" ||
  { echo "FAIL: --lenient read no loose field of the NASA-STD-5020B cases"; failures=$((failures + 1)); }
grep -q '<svg' "$work/native-report.html" || { echo "FAIL: no report"; failures=$((failures + 1)); }
grep -q 'class="curve body"' "$work/native-nasa-report.html" ||
  { echo "FAIL: no report of --method nasa-std-5020b"; failures=$((failures + 1)); }
grep -q 'Random cases &lt;&amp;&gt; rev ' "$work/native-report.html" || { echo "FAIL: the title is not in the report"; failures=$((failures + 1)); }
grep -q 'fields were not plain numbers and were read as the window reads them' "$work/native-lenient-loose.err" ||
  { echo "FAIL: --lenient read no loose field"; failures=$((failures + 1)); }
[ "$(grep -c 'is not a number' "$work/native-strict-loose.out")" -gt $((count / 10)) ] ||
  { echo "FAIL: the strict reading refused too few loose fields"; failures=$((failures + 1)); }
cp "$work/native-cases.out" "$work/native.out"
cp "$work/native-cases.status" "$work/native.status"
rows=$(($(wc -l <"$work/native.out") - 1))
errors=$(grep -c ',"\?ERROR' "$work/native.out" || true)
echo "$rows cases compared ($errors of them errors), exit status $(cat "$work/native.status")"
# The cases must reach both results and errors, or the comparison says little.
[ "$rows" -eq "$count" ] && [ "$errors" -gt 0 ] && [ "$errors" -lt $((count / 2)) ] || failures=$((failures + 1))
nasa_rows=$(($(wc -l <"$work/native-nasa.out") - 1))
nasa_errors=$(grep -c ',"\?ERROR' "$work/native-nasa.out" || true)
nasa_governing=$(grep -v ERROR "$work/native-nasa.out" | grep -o ',ms_[a-z_]*,\(OK\|FAIL\)$' | sort -u | wc -l)
echo "$nasa_rows NASA-STD-5020B cases compared ($nasa_errors of them errors, $nasa_governing kinds of governing margin and verdict)"
[ "$nasa_rows" -eq "$count" ] && [ "$nasa_errors" -gt 0 ] && [ "$nasa_errors" -lt $((count / 2)) ] &&
  [ "$nasa_governing" -ge 12 ] || failures=$((failures + 1))
[ "$failures" -eq 0 ]
