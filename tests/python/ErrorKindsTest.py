"""Every kind of ERROR case in karnwell.check(), each with the tool's
message for the same case, and the package's exceptions: their types,
what they derive from and the tool's messages."""

import csv
import io
import zipfile

import numpy as np
import pandas as pd
import pytest

import karnwell
from conftest import run_tool

M12 = {"size": "M12", "material": "Grade 8.8 (up to M16)"}
# (arguments of check, the message its case gives, or None when the tool
# has no such case, and the same case as a row of a cases file)
ERROR_CASES = [
    ({"size": "M7", "material": "A2-70", "axial": 1}, 'Unknown size "M7"', "M7,A2-70,1,,,,"),
    ({"size": "", "material": "A2-70"}, "No size given", ",A2-70,,,,,"),
    ({"size": "M12", "material": "A2-71"}, 'Unknown material "A2-71"', "M12,A2-71,,,,,"),
    ({"size": "M12", "material": ""}, "No material given", "M12,,,,,,"),
    ({**M12, "axial": 1e160}, "Floating point overflow", "M12,Grade 8.8 (up to M16),1e160,,,,"),
    ({**M12, "axial": 1, "acceleration": 1e-300, "proof_factor": 1e-300},
     "Floating point overflow", "M12,Grade 8.8 (up to M16),1,,1e-300,1e-300,"),
    ({**M12, "axial": np.nan}, 'axial load "nan" is not a number', "M12,Grade 8.8 (up to M16),nan,,,,"),
    ({**M12, "shear": -np.inf}, 'shear load "-inf" is not a number', "M12,Grade 8.8 (up to M16),,-inf,,,"),
    ({**M12, "acceleration": np.inf}, 'acceleration factor "inf" is not a number',
     "M12,Grade 8.8 (up to M16),,,inf,,"),
    ({**M12, "proof_factor": np.nan}, 'proof factor "nan" is not a number', "M12,Grade 8.8 (up to M16),,,,nan,"),
    ({**M12, "ultimate_factor": np.nan}, 'ultimate factor "nan" is not a number',
     "M12,Grade 8.8 (up to M16),,,,,nan"),
    ({"area": 0.0, "proof": 640, "ultimate": 800, "axial": 1000}, "Floating point division by zero", None),
    ({"area": -0.0, "proof": 640, "ultimate": 800}, "Invalid floating point operation", None),
    ({"area": np.nan, "proof": 640, "ultimate": 800}, 'area "nan" is not a number', None),
    ({"area": 84.3, "proof": np.inf, "ultimate": 800}, 'proof "inf" is not a number', None),
    ({"area": 84.3, "proof": 640, "ultimate": -np.inf}, 'ultimate "-inf" is not a number', None),
]


@pytest.mark.parametrize("arguments,message,row", ERROR_CASES)
def test_each_error_kind_is_an_error_case_with_the_tools_message(arguments, message, row, tmp_path):
    result = karnwell.check(**arguments)
    assert (result["status"], result["message"]) == ("ERROR", message)
    assert np.isnan(result["von_mises"]) and np.isnan(result["area"])
    if row is not None:
        path = tmp_path / "case.csv"
        path.write_text("size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n" + row + "\n")
        rows = list(csv.reader(io.StringIO(run_tool(path).stdout.decode())))
        assert rows[1][-1] == "ERROR: " + message


def test_an_error_case_leaves_the_others_checked():
    result = karnwell.check(["M12", "M7", "M12"], "Grade 8.8 (up to M16)", [1000, 1000, 1e200])
    assert list(result["status"]) == ["OK", "ERROR", "ERROR"]
    assert karnwell.number_text(result["von_mises"][0]) == "11.86"


def test_strict_reading_refuses_untrusted_data_rows(tmp_path):
    sizes = tmp_path / "sizes.csv"
    sizes.write_text("M12,84.3 mm2\nM10,58\n")
    strict = karnwell.check(["M12", "M10"], "Grade 8.8 (up to M16)", 1000, sizes=sizes)
    message = f'area "84.3 mm2" on line 1 of {sizes} is not a number'
    assert list(strict["message"]) == [message, ""]
    cases = tmp_path / "two.csv"
    cases.write_text("size,material,axial\nM12,Grade 8.8 (up to M16),1000\nM10,Grade 8.8 (up to M16),1000\n")
    assert message.replace('"', '""') in run_tool("--sizes", sizes, cases).stdout.decode()
    # Leniently, the row is used as the window reads it: "84.3 mm2" as 84.32.
    lenient = karnwell.check(["M12", "M10"], "Grade 8.8 (up to M16)", 1000, sizes=sizes, strict=False)
    assert list(lenient["status"]) == ["OK", "OK"] and lenient["area"][0] == 84.32


