"""What the Python package's tests share: the built karnwell-batch, run as
a user runs it, and random load cases of every kind written as a cases file
would hold them."""

import csv
import io
import os
import subprocess

import numpy as np
import pandas as pd
import pytest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TOOL = os.environ.get("KARNWELL_BATCH_TOOL", os.path.join(ROOT, "build", "bin", "karnwell-batch"))
RESOURCES = os.environ.get("KARNWELL_RESOURCES_DIR", os.path.join(ROOT, "resources"))
CASE_COUNT = 100_000
SEED = 20270102
CASE_COLUMNS = ["case", "size", "material", "axial", "shear", "acceleration", "proof_factor", "ultimate_factor"]
NUMBER_FIELDS = CASE_COLUMNS[3:]
DEFAULTS = {"axial": 0.0, "shear": 0.0, "acceleration": 1.5, "proof_factor": 2.0, "ultimate_factor": 3.0}
# Texts a hand-typed table holds that are no plain numbers: strict reading
# makes their cases ERRORs, lenient reading reads them as the window does.
LOOSE_TEXTS = ["12 kN", "1,5", "abc", " 7 ", "1e400", "$12.50", "1O000", "30.000,5", "-", "2 e 3", "1.5g"]


class ToolRun:
    def __init__(self, completed):
        self.stdout = completed.stdout
        self.stderr = completed.stderr.decode("utf-8", "surrogateescape")
        self.status = completed.returncode


def run_tool(*arguments):
    """karnwell-batch with those arguments, as a separate process."""
    return ToolRun(subprocess.run([TOOL, *map(str, arguments)], capture_output=True, check=False))


def shipped_rows():
    """The rows of the shipped tables as karnwell-batch --list gives them."""
    listing = run_tool("--list")
    assert listing.status == 0, listing.stderr
    rows = list(csv.DictReader(io.StringIO(listing.stdout.decode("utf-8"))))
    sizes = {r["name"]: float(r["area"]) for r in rows if r["table"] == "size"}
    materials = {r["name"]: (float(r["proof"]), float(r["ultimate"])) for r in rows if r["table"] == "material"}
    return sizes, materials


def _magnitudes(rng, count, low, high):
    """Values of every scale from 10**low to 10**high, either sign, with
    zeros, whole numbers and plain loads among them."""
    kind = rng.integers(0, 5, count)
    wide = np.sign(rng.uniform(-1, 1, count)) * 10.0 ** rng.uniform(low, high, count)
    plain = rng.uniform(-1e5, 1e5, count)
    whole = rng.integers(-50_000, 50_000, count).astype(float)
    zero = np.where(rng.random(count) < 0.5, 0.0, -0.0)
    return np.select([kind == 0, kind == 1, kind == 2, kind == 3], [wide, plain, whole, zero], plain)


def _factors(rng, count):
    kind = rng.integers(0, 6, count)
    return np.select([kind == 0, kind == 1, kind == 2, kind == 3],
                     [np.zeros(count), rng.uniform(-3, 0, count), 10.0 ** rng.uniform(-320, -250, count),
                      np.round(rng.uniform(0, 5, count), 1)],
                     rng.uniform(0.5, 5, count))


class RandomCases:
    """CASE_COUNT load cases: names (unknown and empty ones among them) and
    numbers of every scale, with some fields empty (their defaults)."""

    def __init__(self):
        rng = np.random.default_rng(SEED)
        count = CASE_COUNT
        self.sizes, self.materials = shipped_rows()
        size_names = np.array(list(self.sizes) + ["M7", "m12", ""], dtype=object)
        material_names = np.array(list(self.materials) + ["Grade 8.9", ""], dtype=object)
        known = rng.random(count) < 0.97
        self.size = np.where(known, rng.choice(size_names[:-3], count), rng.choice(size_names[-3:], count))
        known = rng.random(count) < 0.97
        self.material = np.where(known, rng.choice(material_names[:-2], count),
                                 rng.choice(material_names[-2:], count))
        self.numbers = {
            "axial": _magnitudes(rng, count, -320, 160),
            "shear": _magnitudes(rng, count, -320, 160),
            "acceleration": _factors(rng, count),
            "proof_factor": _factors(rng, count),
            "ultimate_factor": _factors(rng, count),
        }
        # An empty field takes its default.
        self.empty = {f: rng.random(count) < 0.04 for f in NUMBER_FIELDS}
        names = ["case %d" % i for i in range(count)]
        specials = ['lid, left', 'say "hi"', "Flansch \u00fc", "a;b", "tab\there", "  spaced ", "NA", "007", ""]
        for i, special in zip(rng.choice(count, len(specials), replace=False), specials):
            names[i] = special
        self.case = np.array(names, dtype=object)
        self._rng = rng

    def given(self, field):
        """The numbers the calculation reads: the defaults where a field is empty."""
        return np.where(self.empty[field], DEFAULTS[field], self.numbers[field])

    def frame(self):
        """The cases as a DataFrame of numbers (NaN where a field is empty)."""
        data = {"case": self.case, "size": self.size, "material": self.material}
        for field in NUMBER_FIELDS:
            data[field] = np.where(self.empty[field], np.nan, self.numbers[field])
        return pd.DataFrame(data, columns=CASE_COLUMNS)

    def texts(self, loose=False, mark="."):
        """The cases as the texts of a cases file, each number the shortest
        text that reads back to it; with loose, some fields are texts that
        are no plain numbers."""
        rng = np.random.default_rng(SEED + 1)
        columns = {"case": list(self.case), "size": list(self.size), "material": list(self.material)}
        for field in NUMBER_FIELDS:
            texts = ["" if e else repr(float(v)).replace(".", mark)
                     for v, e in zip(self.numbers[field], self.empty[field])]
            if loose:
                for i in np.flatnonzero(rng.random(len(texts)) < 0.01):
                    texts[i] = LOOSE_TEXTS[rng.integers(len(LOOSE_TEXTS))]
            columns[field] = texts
        return pd.DataFrame(columns, columns=CASE_COLUMNS)


def write_cases(path, texts, separator=","):
    with open(path, "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f, delimiter=separator, lineterminator="\n")
        writer.writerow(texts.columns)
        writer.writerows(texts.itertuples(index=False))
    return path


@pytest.fixture(scope="session")
def cases():
    return RandomCases()


@pytest.fixture(scope="session")
def cases_dir(tmp_path_factory):
    return tmp_path_factory.mktemp("cases")


@pytest.fixture(scope="session")
def cases_file(cases, cases_dir):
    """The random cases as a plain CSV file."""
    return write_cases(cases_dir / "cases.csv", cases.texts())

