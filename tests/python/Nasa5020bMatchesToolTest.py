"""karnwell.load_set(method="nasa-std-5020b") against karnwell-batch
--method nasa-std-5020b on the same random cases, with the same values and
geometry: the same results bytes, summary, exit status and report, in SI
and in inch units, with preloads given and from torques, with slip, with
ERROR rows of every kind, read strictly and leniently, with decimal
commas and from DataFrames; its table holds the numbers of the CSV."""

import numpy as np
import pandas as pd
import pytest

import karnwell
from conftest import run_tool, shipped_rows, write_cases

METHOD = "nasa-std-5020b"
CASE_COUNT = 4000
SEED = 20270111
# The result columns that hold words; the others hold numbers.
WORD_COLUMNS = ("case", "size", "material", "governing", "result")
# Texts a hand-typed table holds that are no plain numbers, or words that
# are not the method's.
LOOSE_TEXTS = ["abc", "12 kN", "1,5", " 7 ", "1e400", "5O", "-", "thread", "y", "2.5", "-1", "0", "nan"]


def _log_uniform(rng, count, low, high):
    return 10.0 ** rng.uniform(np.log10(low), np.log10(high), count)


def _sometimes(rng, values, share):
    """values where a case gives the field, NaN (an empty field) elsewhere."""
    return np.where(rng.random(len(values)) < share, values, np.nan)


class NasaCases:
    """CASE_COUNT random fasteners: each column of the method as numbers
    (NaN for an empty field) or words, in SI units or, with inch, in the
    units of an inch drawing (named in the header); the columns of values
    given for the whole run left out."""

    def __init__(self, seed, inch, values):
        rng = np.random.default_rng(seed)
        n = CASE_COUNT
        sizes, materials = shipped_rows()
        size = rng.choice(list(sizes) + ["M7", ""], n, p=[0.97 / len(sizes)] * len(sizes) + [0.02, 0.01])
        material = rng.choice(list(materials) + ["Grade 8.9"], n, p=[0.99 / len(materials)] * len(materials) + [0.01])
        load = 1 / 4.4482216152605 if inch else 1.0  # N to lbf
        kind = rng.integers(0, 3, n)  # no preload, a given pair, from torques
        axial = np.select([rng.random(n) < 0.1, rng.random(n) < 0.02],
                          [rng.uniform(-2e4, 0, n), 10.0 ** rng.uniform(200, 308, n)],
                          rng.uniform(0, 6e4, n)) * load
        shear = np.where(rng.random(n) < 0.15, 0.0, rng.uniform(0, 3e4, n)) * (load / 1000 if inch else 1)
        preload_min = rng.uniform(5e3, 5e4, n) * load
        torque_min = _log_uniform(rng, n, 5, 300) * (1000 / 112.9848290276167 if inch else 1)
        given = kind == 1
        by_torque = kind == 2
        columns = {
            "case": np.array([f"bolt {i}" for i in range(n)], dtype=object),
            "size": size,
            "material": material,
            "axial": axial,
            "shear": shear,
            "acceleration": _sometimes(rng, rng.uniform(0.5, 3, n), 0.3),
            "fs_ultimate": _sometimes(rng, rng.uniform(1, 2, n), 0.98),
            "fs_yield": _sometimes(rng, rng.uniform(1, 1.6, n), 0.98),
            "fs_separation": _sometimes(rng, rng.uniform(1, 1.4, n), 0.95),
            "fs_slip": _sometimes(rng, rng.uniform(1, 1.4, n), 0.95),
            "shear_plane": rng.choice(["body", "threads", ""], n, p=[0.6, 0.38, 0.02]).astype(object),
            "diameter": _sometimes(rng, rng.uniform(4, 30, n) / (25.4 if inch else 1), 0.2),
            "minor_area": _sometimes(rng, rng.uniform(5, 500, n) / (645.16 if inch else 1), 0.9),
            "shear_strength": _sometimes(rng, rng.uniform(200, 900, n) / (4448.2216152605 / 645.16 if inch else 1),
                                         0.95),
            "tension_allowable": _sometimes(rng, rng.uniform(1e4, 2e5, n) * load, 0.2),
            "shear_allowable": _sometimes(rng, rng.uniform(5e3, 1e5, n) * load, 0.2),
            "preload_max": np.where(given, preload_min * rng.uniform(0.95, 1.6, n), np.nan),
            "preload_min": np.where(given, preload_min, np.nan),
            "torque_max": np.where(by_torque, torque_min * rng.uniform(0.95, 1.3, n), np.nan),
            "torque_min": np.where(by_torque, torque_min, np.nan),
            "preload_variation": _sometimes(rng, rng.uniform(0, 0.35, n), 0.97),
            "fasteners": _sometimes(rng, rng.integers(1, 12, n).astype(float), 0.5),
            "separation_critical": rng.choice(["yes", "no", ""], n).astype(object),
            "relaxation": _sometimes(rng, rng.uniform(0, 0.1, n), 0.3),
            "thermal_increase": _sometimes(rng, rng.uniform(0, 3000, n), 0.3),
            "thermal_decrease": _sometimes(rng, rng.uniform(0, 3000, n), 0.3),
            "creep": _sometimes(rng, rng.uniform(0, 500, n), 0.3),
            "n_phi": _sometimes(rng, rng.uniform(0.05, 0.6, n), 0.97),
            "friction": _sometimes(rng, rng.uniform(0.1, 0.5, n), 0.5),
        }
        units = {"axial": "lbf", "shear": "kip", "diameter": "in", "minor_area": "in^2", "shear_strength": "ksi",
                 "tension_allowable": "lbf", "shear_allowable": "lbf", "preload_max": "lbf", "preload_min": "lbf",
                 "torque_max": "lbf*in", "torque_min": "lbf*in"} if inch else {"torque_max": "N*mm",
                                                                                   "torque_min": "N*mm"}
        if not inch:
            columns["torque_max"] *= 1000
            columns["torque_min"] *= 1000
        self.frame = pd.DataFrame({(f"{c} [{units[c]}]" if c in units else c): v for c, v in columns.items()
                                   if c not in values})
        self._rng = rng

    def texts(self, loose=False, mark="."):
        """The cases as the fields of a cases file, each number the
        shortest text that reads back to it; with loose, some fields hold
        texts that are no plain numbers or no words of the method."""
        texts = {}
        for column in self.frame.columns:
            values = self.frame[column].tolist()
            texts[column] = [v if isinstance(v, str) else "" if np.isnan(v) else repr(v).replace(".", mark)
                             for v in values]
            if loose and column != "case":
                for i in np.flatnonzero(self._rng.random(len(values)) < 0.006):
                    texts[column][i] = LOOSE_TEXTS[self._rng.integers(len(LOOSE_TEXTS))]
        return pd.DataFrame(texts, columns=self.frame.columns)


