#!/usr/bin/env bash
# The Windows karnwell-batch.exe, run under Wine, against the Linux
# karnwell-batch on the same cases: standard output, standard error and the
# exit status must agree byte for byte. Both programs lie, with the shipped
# data files, in a folder named "Prüfung Daten" and in one named "Расчёт",
# and read their data from beside themselves. A case that asks for a load-set
# report names it "Отчёт.html"; the two reports must be the same bytes too.
# The NASA-STD-5020B check (--method nasa-std-5020b) runs a load set of its
# own, with and without its report, lists its data and runs its self-test,
# whose line naming the program's folder is the only one that may differ.
#
#   BatchBytesMatchLinuxTest.sh LINUX_TOOL WINDOWS_TOOL RESOURCES_DIR WINE [WINE_ARGS...]
#
# WINE and its arguments run the .exe (the build's cross-compiling emulator).
set -euo pipefail

linux_tool=$1
windows_tool=$2
resources=$3
shift 3
wine=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The cases: each a file of arguments (one per line) and a standard input.
cases=$work/cases
mkdir -p "$cases"
add_case() {  # NAME STDIN ARGS...
  local name=$1 input=$2
  shift 2
  printf '%s' "$input" >"$cases/$name.in"
  : >"$cases/$name.args"
  local argument
  for argument in "$@"; do printf '%s\n' "$argument" >>"$cases/$name.args"; done
}

readme_cases='case,size,material,axial,shear
flange 1,M12,Grade 8.8 (up to M16),12000,3000
flange 2,M12,Grade 8.8 (up to M16),30000,8000
"lid, left",M8,A2-70,4000,1000
lid right,M7,A2-70,4000,1000
'
add_case readme-example "$readme_cases"
add_case readme-example-as-file "" "Расчёт cases.csv"
add_case list "" --list
add_case help "" --help
add_case line-break-in-name $'case,size,material,axial\n"two\nlines",M12,A2-70,1000\n"cr\r\nlf",M8,A2-70,1\n' -
add_case crlf-records $'case,size,material,axial\r\nflange,M12,A2-70,1000\r\nlid,M8,A2-70,1\r\n'
add_case cr-records $'case,size,material,axial\rflange,M12,A2-70,1000\r'
add_case names-in-other-languages $'case,size,material,axial\nPrüfung Расчёт 𝔅,M12,A2-70,1000\n\xe9t\xe9 latin-1,M12,A2-70,1000\n'
add_case quotes-and-unknown-names $'case,size,material,axial\n"say ""hi""",M13,A2-70,1\nx,M12,"Grade ""9""",1\n'
add_case zero-and-huge-loads $'case,size,material,axial,shear,acceleration\nzero,M12,A2-70,0,0,0\nhuge,M12,A2-70,1e300,1e300,1e10\n'
add_case not-plain-numbers $'case,size,material,axial,shear\na,M12,A2-70,"30.000,5",0\nb,M12,A2-70,12 kN,1O000\n'
add_case not-plain-numbers-lenient $'case,size,material,axial,shear\na,M12,A2-70,"30.000,5",0\nb,M12,A2-70,12 kN,1O000\n' --lenient
add_case semicolon-header $'case;size;material;axial\na;M12;A2-70;1000\n'
add_case decimal-commas-and-units $'case;size;material;axial [kN];shear [lbf]\na;M12;A2-70;1,5;100,25\nb;M12;A2-70;30.000,5;1\n' --decimal-comma
add_case tabs-and-kip $'case\tsize\tmaterial\taxial [kip]\n"c\td"\tM12\tA2-70\t0.75\n'
add_case malformed-record $'case,size,material\na,M12\n"open,M12,A2-70\n'
add_case bad-header $'case,size,colour\n'
add_case empty-input ""
add_case unknown-option "" --frobnicate
add_case missing-cases-file "" "Расчёт/nicht da.csv"
add_case missing-sizes-file "" --sizes "𝔅olts.csv" --list
add_case sizes-named-in-cyrillic "" --sizes "Размеры.csv" --materials=BoltMaterial.csv --list
add_case two-cases-files "" "a.csv" "b.csv"
add_case report-with-title "" --report "Отчёт.html" --title "Prüfung <Ü> & Расчёт" "Расчёт cases.csv"
add_case report-from-input "$readme_cases" --report=Отчёт.html --sizes "Размеры.csv"
add_case workbook "" "Лист Prüfung.xlsx"
add_case workbook-second-sheet-with-report "" --sheet "Zweite Ø" --report Отчёт.html "Лист Prüfung.xlsx"
add_case workbook-from-input "" -
nasa_cases='case,size,material,axial [lbf],shear [kN],acceleration,fitting_factor,fs_ultimate,fs_separation,fs_slip,shear_plane,diameter [in],minor_area [in^2],shear_strength [ksi],torque_max [lbf*in],torque_min [lbf*in],nut_factor,preload_variation,fasteners,separation_critical,n_phi,friction
body torqued,3/8-16 UNC,SAE Grade 5 (up to 1 in),2000.3,3.1,1.1,1.15,1.4,1.2,1,body,0.375,,75,300,270,0.2,0.25,4,no,0.3,0.2
threads,M12,Grade 8.8 (up to M16),3000,5,,1.15,1.4,,,threads,,0.1182,74.5,,,,,,,,
compressive,M12,Grade 8.8 (up to M16),-4000,2,,1.15,1.4,1.2,1,body,,,70,400,380,0.18,0.3,1,yes,0.25,0.1
Prüfung Ø,M12,Grade 8.8 (up to M16),3000,0,,1.15,1.4,,,thread,,,,,,,,,,,
missing,M7,Grade 8.8 (up to M16),3000,0,,1.15,,,,,,,,,,,,,,,
'
add_case nasa-load-set "$nasa_cases" --method nasa-std-5020b --value fs_yield=1.25 -
add_case report-nasa-load-set "$nasa_cases" --method nasa-std-5020b --value fs_yield=1.25 --report Отчёт.html \
  --title "Prüfung <Ü> & Расчёт" -
