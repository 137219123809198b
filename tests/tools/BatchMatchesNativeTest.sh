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

run() {  # OUTPUT_PREFIX TOOL...
  local prefix=$1
  shift
  local status=0
  "$@" --sizes "$work/sizes.csv" --materials "$work/materials.csv" "$work/cases.csv" \
    >"$prefix.out" 2>"$prefix.err" || status=$?
  echo "$status" >"$prefix.status"
}
run "$work/native" "$native_tool"
run "$work/target" "${tool[@]}"

failures=0
for part in out err status; do
  if ! cmp -s "$work/native.$part" "$work/target.$part"; then
    echo "FAIL: standard ${part} differs from the native build's:"
    diff "$work/native.$part" "$work/target.$part" | head -20
    failures=$((failures + 1))
  fi
done
rows=$(($(wc -l <"$work/native.out") - 1))
errors=$(grep -c ',"\?ERROR' "$work/native.out" || true)
echo "$rows cases compared ($errors of them errors), exit status $(cat "$work/native.status")"
# The cases must reach both results and errors, or the comparison says little.
[ "$rows" -eq "$count" ] && [ "$errors" -gt 0 ] && [ "$errors" -lt $((count / 2)) ] || failures=$((failures + 1))
[ "$failures" -eq 0 ]
