"""karnwell.load_set() against karnwell-batch on the same random cases: the
same results bytes, summary, exit status and report, read strictly and
leniently, from a ";" file with decimal commas, from a workbook and from
DataFrames."""

import math

import numpy as np
import pandas as pd
import pytest

import karnwell
from conftest import CASE_COLUMNS, run_tool, write_cases


def assert_same_as_tool(result, tool):
    assert result.csv == tool.stdout
    assert result.summary == tool.stderr
    assert result.exit_status == tool.status


@pytest.fixture(scope="session")
def loose_file(cases, cases_dir):
    return write_cases(cases_dir / "loose.csv", cases.texts(loose=True))


@pytest.mark.parametrize("strict", [True, False])
def test_csv_file_gives_the_tools_bytes(loose_file, cases_dir, strict):
    report = cases_dir / f"report-{strict}.html"
    options = [] if strict else ["--lenient"]
    tool = run_tool(*options, "--report", report, "--title", "Flange <joint> & lid", loose_file)
    result = karnwell.load_set(loose_file, strict=strict, title="Flange <joint> & lid")
    assert_same_as_tool(result, tool)
    assert result.report_html() == report.read_bytes()
    # Both readings meet cases of every kind.
    verdicts = {text.split(":")[0] for text in result.table["result"]}
    assert verdicts == {"OK", "FAIL", "ERROR"}


def test_decimal_comma_file_gives_the_tools_bytes(cases, cases_dir, cases_file):
    path = write_cases(cases_dir / "komma.csv", cases.texts(mark=","), separator=";")
    tool = run_tool("--decimal-comma", path)
    result = karnwell.load_set(path, decimal_comma=True)
    assert_same_as_tool(result, tool)
    assert result.csv.startswith(b"case;size;material;area;")
    assert b"84,30;" in result.csv
    # The same numbers as the same cases written with points.
    pd.testing.assert_frame_equal(result.table, karnwell.load_set(cases_file).table)


@pytest.fixture(scope="session")
def workbook(cases, cases_dir):
    """The cases as number cells (blank where a field is empty) on the
    worksheet "Loads", after an empty first sheet."""
    path = cases_dir / "cases.xlsx"
    with pd.ExcelWriter(path, engine="xlsxwriter") as writer:
        pd.DataFrame({"note": ["not the cases"]}).to_excel(writer, sheet_name="Notes", index=False)
        cases.frame().to_excel(writer, sheet_name="Loads", index=False)
    return path


def test_workbook_gives_the_tools_bytes(workbook):
    tool = run_tool("--sheet", "Loads", workbook)
    result = karnwell.load_set(workbook, sheet="Loads")
    assert_same_as_tool(result, tool)
    assert result.exit_status == 2 and len(result.table) > 99_000


def test_frame_of_numbers_is_read_as_its_file(cases, cases_file):
    tool = run_tool(cases_file)
    result = karnwell.load_set(cases.frame(), name=str(cases_file))
    assert_same_as_tool(result, tool)


def test_frame_read_from_a_file_gives_the_files_bytes(loose_file):
    # As pandas reads a hand-made table: texts where a column holds any.
    frame = pd.read_csv(loose_file, dtype=str, keep_default_na=False)
    tool = run_tool("--lenient", loose_file)
    assert_same_as_tool(karnwell.load_set(frame, strict=False, name=str(loose_file)), tool)


def test_frame_with_decimal_comma_is_written_as_the_tool_reads_it(cases, cases_dir):
    path = write_cases(cases_dir / "komma-frame.csv", cases.texts(mark=","), separator=";")
    tool = run_tool("--decimal-comma", path)
    assert_same_as_tool(karnwell.load_set(cases.frame(), decimal_comma=True, name=str(path)), tool)


def test_frame_with_units_in_its_header(cases_dir):
    frame = pd.DataFrame({"case": ["a", "b"], "size": ["M12", "M12"], "material": ["Grade 8.8 (up to M16)"] * 2,
                          "axial [kN]": [12.5, 30], "shear [lbf]": [1.1, "2 kN"]})
    path = cases_dir / "units.csv"
    frame.to_csv(path, index=False)
    tool = run_tool(path)
    assert_same_as_tool(karnwell.load_set(frame, name=str(path)), tool)


def test_table_holds_the_numbers_of_the_csv(loose_file):
    result = karnwell.load_set(loose_file)
    table = result.table
    assert list(table.columns) == CASE_COLUMNS[:3] + list(karnwell._check.NUMBER_COLUMNS) + ["result"]
    lines = result.csv.decode("utf-8").splitlines()
    assert len(table) == len(lines) - 1
    expected = pd.read_csv(loose_file, dtype=str, keep_default_na=False)
    assert list(table["case"]) == list(expected["case"])
    tool = pd.read_csv(pd.io.common.BytesIO(result.csv), dtype={"case": str, "size": str, "material": str},
                       keep_default_na=False, na_values={c: [""] for c in karnwell._check.NUMBER_COLUMNS},
                       float_precision="round_trip")
    for column in karnwell._check.NUMBER_COLUMNS:
        assert table[column].dtype == np.float64
        np.testing.assert_array_equal(table[column].to_numpy(), tool[column].to_numpy())
    assert (table["result"] == tool["result"]).all()
    errors = table["result"].str.startswith("ERROR")
    assert table.loc[errors, "area"].isna().all() and not table.loc[~errors, "area"].isna().any()


def test_a_case_name_of_any_bytes_comes_back(cases_dir):
    path = cases_dir / "latin1.csv"
    path.write_bytes(b"case,size,material,axial\nFl\xfcgel,M12,Grade 8.8 (up to M16),1000\n")
    tool = run_tool(path)
    result = karnwell.load_set(path)
    assert_same_as_tool(result, tool)
    assert result.table["case"][0] == b"Fl\xfcgel".decode("utf-8", "surrogateescape")


def test_notebook_view_marks_fail_and_error_rows(cases_dir):
    path = cases_dir / "three.csv"
    path.write_text("case,size,material,axial,shear\n"
                    "ok <b>,M12,Grade 8.8 (up to M16),12000,3000\n"
                    "fails,M12,Grade 8.8 (up to M16),30000,8000\n"
                    "wrong,M7,A2-70,4000,1000\n")
    page = karnwell.load_set(path)._repr_html_()
    rows = page.split("<tr")[2:]
    assert [("FAIL" in r and "ffd6d6" in r, "ERROR" in r and "ffe9a8" in r) for r in rows] == \
        [(False, False), (True, False), (False, True)]
    assert "background" not in rows[0] and "ok &lt;b&gt;" in rows[0]
    assert "karnwell-batch: 3 cases: 1 OK, 1 FAIL, 1 ERROR" in page