add_case nasa-decimal-commas $'case;size;material;axial;shear;fitting_factor;fs_ultimate;fs_yield;shear_plane;shear_strength [MPa]\na;M12;Grade 8.8 (up to M16);12000,5;3000;1,15;1,4;1,25;body;480,25\n' --method nasa-std-5020b --decimal-comma
add_case nasa-list "" --method nasa-std-5020b --list
add_case nasa-self-test "" --self-test --method nasa-std-5020b
add_case nasa-unknown-column $'case,size,proof_factor\n' --method nasa-std-5020b

failures=0
for folder in "Prüfung Daten" "Расчёт"; do
  dir=$work/$folder
  mkdir -p "$dir"
  cp "$linux_tool" "$dir/karnwell-batch"
  cp "$windows_tool" "$dir/karnwell-batch.exe"
  cp "$resources/BoltData.csv" "$resources/BoltMaterial.csv" "$resources/BoltGeometry.csv" "$dir/"
  printf '%s' "$readme_cases" >"$dir/Расчёт cases.csv"
  { printf 'M12,84.3\n'; printf 'Болт М8,36.6\n'; } >"$dir/Размеры.csv"
  # A small workbook of two sheets: inline and shared texts, numbers as a
  # spreadsheet stores them, an error cell, units in the header.
  python3 - "$dir/Лист Prüfung.xlsx" <<'PYTHON'
import sys, zipfile
def cell(ref, value):
    if isinstance(value, str) and value.startswith('#'):
        return f'<c r="{ref}" t="e"><v>{value}</v></c>'
    if isinstance(value, str):
        return f'<c r="{ref}" t="inlineStr"><is><t>{value}</t></is></c>'
    return f'<c r="{ref}"><v>{value}</v></c>'
def sheet(rows):
    xml = ''.join(f'<row r="{r}">' + ''.join(cell(f'{c}{r}', v) for c, v in cells) + '</row>' for r, cells in rows)
    return ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/'
            f'spreadsheetml/2006/main"><sheetData>{xml}</sheetData></worksheet>')
header = [('A', 'case'), ('B', 'size'), ('C', 'material'), ('D', 'axial [kN]'), ('E', 'shear [lbf]')]
first = [(1, header), (2, [('A', 'Prüfung 1'), ('B', 'M12'), ('C', 'A2-70'), ('D', '12.5'), ('E', '1E-3')]),
         (4, [('A', 'div'), ('B', 'M12'), ('C', '#DIV/0!'), ('D', '1')]),
         (5, [('A', 'text'), ('B', 'M8'), ('C', 'A2-70'), ('D', '0.30000000000000004'), ('E', '12 kN')])]
