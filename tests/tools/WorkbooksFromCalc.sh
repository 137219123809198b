#!/usr/bin/env bash
# Makes the workbooks that WorkbookFromCalcTest reads, with a real
# spreadsheet program: LibreOffice Calc, headless, saves each fixture
# spreadsheet given (flat ODS) and a generated table of load cases as .xlsx.
# The generated cases are also written as CSV, for the test to compare.
#
#   WorkbooksFromCalc.sh OUTDIR FIXTURE.fods...
#
# Calc runs with a profile of its own in a fresh folder, so that runs side
# by side do not share one.
set -euo pipefail
out=$1
shift
soffice=$(command -v libreoffice || command -v soffice || true)
if [ -z "$soffice" ]; then
  echo "WorkbooksFromCalc: LibreOffice is not installed (scripts/setup-debian installs libreoffice-calc-nogui)" >&2
  exit 1
fi
rm -rf "$out"
mkdir -p "$out"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT

# 3000 load cases, as CSV and as a flat ODS of the same cells: texts with
# commas and quotes, decimals, numbers with exponents, empty cells.
awk -v rows=3000 -v csv="$out/GeneratedCases.csv" -v fods="$out/GeneratedCases.fods" '
function xml_text(t) { gsub(/&/, "\\&amp;", t); gsub(/</, "\\&lt;", t); gsub(/"/, "\\&quot;", t); return t }
function csv_text(t) { if (t ~ /[",]/) { gsub(/"/, "\"\"", t); t = "\"" t "\"" } return t }
function text_cell(t) { return "<table:table-cell office:value-type=\"string\"><text:p>" xml_text(t) "</text:p></table:table-cell>" }
function number_cell(v) { return v == "" ? "<table:table-cell/>" : "<table:table-cell office:value-type=\"float\" office:value=\"" v "\"/>" }
BEGIN {
  split("Grade 8.8 (up to M16)|A2-70|Grade 10.9 (up to M16)|A4-80", materials, "|")
  print "case,size,material,axial,shear,acceleration,proof_factor,ultimate_factor" > csv
  print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" > fods
  print "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\"" \
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"" \
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.3\"" \
        " office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">" > fods
  print "<office:body><office:spreadsheet><table:table table:name=\"Cases\"><table:table-row>" > fods
  split("case size material axial shear acceleration proof_factor ultimate_factor", header, " ")
  for (c = 1; c <= 8; c++) print text_cell(header[c]) > fods
  print "</table:table-row>" > fods
  for (i = 1; i <= rows; i++) {
    name = i % 7 == 0 ? "lid, \"" i "\"" : "bolt " i
    size = "M" (4 + i % 20)
    material = materials[1 + i % 4]
    axial = sprintf("%.2f", i * 7919 % 40000 - 20000 + i % 4 * 0.25)
    shear = i % 11 == 0 ? "" : i % 5 == 0 ? sprintf("%.3e", i * 104729 % 99991 * 0.037) : sprintf("%.3f", i % 997 * 1.5)
    acceleration = sprintf("%d.5", i % 3)
    proof = i % 13 == 0 ? "1e-3" : "1.25"
    print csv_text(name) "," size "," csv_text(material) "," axial "," shear "," acceleration "," proof ",1.5" > csv
    print "<table:table-row>" text_cell(name) text_cell(size) text_cell(material) number_cell(axial) \
          number_cell(shear) number_cell(acceleration) number_cell(proof) number_cell("1.5") "</table:table-row>" > fods
  }
  print "</table:table></office:spreadsheet></office:body></office:document>" > fods
}'

"$soffice" "-env:UserInstallation=file://$profile" --headless --convert-to xlsx --outdir "$out" \
  "$@" "$out/GeneratedCases.fods"
for fixture in "$@" "$out/GeneratedCases.fods"; do
  name=$(basename "$fixture" .fods)
  [ -s "$out/$name.xlsx" ] || { echo "WorkbooksFromCalc: Calc did not make $name.xlsx" >&2; exit 1; }
done
