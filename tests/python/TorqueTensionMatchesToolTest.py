"""karnwell.torque_tension() against karnwell-batch --torque-tension: the
same figures' bytes for the standard's own tests and for random ones, in
every unit, from files and DataFrames, with decimal commas; its table;
the tool's messages as the package's exceptions."""

import os

import numpy as np
import pandas as pd
import pytest

import karnwell
from conftest import RESOURCES, run_tool, write_cases

TABLE_6 = os.path.join(RESOURCES, "verification", "TorqueTensionTable6.csv")
FIGURES = ["tests", "preload_nominal", "nut_factor", "variation_max", "variation_min", "standard_deviation",
           "tolerance_factor", "variation_90_95"]


def test_the_standards_tests_give_the_tools_figures():
    tool = run_tool("--torque-tension", TABLE_6)
    assert tool.status == 0
    result = karnwell.torque_tension(TABLE_6)
    assert result.csv == tool.stdout
    table = result.table
    assert list(table["figure"]) == FIGURES and table["value"].dtype == np.float64
    assert dict(zip(table["figure"], table["value"])) == {
        "tests": 30, "preload_nominal": 4720.63, "nut_factor": 0.2542, "variation_max": 0.6438,
        "variation_min": 0.3531, "standard_deviation": 1096.96, "tolerance_factor": 2.1450,
        "variation_90_95": 0.4984}
    # The same tests as pandas reads them give the same figures.
    assert karnwell.torque_tension(pd.read_csv(TABLE_6)).csv == tool.stdout


UNITS = [("N*m", "mm", "N"), ("N*mm", "in", "kN"), ("lbf*in", "in", "lbf"), ("lbf*ft", "mm", "kip")]


@pytest.mark.parametrize("seed", range(12))
def test_random_tests_give_the_tools_figures(seed, tmp_path):
    rng = np.random.default_rng(20270112 + seed)
    torque, diameter, preload = UNITS[seed % len(UNITS)]
    count = int(rng.integers(2, 101))
    frame = pd.DataFrame({
        f"diameter [{diameter}]": np.full(count, rng.uniform(3, 40)),
        f"preload [{preload}]": rng.uniform(0.5, 2.0, count) * 10.0 ** rng.uniform(-1, 5),
        f"torque [{torque}]": np.full(count, 10.0 ** rng.uniform(-1, 4)),
    })
    comma = seed % 3 == 0
    texts = frame.applymap(lambda v: repr(v).replace(".", "," if comma else "."))
    path = write_cases(tmp_path / "tests.csv", texts, separator=";" if comma else ",")
    tool = run_tool("--torque-tension", path, *(["--decimal-comma"] if comma else []))
    assert tool.status == 0, tool.stderr
    assert karnwell.torque_tension(path, decimal_comma=comma).csv == tool.stdout
    assert karnwell.torque_tension(frame, decimal_comma=comma).csv == tool.stdout
    assert karnwell.torque_tension(frame, decimal_comma=comma).table["value"][0] == count


@pytest.mark.parametrize("content", [
    b"torque [lbf*in],diameter [in],preload [lbf]\n450,0.375,7760\n460,0.375,7229\n",
    b"torque,diameter,preload\n45,10,7760\n",
    b"torque,diameter [cm],preload\n45,1,7760\n45,1,7229\n",
    b"torque,diameter,preload\n45,10,7760\n45,10,-1\n",
    b"case,size\n",
])
def test_tests_that_give_no_figures_are_a_cases_error_with_the_tools_message(content, tmp_path):
    path = tmp_path / "tests.csv"
    path.write_bytes(content)
    tool = run_tool("--torque-tension", path)
    assert tool.status == 2 and tool.stdout == b""
    with pytest.raises(karnwell.CasesError) as raised:
        karnwell.torque_tension(path)
    assert str(raised.value) + "\n" == tool.stderr
    assert str(raised.value).startswith(str(path) + ": ")
    frame = pd.read_csv(path, dtype=str, keep_default_na=False)
    with pytest.raises(karnwell.CasesError, match="^DataFrame: "):
        karnwell.torque_tension(frame)


@pytest.mark.parametrize("name", ["none.csv", "."])
def test_a_file_that_cannot_be_read_is_a_file_error(name, tmp_path):
    path = tmp_path / name
    tool = run_tool("--torque-tension", path)
    with pytest.raises(karnwell.FileError) as raised:
        karnwell.torque_tension(path)
    assert str(raised.value) + "\n" == tool.stderr
