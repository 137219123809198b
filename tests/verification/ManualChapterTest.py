"""The manual's chapter "Verification" shows every reference case with the
expected values of the one table, the SHA-256 of the shipped data files and
a passing self-test.

    python3 ManualChapterTest.py <KarnwellHelp.pdf> <source root>
"""

import csv
import hashlib
import os
import subprocess
import sys

pdf, root = sys.argv[1], sys.argv[2]
text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
chapter = text[text.find("11. Verification"):]
problems = []
if not chapter:
    problems.append("the manual has no chapter 11. Verification")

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

flat = "".join(chapter.split())
for name in ["BoltData.csv", "BoltMaterial.csv"]:
    with open(os.path.join(root, "resources", name), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    if f"{name}{os.path.getsize(os.path.join(root, 'resources', name))}{digest}" not in flat:
        problems.append(f"the table of shipped files lacks {name} with SHA-256 {digest}")
if f"Self-testPASSED:all{len(cases)}referencecases" not in flat:
    problems.append("the self-test's output in the chapter does not pass every case")

for problem in problems:
    print(f"ManualChapterTest: {problem}")
print(f"ManualChapterTest: {len(cases)} cases checked, {len(problems)} problem(s)")
sys.exit(1 if problems else 0)
