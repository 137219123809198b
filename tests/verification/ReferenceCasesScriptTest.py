"""Tests of scripts/check-reference-cases: it must notice any answer of the
reference table changed by one unit in its last digit, and refuse cases it
cannot be sure of.

    python3 ReferenceCasesScriptTest.py <source root>
"""

import csv
import importlib.machinery
import importlib.util
import io
import os
import subprocess
import sys
import tempfile
import unittest
from decimal import Decimal

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-reference-cases")
TABLE = os.path.join(ROOT, "resources", "verification", "ReferenceCases.csv")

loader = importlib.machinery.SourceFileLoader("check_reference_cases", SCRIPT)
module_description = importlib.util.spec_from_loader(loader.name, loader)
checker = importlib.util.module_from_spec(module_description)
loader.exec_module(checker)

SIZES, MATERIALS = checker.load_data(os.path.join(ROOT, "resources"),
                                     os.path.join(ROOT, "resources", "verification", "ReferenceSizes.csv"))
with open(TABLE, encoding="utf-8", newline="") as f:
    TEXT = f.read()
ROWS = list(csv.reader(io.StringIO(TEXT, newline="")))
HEADER = ROWS[0]


def table_text(rows):
    out = io.StringIO(newline="")
    csv.writer(out, lineterminator="\n").writerows(rows)
    return out.getvalue()


def with_cell(row_index, column, value, whole=True):
    """The table, or only its header and that row, with one cell changed."""
    rows = [list(row) for row in ROWS] if whole else [list(ROWS[0]), list(ROWS[row_index])]
    rows[row_index if whole else 1][HEADER.index(column)] = value
    return table_text(rows)


def one_case(**fields):
    """A table of one case, answers filled by the script itself."""
    inputs = dict(case="X1", covers="test", size="3/8-16 UNC", material="Grade 4.6", axial="1000", shear="0",
                  acceleration="1", proof_factor="2", ultimate_factor="3")
    inputs.update(fields)
    text = table_text([checker.INPUT_COLUMNS, [inputs[c] for c in checker.INPUT_COLUMNS]])
    return checker.fill(text, SIZES, MATERIALS)


