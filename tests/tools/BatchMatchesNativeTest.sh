#!/usr/bin/env bash
# karnwell-batch built for another target (another long double, another
# CPU) against the native build on the same random full-precision cases:
# standard output, standard error and the exit status must agree byte for
# byte.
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
tool=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cases_writer" "$work" "$count" 2026

# The same cases once more with the loads in lbf and kip, named in the
# header: every load then goes through the exact decimal product.
sed '1s/\baxial\b/axial [lbf]/; 1s/\bshear\b/shear [kip]/' "$work/cases.csv" >"$work/cases-in-units.csv"
grep -q 'axial \[lbf\]' "$work/cases-in-units.csv"

run() {  # OUTPUT_PREFIX CASES TOOL...
  local prefix=$1 cases=$2
  shift 2
  local status=0
  "$@" --sizes "$work/sizes.csv" --materials "$work/materials.csv" "$cases" \
    >"$prefix.out" 2>"$prefix.err" || status=$?
  echo "$status" >"$prefix.status"
}
failures=0
for variant in cases cases-in-units; do
  run "$work/native-$variant" "$work/$variant.csv" "$native_tool"
  run "$work/target-$variant" "$work/$variant.csv" "${tool[@]}"
  for part in out err status; do
    if ! cmp -s "$work/native-$variant.$part" "$work/target-$variant.$part"; then
      echo "FAIL: $variant: standard ${part} differs from the native build's:"
      diff "$work/native-$variant.$part" "$work/target-$variant.$part" | head -20
      failures=$((failures + 1))
    fi
  done
done
cp "$work/native-cases.out" "$work/native.out"
cp "$work/native-cases.status" "$work/native.status"
rows=$(($(wc -l <"$work/native.out") - 1))
errors=$(grep -c ',"\?ERROR' "$work/native.out" || true)
echo "$rows cases compared ($errors of them errors), exit status $(cat "$work/native.status")"
# The cases must reach both results and errors, or the comparison says little.
[ "$rows" -eq "$count" ] && [ "$errors" -gt 0 ] && [ "$errors" -lt $((count / 2)) ] || failures=$((failures + 1))
[ "$failures" -eq 0 ]
