"""The messages of --method nasa-std-5020b that the manual's section 11.6
shows are the program's own, letter for letter: each case below is run
through karnwell-batch, and every message it gives must be in the
section's tables, and every message of the tables must come from a case
below (a message the manual shortens with "..." from one that starts so).

    python3 ManualErrorsTest.py <KarnwellHelp.html> <karnwell-batch>
"""

import csv
import html
import io
import os
import re
import subprocess
import sys
import tempfile

manual_path, tool = sys.argv[1], os.path.abspath(sys.argv[2])
with open(manual_path, encoding="utf-8") as f:
    manual = f.read()
section = manual[manual.index("<h3>11.6 Errors</h3>"):manual.index("11.7 Worked example</h3>")]
shown = []
for row in re.findall(r"<tr><td>(.*?)</td>", section, re.S):
    shown += [html.unescape(code) for code in re.findall(r"<code>(.*?)</code>", row, re.S)]

METHOD = ["--method", "nasa-std-5020b"]
FACTORS = ["--value", "fitting_factor=1.15", "--value", "fs_ultimate=1.4", "--value", "fs_yield=1.25"]
HEADER = "case,size,material,axial,shear"
ROW = "a,M10,Grade 10.9,1000,1000"


def case(columns, values, arguments=FACTORS):
    """A one-case file: the header's and the row's further columns."""
    return (HEADER + "".join("," + c for c in columns) + "\n" + ROW + "".join("," + v for v in values) + "\n",
            METHOD + arguments)


def row(fields, arguments=FACTORS):
    return ("case,size,material,axial,shear\n" + fields + "\n", METHOD + arguments)


BODY = ["shear_plane", "shear_strength"], ["body", "600"]
CASES = [
    row("a,M7,Grade 10.9,1,1"),
    row("a,M10,,1,1"),
    case(["diameter"], ["0.375 in"]),
    case(["shear_plane"], ["thread"]),
    case(["separation_critical"], ["y"]),
    case(["fasteners"], ["2.5"]),
    case(["fitting_factor"], ["0.9"], ["--value", "fs_ultimate=1.4", "--value", "fs_yield=1.25"]),
    case(["preload_variation"], ["25"]),
    case(["n_phi"], ["1.2"]),
    row("a,M10,Grade 10.9,1,-500"),
    ("case,size,material,shear\na,M10,Grade 10.9,1\n", METHOD + FACTORS),
    ("case,size,material,axial\na,M10,Grade 10.9,1\n", METHOD + FACTORS),
    row("a,M10,Grade 10.9,0,0"),
    case(["preload_max"], ["100"]),
    case(["torque_max"], ["100"]),
    case(["torque_max", "torque_min", "preload_max", "preload_min"], ["2", "1", "100", "50"]),
    case(["preload_max", "preload_min"], ["25000", "30000"]),
    case([], [], ["--value", "fitting_factor=1.15", "--value", "fs_yield=1.25"]),
    case(["preload_max", "preload_min"], ["25000", "20000"]),
    case(["friction"], ["0.2"]),
    case([], []),
    case(["shear_plane"], ["threads"]),
    case(["shear_plane"], ["body"]),
    case(BODY[0] + ["torque_max", "torque_min"], BODY[1] + ["2", "1"], FACTORS + ["--value", "fs_separation=1.2"]),
    case(BODY[0] + ["torque_max", "torque_min", "nut_factor"], BODY[1] + ["2", "1", "0.2"],
         FACTORS + ["--value", "fs_separation=1.2"]),
    case(BODY[0] + ["torque_max", "torque_min", "nut_factor", "preload_variation"], BODY[1] + ["2", "1", "0.2", "0.1"],
         FACTORS + ["--value", "fs_separation=1.2"]),
    row("a,M10,Grade 10.9,1e300,1", FACTORS + ["--value", "shear_plane=body", "--value", "shear_strength=600"]),
    ("case,size,material,axial,shear\na,M7x0.75,Grade 10.9,1,1\n",
     METHOD + FACTORS + ["--value", "fs_separation=1.2", "--value", "shear_plane=body", "--value", "torque_max=2",
                         "--value", "torque_min=1", "--sizes", "sizes.csv"]),
    ("case,size,material,axial,shear\na,M7x0.75,Grade 10.9,1,1\n",
     METHOD + FACTORS + ["--value", "shear_plane=body", "--sizes", "sizes.csv"]),
    ("case,size,material,axial,shear\na,M10,Grade 10.9,1,1\n",
     METHOD + FACTORS + ["--value", "shear_plane=body", "--value", "shear_strength=600", "--sizes", "zero.csv"]),
    ("case,size,material,axial,shear\na,M10,Grade 10.9,0,1\n",
     METHOD + FACTORS + ["--value", "shear_plane=body", "--value", "shear_strength=600", "--sizes", "zero.csv"]),
    (HEADER + "\n" + ROW + "\n", ["--method", "nasa"]),
    case(["proof_factor"], ["2"]),
    case(["weight"], ["2"]),
    case(["diameter [cm]"], ["2"]),
    case(["fs_ultimate [x]"], ["2"], []),
    case([], [], ["--value", "fs_ultimate"]),
    case([], [], ["--value", "weight=3"]),
    case([], [], ["--value", "fs_ultimate=2", "--value", "fs_ultimate=3"]),
    case([], [], ["--value", "axial=2"]),
    case([], [], ["--value", "fs_ultimate=0.9"]),
    (HEADER + "\n" + ROW + "\n", ["--geometry", "BoltGeometry.csv"]),
    case([], [], FACTORS + ["--geometry", "/usr/lib/karnwell/BoltGeometry.csv"]),
]
# A decimal comma where ";" separates the fields.
CASES.append(("case;size;material;axial;shear;fs_ultimate\na;M10;Grade 10.9;1;1;1,4\n",
              METHOD + ["--value", "fitting_factor=1.15", "--value", "fs_yield=1.25"]))

