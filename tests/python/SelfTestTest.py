"""karnwell.self_test(): the tool's self-test text, of the window's check
and of NASA-STD-5020B, through the package's own calculation, naming the
data files beside the package, and what an edited data file there
changes."""

import os
import shutil
import subprocess
import sys

import pytest

import karnwell
from conftest import TOOL, run_tool

HEADING = ("Data files beside the package karnwell, in {}\n"
           "(karnwell.check and karnwell.load_set read these; the self-test does not):\n")


def tool_text_for(directory, *options):
    tool = run_tool("--self-test", *options)
    assert tool.status == 0
    bin_dir = os.path.dirname(os.path.realpath(TOOL))
    heading = ("Data files beside the program, in {}\n"
               "(the window and karnwell-batch read these; the self-test does not):\n").format(bin_dir)
    text = tool.stdout.decode("utf-8")
    assert heading in text
    return text.replace(heading, HEADING.format(directory))


def test_self_test_is_the_tools_on_the_package():
    result = karnwell.self_test()
    assert result.passed and result.text.endswith("Self-test PASSED: all 30 reference cases give their expected values.\n")
    assert result.text == tool_text_for(karnwell._paths.PACKAGE_DIRECTORY)
    assert str(result) == result.text
    text, passed = result
    assert passed is True and text == result.text


def test_nasa_self_test_is_the_tools_on_the_package():
    result = karnwell.self_test(method="nasa-std-5020b")
    assert result.passed and result.text.startswith("Self-test of ") and ", --method nasa-std-5020b: " in result.text
    assert result.text == tool_text_for(karnwell._paths.PACKAGE_DIRECTORY, "--method", "nasa-std-5020b")
    assert "  BoltGeometry.csv: as shipped\n" in result.text
    assert karnwell.self_test("von-mises") == karnwell.self_test()


def test_an_unknown_method_is_an_argument_error():
    tool = run_tool("--self-test", "--method", "nasa-std-5020")
    with pytest.raises(karnwell.ArgumentError) as raised:
        karnwell.self_test("nasa-std-5020")
    assert str(raised.value) + '\nTry "karnwell-batch --help".\n' == tool.stderr


def test_an_edited_data_file_is_named_and_fails_nothing(tmp_path):
    copy = tmp_path / "karnwell"
    shutil.copytree(karnwell._paths.PACKAGE_DIRECTORY, copy)
    with open(copy / "BoltData.csv", "a", encoding="ascii") as f:
        f.write("M7,28.9\n")
    os.remove(copy / "BoltMaterial.csv")
    with open(copy / "BoltGeometry.csv", "a", encoding="ascii") as f:
        f.write("M7,7\n")
    script = ("import karnwell, sys; r = karnwell.self_test(sys.argv[1]); print(r.passed); print(r.text)")
    for method in ("von-mises", "nasa-std-5020b"):
        run = subprocess.run([sys.executable, "-c", script, method], capture_output=True, text=True, check=True,
                             env={**os.environ, "PYTHONPATH": str(tmp_path)})
        passed, text = run.stdout.split("\n", 1)
        assert passed == "True"
        assert HEADING.format(copy) in text
        assert "  BoltData.csv: EDITED\n" in text and "  BoltMaterial.csv: MISSING or unreadable\n" in text
        assert ("  BoltGeometry.csv: EDITED\n" in text) == (method == "nasa-std-5020b")