@pytest.mark.parametrize("call", [
    lambda tmp: karnwell.check("M12", "A2-70", sizes=tmp / "none.csv"),
    lambda tmp: karnwell.check("M12", "A2-70", materials=tmp / "none.csv"),
    lambda tmp: karnwell.load_set(tmp / "none.csv"),
    lambda tmp: karnwell.load_set(tmp),
    lambda tmp: karnwell.load_set(pd.DataFrame({"size": ["M12"]}), sizes=tmp / "none.csv"),
])
def test_a_file_that_cannot_be_read_is_a_file_error(call, tmp_path):
    with pytest.raises(OSError) as raised:
        call(tmp_path)
    assert isinstance(raised.value, karnwell.FileError) and isinstance(raised.value, karnwell.Error)
    assert str(raised.value).startswith("Cannot open file " + str(tmp_path))


def refused_beside_tool(path, tool_options, arguments, error):
    """karnwell-batch's run of path with tool_options, which ends before it
    checks a case, and the exception (of error's type) that load_set
    raises for the same run."""
    tool = run_tool(*tool_options, path)
    assert tool.status == 2 and tool.stdout == b""
    with pytest.raises(error) as raised:
        karnwell.load_set(path, **arguments)
    return tool, raised.value


@pytest.mark.parametrize("content,options,tool_options", [
    (b"", {}, []),
    (b"case,size,material,axial,load\n", {}, []),
    (b"case,size,material,axial\nc,M12,A2-70,1\n", {"decimal_comma": True}, ["--decimal-comma"]),
    (b"case,size,material,axial\nc,M12,A2-70,1\n", {"sheet": "Loads"}, ["--sheet", "Loads"]),
    (b"PK\x03\x04 cut short", {}, []),
    (b"case,size,axial [kN],shear [t]\n", {}, []),
])
def test_a_table_the_engine_refuses_is_a_cases_error(content, options, tool_options, tmp_path):
    path = tmp_path / "cases.csv"
    path.write_bytes(content)
    tool, error = refused_beside_tool(path, tool_options, options, ValueError)
    assert isinstance(error, karnwell.CasesError) and isinstance(error, karnwell.Error)
    assert str(error) + "\n" == tool.stderr


@pytest.mark.parametrize("call,message", [
    (lambda: karnwell.check(material="A2-70"), "give size (a name of the size table) or area"),
    (lambda: karnwell.check("M12", "A2-70", area=84.3), "give size or area, not both"),
    (lambda: karnwell.check("M12", proof=640), "proof and ultimate go together: give both"),
    (lambda: karnwell.check("M12", "A2-70", ultimate=800), "give material or proof and ultimate, not both"),
    (lambda: karnwell.check("M12", "A2-70", axial=[1, 2], shear=[1, 2, 3]), "do not broadcast together"),
    (lambda: karnwell.check("M12", "A2-70", axial="12 kN"), "axial must be numbers"),
    (lambda: karnwell.check(12, "A2-70"), "size must be names (str), not int64"),
    (lambda: karnwell.check(pd.Series(["M12", None]), "A2-70"), "size must be names (str), not NoneType None"),
    (lambda: karnwell.load_set(pd.DataFrame(), method="nasa-std-9999"), 'Unknown method "nasa-std-9999"'),
    (lambda: karnwell.load_set(pd.DataFrame(), values={"fitting_factor": 1.15}),
     "DataFrame: --value gives inputs of --method nasa-std-5020b only"),
    (lambda: karnwell.load_set([1, 2]), "cases must be a path or a pandas DataFrame"),
    (lambda: karnwell.load_set(pd.DataFrame(), "nasa-std-5020b", values=[("fs_yield", 1.25)]),
     "values must be a mapping of names to texts or numbers, not list"),
    (lambda: karnwell.load_set(pd.DataFrame(), "nasa-std-5020b", values={"separation_critical": True}),
     "values: separation_critical must be a text (str) or a number (int, float), not bool True"),
    (lambda: karnwell.load_set(pd.DataFrame(), "nasa-std-5020b", values={1: "1.25"}),
     "values: a name must be a str, not int 1"),
    (lambda: karnwell.self_test(None), "method must be a method's name (str), not NoneType"),
    (lambda: karnwell.torque_tension(None), "tests must be a path or a pandas DataFrame, not NoneType"),
])
def test_an_argument_that_cannot_be_taken_is_an_argument_error(call, message):
    with pytest.raises(ValueError) as raised:
        call()
    assert isinstance(raised.value, karnwell.ArgumentError) and isinstance(raised.value, karnwell.Error)
    assert message in str(raised.value)