given = []
with tempfile.TemporaryDirectory() as work:
    with open(os.path.join(work, "sizes.csv"), "w") as f:
        f.write("M7x0.75,30\n")
    with open(os.path.join(work, "zero.csv"), "w") as f:
        f.write("M10,0\n")
    for text, arguments in CASES:
        with open(os.path.join(work, "loads.csv"), "w", newline="") as f:
            f.write(text)
        run = subprocess.run([tool] + arguments + ["loads.csv"], cwd=work, capture_output=True, text=True)
        records = list(csv.reader(io.StringIO(run.stdout), delimiter=";" if ";" in text.split("\n")[0] else ","))
        if len(records) == 2 and records[1][-1].startswith("ERROR: "):
            given.append(records[1][-1][len("ERROR: "):])
        elif not run.stdout and run.returncode == 2 and run.stderr:
            given.append(run.stderr.split("\n")[0])
        else:
            given.append(None)
            print(f"ManualErrorsTest: {arguments} on {text!r} gives no message: {run.stdout}{run.stderr}")


def matches(manual_text, message):
    if manual_text.endswith(" ..."):
        return message.startswith(manual_text[:-4])
    return manual_text == message


problems = [f"the manual does not show {m!r}" for m in given if m and not any(matches(s, m) for s in shown)]
messages = [s for s in shown if " " in s]  # the table's other code is a word: an option's name, ERROR:
problems += [f"no case gives the manual's {s!r}" for s in messages if not any(m and matches(s, m) for m in given)]
problems += ["a case gives no message" for m in given if m is None]
for problem in problems:
    print(f"ManualErrorsTest: {problem}")
print(f"ManualErrorsTest: {len(given)} cases, {len(messages)} messages of the manual, {len(problems)} problem(s)")
sys.exit(1 if problems else 0)