class ReferenceTableTest(unittest.TestCase):
    def test_the_table_agrees(self):
        self.assertEqual(checker.check(TEXT, SIZES, MATERIALS), [])

    def test_every_answer_changed_by_one_in_the_last_digit_is_caught(self):
        for index, row in enumerate(ROWS[1:], 1):
            case = row[0]
            for column in checker.ANSWER_COLUMNS:
                shown = row[HEADER.index(column)]
                if not shown:
                    continue
                for step in ("0.01", "-0.01"):
                    changed = f"{Decimal(shown) + Decimal(step):.2f}"
                    with self.subTest(case=case, column=column, changed=changed):
                        problems = checker.check(with_cell(index, column, changed, whole=False), SIZES, MATERIALS)
                        self.assertTrue(any(p.startswith(f"case {case}: {column} ") for p in problems), problems)

    def test_every_result_changed_is_caught(self):
        for index, row in enumerate(ROWS[1:], 1):
            result = row[HEADER.index("result")]
            changed = {"OK": "FAIL", "FAIL": "OK"}.get(result, result.replace("ERROR: ", "ERROR: X"))
            with self.subTest(case=row[0], changed=changed):
                problems = checker.check(with_cell(index, "result", changed, whole=False), SIZES, MATERIALS)
                self.assertTrue(any(p.startswith(f"case {row[0]}: result ") for p in problems), problems)

    def test_the_script_fails_on_a_changed_copy_and_names_the_case(self):
        row = next(i for i, r in enumerate(ROWS) if r[HEADER.index("p2")] not in ("", "p2", "0.00"))
        shown = ROWS[row][HEADER.index("p2")]
        with tempfile.TemporaryDirectory() as folder:
            copy = os.path.join(folder, "ReferenceCases.csv")
            with open(copy, "w", encoding="utf-8", newline="") as f:
                f.write(with_cell(row, "p2", f"{Decimal(shown) + Decimal('0.01'):.2f}"))
            run = subprocess.run([sys.executable, SCRIPT, copy], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertIn(f"case {ROWS[row][0]}: p2 is", run.stderr)


class RefusedCaseTest(unittest.TestCase):
    def assertRefused(self, message, **fields):
        with self.assertRaises(checker.CaseProblem) as raised:
            one_case(**fields)
        self.assertIn(message, str(raised.exception))

    def test_refused_cases(self):
        table = [
            # 0.25 N over 50 mm^2 is 0.005 N/mm^2 exactly: a tie at 2 decimals.
            ("rounding tie", dict(axial="0.25")),
            # 240 * 84.3 / 20232 is exactly 1, but 84.3 is no double.
            ("too near 1", dict(size="M12", axial="20232", proof_factor="1")),
            ("not a plain decimal number", dict(axial="12 kN")),
            ("not a plain decimal number", dict(shear="")),
            ("outside the range of normal doubles", dict(acceleration="1e-310")),
            ("too large to print", dict(axial="1e12")),
        ]
        for message, fields in table:
            with self.subTest(fields=fields):
                self.assertRefused(message, **fields)

    def test_an_exact_reserve_factor_of_1_is_ok(self):
        # 6000 N over 50 mm^2 with proof 240 and g * k = 2: every step exact.
        row = next(csv.DictReader(io.StringIO(one_case(axial="6000"))))
        self.assertEqual((row["rf_proof"], row["result"]), ("1.00", "OK"))

    def test_a_data_row_that_is_not_plain_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in [("BoltData.csv", "# sizes\nM12,84.3 mm2\n"), ("BoltMaterial.csv", "Grade 4.6,240,400\n")]:
                with open(os.path.join(folder, name), "w") as f:
                    f.write(text)
            extra = os.path.join(folder, "Extra.csv")
            open(extra, "w").close()
            with self.assertRaises(checker.CaseProblem) as raised:
                checker.load_data(folder, extra)
        self.assertIn("line 2 of", str(raised.exception))


NASA_TABLE = os.path.join(ROOT, "resources", "verification", "Nasa5020bReferenceCases.csv")
with open(NASA_TABLE, encoding="utf-8", newline="") as f:
    NASA_TEXT = f.read()
NASA_ROWS = list(csv.reader(io.StringIO(NASA_TEXT, newline="")))
# Answer columns may share a name with an input: they are found by position.
NASA_ANSWERS_AT = len(checker.NASA_INPUT_COLUMNS)


def nasa_with_answer(row_index, column, value):
    """The table's header and one row, with one answer changed."""
    rows = [list(NASA_ROWS[0]), list(NASA_ROWS[row_index])]
    rows[1][NASA_ANSWERS_AT + checker.NASA_TABLE.answers.index(column)] = value
    return table_text(rows)


def nasa_case(**fields):
    """A NASA-STD-5020B table of one case, answers filled by the script."""
    inputs = {"case": "X1", "covers": "test", "size": "M12", "material": "Grade 8.8 (up to M16)", "axial": "18000",
              "shear": "0", "fitting_factor": "1.15", "fs_ultimate": "1.6", "fs_yield": "1.25"}
    inputs.update(fields)
    return checker.fill(table_text([checker.NASA_INPUT_COLUMNS,
                                    [inputs.get(c, "") for c in checker.NASA_INPUT_COLUMNS]]), SIZES, MATERIALS)


class Nasa5020bTableTest(unittest.TestCase):
    def test_the_table_agrees(self):
        self.assertEqual(checker.check(NASA_TEXT, SIZES, MATERIALS), [])

    def test_every_answer_changed_is_caught(self):
        for index, row in enumerate(NASA_ROWS[1:], 1):
            answers = dict(zip(checker.NASA_TABLE.answers, row[NASA_ANSWERS_AT:]))
            changes = [(c, f"{Decimal(answers[c]) + Decimal(step):.2f}") for c in checker.NASA_NUMBERS
                       if answers[c] for step in ("0.01", "-0.01")]
            changes += [(c, answers[c] + "x") for c in checker.NASA_NUMBERS if answers[c]]
            if answers["governing"]:
                other = next(c for c in checker.NASA_MARGINS if c != answers["governing"])
                changes.append(("governing", other))
            changes.append(("result", {"OK": "FAIL", "FAIL": "OK"}.get(answers["result"], answers["result"] + "x")))
            for column, changed in changes:
                with self.subTest(case=row[0], column=column, changed=changed):
                    problems = checker.check(nasa_with_answer(index, column, changed), SIZES, MATERIALS)
                    self.assertTrue(any(p.startswith(f"case {row[0]}: {column} ") for p in problems), problems)

    def test_an_input_answer_pair_of_one_name_is_told_apart(self):
        # tension_allowable is an input column and an answer column.
        row = next(i for i, r in enumerate(NASA_ROWS) if r[0] == "N06")
        derived = next(csv.reader(io.StringIO(checker.fill(table_text([NASA_ROWS[0], NASA_ROWS[row]]), SIZES,
                                                          MATERIALS).split("\n", 1)[1])))
        self.assertEqual(derived[checker.NASA_INPUT_COLUMNS.index("tension_allowable")], "110000")
        self.assertEqual(derived[NASA_ANSWERS_AT + 1], "110000.00")

    def test_both_tables_are_checked_without_arguments(self):
        run = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("ReferenceCases.csv derived afresh", run.stdout)
        self.assertIn("Nasa5020bReferenceCases.csv derived afresh", run.stdout)

    def test_refused_cases(self):
        table = [
            # 800 / 1.5625 = 640 / 1.25: the ultimate and yield margins are equal.
            ("lie too near each other", dict(fs_ultimate="1.5625")),
            # 67440 / (1.15 * 1.6 * 36652.17391...) is 1 to within 1e-9.
            ("too near 0", dict(axial="36652.1739130434")),
            # P'sep = P'tu: 30000 / (1 - n) = (67440 - 30000) / n at n = 37440 / 67440, to 16 digits.
            ("lie too near each other", dict(preload_max="30000", preload_min="20000", fs_separation="1.2",
                                             n_phi="0.5551601423487544")),
            ("advice", dict(fs_ultimate="1.6x")),
            ("BoltGeometry.csv", dict(shear="1000", shear_plane="body", **{"shear_strength [ksi]": "70"})),
            ("too near the bound", dict(fitting_factor="0.9999999999")),
        ]
        for message, fields in table:
            with self.subTest(fields=fields):
                with self.assertRaises(checker.CaseProblem) as raised:
                    nasa_case(**fields)
                self.assertIn(message, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
