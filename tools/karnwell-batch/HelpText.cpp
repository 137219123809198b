#include "karnwell-batch/HelpText.h"

namespace karnwell::batch {

const char* const kHelpText = R"HELP(Usage: karnwell-batch [--lenient] [--decimal-comma] [--sizes FILE] [--materials FILE] [CASES]
       karnwell-batch --method nasa-std-5020b [--value NAME=TEXT]... [--geometry FILE] [CASES]
       karnwell-batch [--sheet NAME] [other options] WORKBOOK.xlsx
       karnwell-batch [--sizes FILE] [--materials FILE] --list
       karnwell-batch --report FILE [--title TEXT] [other options] [CASES]
       karnwell-batch [--method nasa-std-5020b] --self-test
       karnwell-batch [--decimal-comma] --torque-tension TESTS
       karnwell-batch --help | --version

Checks one bolt under combined axial and shear load for every load case of
a table, with the same data files, calculation and number texts as the
Karnwell window; with --method nasa-std-5020b, one fastener of a preloaded
joint by the margins of safety of NASA-STD-5020B instead (see
"NASA-STD-5020B" below).

Options:
  --method NAME     how each case is checked: von-mises, the window's check
                    (the default), or nasa-std-5020b
  --value NAME=TEXT give the input NAME of --method nasa-std-5020b as TEXT
                    for every case, as if each row had a column NAME holding
                    TEXT (with its unit, as "diameter [in]=0.5"); once for
                    each input
  --sizes FILE      bolt sizes (default: BoltData.csv beside this program)
  --materials FILE  bolt materials (default: BoltMaterial.csv beside this
                    program); both files are read as the window reads them
  --geometry FILE   bolt diameters of --method nasa-std-5020b (default:
                    BoltGeometry.csv beside this program)
  --list            print the rows loaded from both files instead (with
                    --method nasa-std-5020b, from the geometry file too)
  --sheet NAME      read the worksheet NAME of a workbook (default: its
                    first worksheet)
  --decimal-comma   the numbers in CASES have "," as their decimal mark, as
                    a spreadsheet with decimal commas saves them (with ";"
                    or tabs between fields); the results get decimal
                    commas too
  --report FILE     also write an HTML report of the load set to FILE (see
                    "Report" below)
  --title TEXT      head the report with TEXT (a joint, a drawing number)
  --lenient         read numbers as the window reads typed text, so that
                    "12 kN" counts as 12 (see "Reading numbers" below)
  --strict          accept only plain numbers, in the cases and in the
                    data rows they use: the default, accepted for scripts
                    that name it
  --self-test       check this program against its reference cases and
                    say whether its data files are the shipped ones (see
                    "Self-test" below); with --method nasa-std-5020b, the
                    reference cases of that method
  --torque-tension TESTS
                    print the preload figures of the torque-tension tests
                    in TESTS instead (see "Torque-tension tests" below)
  -h, --help        print this help
  --version         print the name and version of this program and the
                    commit it was built from
  --                take the next argument as CASES even if it starts with -

CASES is a CSV file of load cases (RFC 4180: a field in double quotes may
hold separators, line breaks and doubled quotes); without CASES, or with
"-", the cases come from standard input. Its fields are separated by ",",
";" or tabs: the first line, which names the columns, shows which, and the
results are written with the same separator. The columns come in any
order; a missing column counts as an empty field in every row.
CASES may also be an Excel workbook (.xlsx, recognised by its content):
its first worksheet, or the one --sheet names, is read as the table, its
first row naming the columns. A number cell gives the number stored, a
text cell its text (read as strictly as a CSV field, so "12 kN" in a cell
is the same ERROR), a formula its stored value; a cell holding an error
(#DIV/0!) or a value right of the header's last column makes its case an
ERROR naming the cell; rows are numbered as the spreadsheet numbers them.
The results are a comma-separated table. The columns:
  case             a name for the case, copied to the output
  size             the size name, exactly as in the sizes file
  material         the material name, exactly as in the materials file
  axial            axial load in N            (empty or no number: 0)
  shear            shear load in N            (empty or no number: 0)
  acceleration     acceleration factor in gn  (empty or no number: 1.5)
  proof_factor     proof design factor        (empty or no number: 2)
  ultimate_factor  ultimate design factor     (empty or no number: 3)
A load column may name its unit in brackets, as "axial [kN]": N, daN, kN,
MN, lbf (4.4482216152605 N) or kip (1000 lbf). Each load is then the exact
product of the number written and the unit's factor, rounded once, so
that 12.5 in kN reads exactly as 12500 in N. No other column takes a unit.
Numbers are plain numbers with "." as the decimal mark, or "," with
--decimal-comma (see "Reading numbers" below); a thousands separator is
never read. A size or material name picks the first row of that name.
Empty lines are skipped; every other line must have as many fields as
the header.

Output, on standard output: one CSV row per case, in input order, under
the header
  case,size,material,area,proof,ultimate,axial_stress,shear_stress,p1,p2,
  von_mises,rf_proof,rf_ultimate,ms_proof,ms_ultimate,result
(one line), with the separator of CASES. Every number has 2 decimals,
exactly as the window shows it (with decimal commas after
--decimal-comma);
ms_proof and ms_ultimate are the margins of safety, reserve factor minus 1.
result is OK when both reserve factors are at least 1, FAIL when one is
below 1, or "ERROR: " and the reason (an unknown size or material, a
calculation error such as a zero area, a malformed record), with the
numeric fields of that row empty.

Reading numbers: a number field that is neither empty nor a plain number
(spaces, a sign, digits, "." and an exponent, nothing else) makes its case
an ERROR naming the field and its text, with advice where the mistake is
clear:
  ERROR: axial load "1O000" is not a number
  ERROR: axial load "30.000,5" is not a number (write decimals with "." and no thousands separator)
  ERROR: axial load "12,5" is not a number (a decimal comma: give --decimal-comma to read decimal commas)
  ERROR: axial load "12 kN" is not a number (write numbers alone, and the unit in the column's header, as "axial [kN]"; loads without one are in N)
The same goes for a case whose size or material row got a value of its
data file by default or by the window's leniency (an empty or unreadable
number, a missing name); the message names the field, the line and the
file:
  ERROR: area "84.3 mm2" on line 12 of BoltData.csv is not a number
Empty fields of a case still take their defaults. The first problem is
reported, in this order: size row, material row, then the numbers in
column order.
With --lenient, numbers are read as the window reads typed text: "12 kN"
counts as 12, "30.000,5" as 30.0005 and "1O000" (with a letter O) as 1000,
and the data rows are taken as the window takes them. Use it only for
hand-typed tables whose numbers you want exactly as the window would
read them; the summary then counts the fields that were not plain numbers
and names the first, for example
  3 fields were not plain numbers and were read as the window reads them; first: line 7, axial "12 kN" read as 12

Summary: when the run is done, standard error (never standard output)
gets the counts of OK, FAIL and ERROR cases, the case with the lowest
margin of safety (the lower of ms_proof and ms_ultimate, among the OK and
FAIL cases; of equal margins the first in the file) and the line of the
cases file on which the first ERROR record begins (and, with --lenient,
the fields read leniently), for example
  karnwell-batch: 4 cases: 2 OK, 1 FAIL, 1 ERROR
  Lowest margin of safety: -0.55 (ms_ultimate), case "flange 2", size "M12", material "Grade 8.8 (up to M16)"
  First ERROR: line 5
With no OK or FAIL case the second line says "none"; without an ERROR the
third line is left out.

--list prints "table,index,name,area,proof,ultimate": one row per size
(table "size") and per material (table "material"), numbered from 0 in
file order, each number as the shortest text that reads back to exactly
the value loaded. With --method nasa-std-5020b the header ends in
",diameter" and the rows of the geometry file follow (table "geometry").

Self-test: --self-test runs the reference cases of the manual's chapter
"Verification" (about thirty load cases whose expected values were
derived independently, in exact arithmetic) through this program's own
calculation and number texts, and prints each case with its expected and
obtained values and PASS or FAIL. The cases run on the data rows built
into the program, the data files as shipped, so an edited data file does
not change the verdict; then the SHA-256 of each data file beside the
program says whether it is the shipped one, edited or missing, which is
reported but fails nothing. The last line is the verdict:
  Self-test PASSED: all 30 reference cases give their expected values.
Exit status 0 when every case passes, 1 when one does not (with the
cases named), 2 when the self-test cannot run.

Report: --report FILE writes, besides the results and the summary, one
self-contained HTML page (no script, nothing fetched from elsewhere, A4
when printed): the program's version, the cases and data files by name
with the SHA-256 of each, the counts and the lowest margin; a plot of
each OK and FAIL case at its utilisation, 1 / (the lower reserve factor),
in the direction of its share of axial stress (across) and of
sqrt(3) x |shear stress| (up), so that FAIL cases, in red, lie outside
the unit circle; a histogram of the margins; the 20 lowest margins; the
lowest margin of each size and material pair; the ERROR cases (the first
100). Above 5000 cases the plot shades cells by count and draws at most
2000 FAIL cases on top. The report replaces FILE only once it is
complete; one that cannot be written stops the tool with exit status 2.

NASA-STD-5020B: --method nasa-std-5020b checks each case as one fastener
of a preloaded joint under one load case, with a margin of safety for each
way it can fail; the manual's chapter "The fastener check of
NASA-STD-5020B" gives every equation and a worked example. Each input is a
column of CASES or, for every case, a --value NAME=TEXT (a name given
twice, or both ways, stops the run). An empty field is an input not given:
it takes the default named below, and a case that needs an input without
a default is an ERROR. Units in brackets as above, and [in] for lengths,
[in^2] for areas, [MPa], [psi], [ksi] for strengths, [N*mm], [lbf*in],
[lbf*ft] for torques:
  case, size, material  as above; the size row gives the stress area As,
                   the material row Fty (its proof) and Ftu (its ultimate)
  axial            limit axial load in N; below 0 presses the joint
                   together                               (needed)
  shear            limit shear load in N, at least 0      (needed)
  acceleration     factor on both loads, in gn, above 0   (default 1)
  fitting_factor   FF, at least 1                         (needed)
  fs_ultimate      factor of safety FSu, at least 1       (needed)
  fs_yield         FSy, at least 1                        (needed)
  fs_separation    FSsep, at least 1    (with a preload and axial above 0)
  fs_slip          the FS of Eq. 86, at least 1           (with friction)
  shear_plane      body or threads                (with shear above 0)
  diameter         D in mm        (default: its size's row of BoltGeometry.csv)
  minor_area       Am in mm^2     (threads, unless shear_allowable is given)
  shear_strength   Fsu in N/mm^2  (shear, unless shear_allowable is given)
  tension_allowable  Ptu-allow in N                       (default Ftu*As)
  shear_allowable  Psu-allow in N                 (default Eq. 12 or 13)
  preload_max, preload_min  preloads in N you derived (both or neither)
  torque_max, torque_min  effective torques in N*m (both or neither; not
                   with preloads): the preloads by Eqs. 25, 26a, 26b, 1, 2
  nut_factor       Knom, above 0                          (with torques)
  preload_variation  Gamma, at least 0 and below 1        (with torques)
  fasteners        nf in the joint, a whole number        (default 1)
  separation_critical  yes or no: Eq. 26a or 26b for separation
                                                          (default yes)
  relaxation       Ppr as a fraction of Ppi-min           (default 0.05)
  thermal_increase, thermal_decrease  preload change in N (default 0)
  creep            preload lost to creep in N             (default 0)
  n_phi            load-introduction times stiffness factor, above 0 and
                   below 1              (with a preload and axial above 0)
  friction         mu, above 0 and at most 1 (optional: the slip check)
Output: one row per case under the header
  case,size,material,area,tension_allowable,shear_allowable,preload_max,
  preload_min_separation,preload_min_slip,ms_tension_ultimate,
  ms_tension_yield,ms_shear_ultimate,ms_interaction,ms_von_mises_yield,
  ms_separation,ms_slip,ms_min,governing,result
(one line): As, the allowables and the preloads in N, then the margins of
safety by Eq. 6 or 7, Eq. 15 or 16, Eq. 14, Eq. 20 or 22 (the factor both
loads may grow by, less 1), the window's von Mises check with the proof
factor FF*FSy, Eq. 19 and Eq. 86, each empty where it does not apply (a
compressive axial load leaves the tension, interaction and separation
margins empty); ms_min is the lowest, governing its column, result OK
when ms_min is at least 0 and FAIL when below, or "ERROR: " and the first
input that is missing or out of range, as
  ERROR: fs_ultimate is needed
  ERROR: shear_plane must be body or threads, not "thread"
The summary ends with the defaults the cases used, such as
  Defaults used: acceleration 1 (2 cases), relaxation 0.05 (2 cases)
The load-set report (--report) of this method plots each OK and FAIL case
at its tension and shear ratios at ultimate, Rt and Rs, beside the curves
of Eqs. 20 and 22, makes the histogram of ms_min, names the check that
governs each lowest margin, and lists the values given with --value, the
defaults used and the geometry file with its SHA-256.

Torque-tension tests: --torque-tension TESTS reads a CSV file (or, for
"-", standard input) with the columns torque (N*m; or [N*mm], [lbf*in],
[lbf*ft]), diameter (mm; or [in]) and preload (N; or a load unit as
above), one test a row, every row at the same torque and diameter, 2 to
100 tests. It prints "figure,value" and one row for each of tests,
preload_nominal (the mean), nut_factor, variation_max and variation_min
(the measured extremes), standard_deviation, tolerance_factor (the
two-sided 90/95 factor s for that many tests; between the rows of the
table, the row of fewer tests) and variation_90_95, as NASA-STD-5020B
derives them (Eqs. 31 to 36, Table 5): preloads in the preload column's
unit with 2 decimals, the others with 4, in the file's separator (and
with decimal commas after --decimal-comma). It reads no cases file and
takes none of the other options of a run. Exit status 0, or 2 with the
reason on standard error and nothing on standard output.

Exit status:
  0  every case is OK
  1  some case is FAIL and none is ERROR
  2  some case is ERROR, or the tool could not run (an unknown option, a
     file that cannot be opened, a header with an unknown column); in the
     latter case the reason goes to standard error and nothing to
     standard output

The cases are read and the results written as they go, so memory stays
the same however many cases there are. On a terminal, a run longer than a
second shows its progress on standard error.

Example, with the data files that come with the program:
  $ cat cases.csv
  case,size,material,axial,shear
  flange 1,M12,Grade 8.8 (up to M16),12000,3000
  flange 2,M12,Grade 8.8 (up to M16),30000,8000
  "lid, left",M8,A2-70,4000,1000
  lid right,M7,A2-70,4000,1000
  $ karnwell-batch cases.csv
  case,size,material,area,proof,ultimate,axial_stress,shear_stress,p1,p2,von_mises,rf_proof,rf_ultimate,ms_proof,ms_ultimate,result
  flange 1,M12,Grade 8.8 (up to M16),84.30,640.00,800.00,142.35,35.59,150.75,-8.40,155.12,1.38,1.15,0.38,0.15,OK
  flange 2,M12,Grade 8.8 (up to M16),84.30,640.00,800.00,355.87,94.90,379.60,-23.72,392.00,0.54,0.45,-0.46,-0.55,FAIL
  "lid, left",M8,A2-70,36.60,450.00,700.00,109.29,27.32,115.74,-6.45,119.10,1.26,1.31,0.26,0.31,OK
  lid right,M7,A2-70,,,,,,,,,,,,,"ERROR: Unknown size ""M7"""
  $ echo $?
  2

Example of a spreadsheet's file, with ";", decimal commas and loads in kN:
  $ cat lasten.csv
  case;size;material;axial [kN];shear [kN]
  flange 1;M12;Grade 8.8 (up to M16);12;3
  flange 2;M12;Grade 8.8 (up to M16);30,5;8
  lid;M8;A2-70;4;1,25
  $ karnwell-batch --decimal-comma lasten.csv
  case;size;material;area;proof;ultimate;axial_stress;shear_stress;p1;p2;von_mises;rf_proof;rf_ultimate;ms_proof;ms_ultimate;result
  flange 1;M12;Grade 8.8 (up to M16);84,30;640,00;800,00;142,35;35,59;150,75;-8,40;155,12;1,38;1,15;0,38;0,15;OK
  flange 2;M12;Grade 8.8 (up to M16);84,30;640,00;800,00;361,80;94,90;385,18;-23,38;397,39;0,54;0,45;-0,46;-0,55;FAIL
  lid;M8;A2-70;36,60;450,00;700,00;109,29;34,15;119,08;-9,79;124,27;1,21;1,25;0,21;0,25;OK
  $ echo $?
  1

Example of the NASA-STD-5020B check: an M10 bolt of a four-bolt flange,
tightened to 63 +- 3 N*m, the joint's data given once for both cases:
  $ cat loads.csv
  case,size,material,axial,shear
  lift-off,M10,Grade 10.9,7200,2400
  landing,M10,Grade 10.9,-3000,2600
  $ karnwell-batch --method nasa-std-5020b --value shear_plane=body \
      --value fitting_factor=1.15 --value fs_ultimate=1.4 \
      --value fs_yield=1.25 --value fs_separation=1.2 --value fs_slip=1 \
      --value shear_strength=620 \
      --value torque_max=66 --value torque_min=60 --value nut_factor=0.2 \
      --value preload_variation=0.3 --value fasteners=4 \
      --value thermal_increase=1500 --value thermal_decrease=800 \
      --value n_phi=0.2 --value friction=0.2 loads.csv
  case,size,material,area,tension_allowable,shear_allowable,preload_max,preload_min_separation,preload_min_slip,ms_tension_ultimate,ms_tension_yield,ms_shear_ultimate,ms_interaction,ms_von_mises_yield,ms_separation,ms_slip,ms_min,governing,result
  lift-off,M10,Grade 10.9,58.00,60320.00,48694.69,44400.00,19150.00,23425.00,4.20,3.89,11.60,3.88,3.56,0.93,0.06,0.06,ms_slip,OK
  landing,M10,Grade 10.9,58.00,60320.00,48694.69,44400.00,19150.00,23425.00,,,10.63,,6.01,,0.57,0.57,ms_slip,OK
  $ echo $?
  0
)HELP";

}  // namespace karnwell::batch