# What each table leaves to the whole run, as --value NAME=TEXT.
SI_VALUES = {"fitting_factor": "1.15", "nut_factor": "0.2"}
INCH_VALUES = {"fitting_factor": "1.25", "nut_factor": "0.18", "relaxation": "0.03"}


def tool_values(values):
    return [a for name, text in values.items() for a in ("--value", f"{name}={text}")]


@pytest.fixture(scope="session")
def si_cases():
    return NasaCases(SEED, False, SI_VALUES)


@pytest.fixture(scope="session")
def inch_cases():
    return NasaCases(SEED + 1, True, INCH_VALUES)


@pytest.fixture(scope="session")
def geometry(cases_dir):
    """A user's geometry file: the shipped one with M12 at 12.5 mm and M10
    written "10 mm" (a row the strict reading refuses)."""
    with open(f"{karnwell._paths.PACKAGE_DIRECTORY}/BoltGeometry.csv", encoding="utf-8") as f:
        lines = f.read().splitlines()
    edited = ["M12,12.5" if line == "M12,12" else "M10,10 mm" if line == "M10,10" else line for line in lines]
    assert edited != lines
    path = cases_dir / "geometry.csv"
    path.write_text("\n".join(edited) + "\n", encoding="utf-8")
    return path


def assert_same_as_tool(result, tool):
    assert result.csv == tool.stdout
    assert result.summary == tool.stderr
    assert result.exit_status == tool.status


@pytest.mark.parametrize("strict", [True, False])
def test_si_file_gives_the_tools_bytes_and_report(si_cases, cases_dir, geometry, strict):
    path = write_cases(cases_dir / f"nasa-si-{strict}.csv", si_cases.texts(loose=True))
    report = cases_dir / f"nasa-report-{strict}.html"
    options = [] if strict else ["--lenient"]
    tool = run_tool("--method", METHOD, *tool_values(SI_VALUES), "--geometry", geometry, *options,
                    "--report", report, "--title", "Lid <joint> & flange", path)
    result = karnwell.load_set(path, METHOD, values=SI_VALUES, geometry=geometry, strict=strict,
                               title="Lid <joint> & flange")
    assert_same_as_tool(result, tool)
    assert result.report_html() == report.read_bytes()
    # Cases of every kind: preloads from torques, slip, and the geometry
    # file's row that the strict reading refuses.
    table = result.table
    verdicts = {text.split(":")[0] for text in table["result"]}
    assert verdicts == {"OK", "FAIL", "ERROR"}
    assert table["ms_slip"].notna().sum() > 100 and table["preload_max"].notna().sum() > 1000
    refused = 'diameter ""10 mm"" on line' in result.csv.decode()
    assert refused == strict