def test_a_workbook_damaged_part_way_keeps_the_rows_before_it(tmp_path):
    import xlsxwriter
    whole = tmp_path / "whole.xlsx"
    book = xlsxwriter.Workbook(str(whole))
    sheet = book.add_worksheet()
    sheet.write_row(0, 0, ["case", "size", "material", "axial"])
    for row in range(1, 4):
        sheet.write_row(row, 0, [f"c{row}", "M12", "A2-70", 1000 * row])
    book.close()
    # The worksheet's XML broken off in its last row.
    path = tmp_path / "cut.xlsx"
    with zipfile.ZipFile(whole) as source, zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as cut:
        for info in source.infolist():
            data = source.read(info.filename)
            if info.filename == "xl/worksheets/sheet1.xml":
                data = data[:data.index(b'<row r="4"')] + b'<row r="4"><c r="A4" t="s"><v>'
            cut.writestr(info, data)
    tool = run_tool(path)
    result = karnwell.load_set(path)
    assert (result.csv, result.summary, result.exit_status) == (tool.stdout, tool.stderr, tool.status)
    assert list(result.table["case"]) == ["c1", "c2"] and "broke off after row 3" in result.summary
    with pytest.raises(karnwell.CasesError, match="The run wrote no report: .* broke off after row 3"):
        result.report_html()


NASA_CASES = (b"case,size,material,axial,shear,fs_ultimate,fs_separation,shear_plane,shear_strength\n"
              b"lid,M12,Grade 8.8 (up to M16),12000,3000,1.4,1.2,body,480\n")
# (load_set's arguments besides the cases, karnwell-batch's options, the
# exception, and whether the tool refuses its command line, which it says
# with a hint after the message)
REFUSED_RUNS = [
    ({"method": "nasa-std-5020"}, ["--method", "nasa-std-5020"], karnwell.ArgumentError, True),
    ({"method": "nasa-std-5020b", "values": {"fs_yield": ""}}, ["--method", "nasa-std-5020b", "--value", "fs_yield="],
     karnwell.ArgumentError, True),
    ({"method": "nasa-std-5020b", "values": {"": "1.25"}}, ["--method", "nasa-std-5020b", "--value", "=1.25"],
     karnwell.ArgumentError, True),
    ({"method": "nasa-std-5020b", "values": {"weight": 12}}, ["--method", "nasa-std-5020b", "--value", "weight=12"],
     karnwell.ArgumentError, False),
    ({"method": "nasa-std-5020b", "values": {"fs_separation": 1.2}},
     ["--method", "nasa-std-5020b", "--value", "fs_separation=1.2"], karnwell.ArgumentError, False),
    ({"method": "nasa-std-5020b", "values": {"proof_factor": 2}},
     ["--method", "nasa-std-5020b", "--value", "proof_factor=2"], karnwell.ArgumentError, False),
    ({"method": "nasa-std-5020b", "values": {"fs_yield": "abc"}},
     ["--method", "nasa-std-5020b", "--value", "fs_yield=abc"], karnwell.ArgumentError, False),
    ({"method": "nasa-std-5020b", "values": {"fitting_factor": 0.5}},
     ["--method", "nasa-std-5020b", "--value", "fitting_factor=0.5"], karnwell.ArgumentError, False),
    ({"method": "nasa-std-5020b", "values": {"diameter [cm]": 1.2}},
     ["--method", "nasa-std-5020b", "--value", "diameter [cm]=1.2"], karnwell.ArgumentError, False),
    ({"method": "nasa-std-5020b", "values": {"diameter": 12, "diameter [in]": 0.5}},
     ["--method", "nasa-std-5020b", "--value", "diameter=12", "--value", "diameter [in]=0.5"],
     karnwell.ArgumentError, False),
    ({"values": {"fitting_factor": "1.15"}}, ["--value", "fitting_factor=1.15"], karnwell.ArgumentError, False),
    ({"geometry": "BoltGeometry.csv"}, ["--geometry", "BoltGeometry.csv"], karnwell.ArgumentError, True),
    ({"method": "nasa-std-5020b", "geometry": "none.csv"}, ["--method", "nasa-std-5020b", "--geometry", "none.csv"],
     karnwell.FileError, False),
    ({}, [], karnwell.CasesError, False),
]


@pytest.mark.parametrize("arguments,options,error,command_line", REFUSED_RUNS)
def test_a_refused_nasa_run_raises_its_kind_with_the_tools_message(arguments, options, error, command_line,
                                                                   tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    path = tmp_path / "lid.csv"
    path.write_bytes(NASA_CASES)
    tool, raised = refused_beside_tool(path, options, arguments, error)
    assert type(raised) is error
    hint = '\nTry "karnwell-batch --help".' if command_line else ""
    assert str(raised) + hint + "\n" == tool.stderr