second = [(1, header), (3, [('A', 'Zweite'), ('B', 'M8'), ('C', 'A2-70'), ('D', '4'), ('E', '225')])]
names = ['Erste', 'Zweite Ø']
ns = 'http://schemas.openxmlformats.org/'
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types xmlns="' + ns + 'package/2006/content-types">'
               '<Default Extension="xml" ContentType="application/xml"/></Types>')
    z.writestr('_rels/.rels', '<?xml version="1.0"?><Relationships xmlns="' + ns + 'package/2006/relationships">'
               '<Relationship Id="r1" Type="' + ns + 'officeDocument/2006/relationships/officeDocument" '
               'Target="xl/workbook.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', '<?xml version="1.0"?><workbook xmlns="' + ns + 'spreadsheetml/2006/main" '
               'xmlns:r="' + ns + 'officeDocument/2006/relationships"><sheets>' +
               ''.join(f'<sheet name="{n}" sheetId="{i + 1}" r:id="s{i + 1}"/>' for i, n in enumerate(names)) +
               '</sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<?xml version="1.0"?><Relationships xmlns="' + ns +
               'package/2006/relationships">' +
               ''.join(f'<Relationship Id="s{i + 1}" Type="' + ns + 'officeDocument/2006/relationships/worksheet" '
                       f'Target="worksheets/sheet{i + 1}.xml"/>' for i in range(2)) + '</Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', sheet(first))
    z.writestr('xl/worksheets/sheet2.xml', sheet(second))
PYTHON

  cp "$dir/Лист Prüfung.xlsx" "$cases/workbook-from-input.in"
  for args_file in "$cases"/*.args; do
    name=$(basename "$args_file" .args)
    mapfile -t args <"$args_file"
    out=$work/out
    mkdir -p "$out"
    linux_status=0
    (cd "$dir" && ./karnwell-batch "${args[@]}" <"$cases/$name.in" >"$out/linux.out" 2>"$out/linux.err") ||
      linux_status=$?
    rm -f "$out/linux.report" "$out/windows.report"
    if [ -f "$dir/Отчёт.html" ]; then mv "$dir/Отчёт.html" "$out/linux.report"; fi
    windows_status=0
    (cd "$dir" && "${wine[@]}" ./karnwell-batch.exe "${args[@]}" <"$cases/$name.in" >"$out/windows.out" \
      2>"$out/windows.err") || windows_status=$?
    if [ -f "$dir/Отчёт.html" ]; then mv "$dir/Отчёт.html" "$out/windows.report"; fi

    # The self-test names the folder each program lies in, as its system
    # spells it; the rest must be the same.
    if [[ $name == *self-test ]]; then
      sed -i 's|^\(Data files beside the program, in \).*|\1FOLDER|' "$out/linux.out" "$out/windows.out"
    fi
    problems=()
    # Two runs that print nothing at all would agree: the example must give
    # its four result rows.
    if [ "$name" = readme-example ] && [ "$(grep -c ',M[0-9]*,' "$out/linux.out")" != 4 ]; then
      problems+=("the Linux tool gave no results")
    fi
    [ "$linux_status" = "$windows_status" ] || problems+=("exit status $windows_status, Linux $linux_status")
    cmp -s "$out/linux.out" "$out/windows.out" || problems+=("standard output differs")
    cmp -s "$out/linux.err" "$out/windows.err" || problems+=("standard error differs")
    if [[ $name == report-* ]]; then
      # Two runs that write no report would agree: the Linux one must.
      if [ ! -s "$out/linux.report" ]; then
        problems+=("the Linux tool wrote no report")
      elif ! cmp -s "$out/linux.report" "$out/windows.report"; then
        problems+=("the reports differ")
        diff "$out/linux.report" "$out/windows.report" | head -10 || true
      fi
    fi
    if [ ${#problems[@]} -eq 0 ]; then
      echo "same: $folder: $name (exit $linux_status, $(wc -c <"$out/linux.out") + $(wc -c <"$out/linux.err") bytes)"
    else
      failures=$((failures + 1))
      echo "DIFFERENT: $folder: $name: ${problems[*]}"
      for stream in out err; do
        if ! cmp -s "$out/linux.$stream" "$out/windows.$stream"; then
          echo "--- Linux std$stream / +++ Windows std$stream (od -c):"
          diff <(od -c "$out/linux.$stream") <(od -c "$out/windows.$stream") | head -20 || true
        fi
      done
    fi
  done
done

[ "$failures" -eq 0 ]
