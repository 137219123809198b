"""The manual's chapter "Verification" shows every reference case with the
expected values of its table (the window's check and NASA-STD-5020B's), the
standard's torque-tension example as the program computes it, the SHA-256
of the shipped data files and a passing self-test.

    python3 ManualChapterTest.py <KarnwellHelp.pdf> <source root>
"""

import csv
import hashlib
import os
import subprocess
import sys

pdf, root = sys.argv[1], sys.argv[2]
text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
start = text.find("12. Verification")
chapter = text[start:] if start >= 0 else ""
problems = []
if not chapter:
    problems.append("the manual has no chapter 12. Verification")

# The rows of the expected values, as the table's cells in order; the
# manual prints minus signs as U+2212.
rows = [line.replace("\u2212", "-").split() for line in chapter.splitlines()]
with open(os.path.join(root, "resources", "verification", "ReferenceCases.csv"), encoding="utf-8", newline="") as f:
    cases = list(csv.DictReader(f))
numbers = ["area", "proof", "ultimate", "axial_stress", "shear_stress", "p1", "p2", "von_mises", "rf_proof",
           "rf_ultimate", "ms_proof", "ms_ultimate"]
for case in cases:
    if case["result"].startswith("ERROR"):
        expected = [case["case"]] + case["result"].split()
    else:
        expected = [case["case"]] + [case[c] for c in numbers] + [case["result"]]
    if expected not in rows:
        problems.append(f"no row {' '.join(expected)}")

# The NASA-STD-5020B cases: a row of allowables and preloads for each case
# checked, a row of margins (or the message) for each; empty cells print
# nothing. Answers follow the inputs from the column "area" on.
with open(os.path.join(root, "resources", "verification", "Nasa5020bReferenceCases.csv"), encoding="utf-8",
          newline="") as f:
    nasa = list(csv.reader(f))
first_answer = nasa[0].index("area")
for record in nasa[1:]:
    answers = record[first_answer:]
    if answers[-1].startswith("ERROR"):
        expected_rows = [[record[0]] + answers[-1].split()]
    else:
        expected_rows = [[record[0]] + [a for a in answers[:6] if a], [record[0]] + [a for a in answers[6:] if a]]
    for expected in expected_rows:
        if expected not in rows:
            problems.append(f"no row {' '.join(expected)}")
# The standard's torque-tension example as the program computes it.
for figure, value in [("tests", "30"), ("preload_nominal", "4720.63"), ("nut_factor", "0.2542"),
                      ("variation_max", "0.6438"), ("variation_min", "0.3531"), ("standard_deviation", "1096.96"),
                      ("tolerance_factor", "2.1450"), ("variation_90_95", "0.4984")]:
    if [figure, value] not in rows:
        problems.append(f"no torque-tension figure {figure} {value}")

flat = "".join(chapter.split())
for name in ["BoltData.csv", "BoltMaterial.csv", "BoltGeometry.csv"]:
    with open(os.path.join(root, "resources", name), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    if f"{name}{os.path.getsize(os.path.join(root, 'resources', name))}{digest}" not in flat:
        problems.append(f"the table of shipped files lacks {name} with SHA-256 {digest}")
if f"Self-testPASSED:all{len(cases)}referencecases" not in flat:
    problems.append("the self-test's output in the chapter does not pass every case")

for problem in problems:
    print(f"ManualChapterTest: {problem}")
print(f"ManualChapterTest: {len(cases)} + {len(nasa) - 1} cases checked, {len(problems)} problem(s)")
sys.exit(1 if problems else 0)
