"""karnwell.self_test(): the tool's self-test text through the package's
own calculation, naming the data files beside the package, and what an
edited data file there changes."""

import os
import shutil
import subprocess
import sys

import karnwell
from conftest import TOOL, run_tool

HEADING = ("Data files beside the package karnwell, in {}\n"
           "(karnwell.check and karnwell.load_set read these; the self-test does not):\n")


def tool_text_for(directory):
    tool = run_tool("--self-test")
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


def test_an_edited_data_file_is_named_and_fails_nothing(tmp_path):
    copy = tmp_path / "karnwell"
    shutil.copytree(karnwell._paths.PACKAGE_DIRECTORY, copy)
    with open(copy / "BoltData.csv", "a", encoding="ascii") as f:
        f.write("M7,28.9\n")
    os.remove(copy / "BoltMaterial.csv")
    script = "import karnwell; r = karnwell.self_test(); print(r.passed); print(r.text)"
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, check=True,
                         env={**os.environ, "PYTHONPATH": str(tmp_path)})
    passed, text = run.stdout.split("\n", 1)
    assert passed == "True"
    assert HEADING.format(copy) in text
    assert "  BoltData.csv: EDITED\n" in text and "  BoltMaterial.csv: MISSING or unreadable\n" in text