def test_inch_file_with_numbers_for_values_gives_the_tools_bytes(inch_cases, cases_dir):
    path = write_cases(cases_dir / "nasa-inch.csv", inch_cases.texts(loose=True))
    report = cases_dir / "nasa-inch.html"
    tool = run_tool("--method", METHOD, *tool_values(INCH_VALUES), "--report", report, path)
    # Numbers for the values, each written as the text that reads back to it.
    values = {"fitting_factor": 1.25, "nut_factor": np.float64(0.18), "relaxation": 0.03}
    result = karnwell.load_set(path, METHOD, values=values)
    assert_same_as_tool(result, tool)
    assert result.report_html() == report.read_bytes()
    assert result.csv.startswith(b"case,size,material,area,tension_allowable,")
    assert "ms_slip" in set(result.table["governing"])


def test_frame_of_numbers_is_read_as_its_file(inch_cases, cases_dir):
    path = write_cases(cases_dir / "nasa-inch-frame.csv", inch_cases.texts())
    tool = run_tool("--method", METHOD, *tool_values(INCH_VALUES), path)
    assert_same_as_tool(karnwell.load_set(inch_cases.frame, METHOD, values=INCH_VALUES, name=str(path)), tool)


def test_decimal_commas_in_the_file_and_in_the_values(si_cases, cases_dir):
    path = write_cases(cases_dir / "nasa-komma.csv", si_cases.texts(mark=","), separator=";")
    tool = run_tool("--method", METHOD, "--decimal-comma", "--value", "fitting_factor=1,15", "--value",
                    "nut_factor=0,2", path)
    values = {"fitting_factor": 1.15, "nut_factor": 0.2}
    result = karnwell.load_set(path, METHOD, values=values, decimal_comma=True)
    assert_same_as_tool(result, tool)
    assert result.csv.startswith(b"case;size;material;area;") and b";84,30;" in result.csv
    frame = karnwell.load_set(si_cases.frame, METHOD, values=values, decimal_comma=True, name=str(path))
    assert_same_as_tool(frame, tool)


def test_a_value_that_needs_seventeen_digits_reads_back_exactly(si_cases, cases_dir):
    path = write_cases(cases_dir / "nasa-digits.csv", si_cases.texts())
    factor = 0.1 + 1.05  # 1.1500000000000001, not 1.15
    tool = run_tool("--method", METHOD, "--value", f"fitting_factor={factor!r}", "--value", "nut_factor=0.2", path)
    result = karnwell.load_set(path, METHOD, values={"fitting_factor": factor, "nut_factor": 0.2})
    assert_same_as_tool(result, tool)
    # The double just below 1 is no factor of safety, though "%.15g" writes it as 1.
    below = np.nextafter(1.0, 0.0)
    tool = run_tool("--method", METHOD, "--value", f"fitting_factor={below!r}", path)
    with pytest.raises(karnwell.ArgumentError) as raised:
        karnwell.load_set(path, METHOD, values={"fitting_factor": below})
    assert str(raised.value) + "\n" == tool.stderr
    assert str(raised.value).endswith('fitting_factor must be at least 1, not "0.9999999999999999"')


def test_table_holds_the_numbers_of_the_csv(si_cases, cases_dir):
    path = write_cases(cases_dir / "nasa-table.csv", si_cases.texts(loose=True))
    result = karnwell.load_set(path, METHOD, values=SI_VALUES)
    table = result.table
    header = result.csv.decode().splitlines()[0].split(",")
    assert list(table.columns) == header and len(table) == CASE_COUNT
    numbers = [c for c in header if c not in WORD_COLUMNS]
    assert len(numbers) == 14
    csv = pd.read_csv(pd.io.common.BytesIO(result.csv), dtype=str, keep_default_na=False)
    for column in numbers:
        assert table[column].dtype == np.float64
        texts = csv[column]
        np.testing.assert_array_equal(table[column].isna(), texts == "")
        np.testing.assert_array_equal(table[column][texts != ""], texts[texts != ""].astype(float))
    for column in WORD_COLUMNS:
        assert list(table[column]) == list(csv[column])
    errors = table["result"].str.startswith("ERROR")
    assert (table.loc[errors, "governing"] == "").all() and table.loc[errors, numbers].isna().all().all()
    # An empty margin is NaN beside written ones of the same row.
    checked = table[~errors]
    assert checked["ms_separation"].isna().any() and checked["ms_von_mises_yield"].notna().all()
    assert set(checked["governing"]) <= set(numbers) and set(checked["result"]) == {"OK", "FAIL"}
