"""The manual's worked example of --method nasa-std-5020b is what the
program does: run as the manual shows it, with the data files beside the
program, it writes the rows of the manual's table, the summary the manual
shows and the exit status the manual names.

    python3 ManualExampleTest.py <KarnwellHelp.html> <karnwell-batch>
"""

import csv
import html
import io
import os
import re
import shlex
import subprocess
import sys
import tempfile

manual_path, tool = sys.argv[1], os.path.abspath(sys.argv[2])
with open(manual_path, encoding="utf-8") as f:
    manual = f.read()
problems = []


def text_of(fragment):
    return html.unescape(re.sub(r"<[^>]+>", "", fragment))


blocks = [text_of(b) for b in re.findall(r"<pre[^>]*>(.*?)</pre>", manual, re.S)]
example = next(b for b in blocks if b.startswith("$ cat loads.csv\n")).split("\n")
start = next(i for i, line in enumerate(example) if line.startswith("$ karnwell-batch "))
cases = "\n".join(example[1:start]) + "\n"
command = " ".join(line.rstrip("\\").strip() for line in example[start:])
arguments = shlex.split(command)[2:]  # after "$ karnwell-batch"

# The rows, a column a line in two halves: column, then a value per case.
part = re.search(r"<!-- derived: output -->\n(.*?)<!-- end derived -->", manual, re.S).group(1)
halves = ([], [])
for row in re.findall(r"<tr>(.*?)</tr>", part, re.S):
    cells = [text_of(c).replace("\u2212", "-") for c in re.findall(r"<td[^>]*>(.*?)</td>", row, re.S)]
    half = len(cells) // 2
    for rows_of_half, group in zip(halves, (cells[:half], cells[half + 1:])):
        if group and group[0]:
            rows_of_half.append(group)
columns = {group[0]: group[1:] for group in halves[0] + halves[1]}

after = manual[manual.index("<!-- end derived -->", manual.index("<!-- derived: output -->")):]
status_words = re.search(r"exit status (\d)", manual[manual.index("$ cat loads.csv"):]).group(1)
summary_block = text_of(re.search(r"and on standard error[^<]*</p>\s*<pre[^>]*>(.*?)</pre>", after, re.S).group(1))
# A line broken to fit the page goes on indented by two spaces.
summary = re.sub(r"\n  ", " ", summary_block.rstrip("\n")) + "\n"

with tempfile.TemporaryDirectory() as work:
    with open(os.path.join(work, "loads.csv"), "w", encoding="utf-8", newline="") as f:
        f.write(cases)
    run = subprocess.run([tool] + arguments, cwd=work, capture_output=True, text=True)

written = list(csv.reader(io.StringIO(run.stdout)))
if not written:
    problems.append(f"the program wrote no rows: {run.stderr}")
else:
    header, rows = written[0], written[1:]
    if header != list(columns):
        problems.append(f"the program's columns {header} are not the manual's {list(columns)}")
    for i, name in enumerate(header):
        got = [r[i] for r in rows]
        if columns.get(name) != got:
            problems.append(f"column {name}: the manual shows {columns.get(name)}, the program writes {got}")
if run.stderr != summary:
    problems.append(f"the summary is\n{run.stderr}and the manual shows\n{summary}")
if str(run.returncode) != status_words:
    problems.append(f"the exit status is {run.returncode}, the manual says {status_words}")

for problem in problems:
    print(f"ManualExampleTest: {problem}")
print(f"ManualExampleTest: {len(columns)} columns of {len(written) - 1} cases checked, {len(problems)} problem(s)")
sys.exit(1 if problems else 0)
