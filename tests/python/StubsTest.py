"""The package's stubs and documentation: mypy's stubtest finds the stubs
and the package alike, every public name has its docstring, and the
example of docs/Python.md (and the README's) type-checks against the stubs
and prints what the page shows."""

import inspect
import os
import re
import subprocess
import sys

import pytest

import karnwell
from conftest import ROOT

PACKAGE_PARENT = os.path.dirname(karnwell._paths.PACKAGE_DIRECTORY)
# Debian's pandas has no stubs of its own.
MYPY_CONFIG = "[mypy]\nignore_missing_imports = True\ncache_dir = {}\n"
# stubtest reads the private modules' own code as their stubs: only the
# public ones are checked against stubs written apart.
ALLOWLIST = r"karnwell\._(check|errors|loadset|paths|selftest|torquetension)\..*" + "\n"


def run_mypy_tool(tmp_path, *arguments):
    (tmp_path / "mypy.ini").write_text(MYPY_CONFIG.format(tmp_path / "cache"))
    config = "--config-file" if arguments[0] == "mypy" else "--mypy-config-file"
    return subprocess.run([sys.executable, "-m", *arguments, config, str(tmp_path / "mypy.ini")],
                          capture_output=True, text=True, check=False, cwd=tmp_path,
                          env={**os.environ, "PYTHONPATH": PACKAGE_PARENT, "MYPYPATH": PACKAGE_PARENT})


def test_stubs_are_the_package(tmp_path):
    (tmp_path / "allowlist.txt").write_text(ALLOWLIST)
    run = run_mypy_tool(tmp_path, "mypy.stubtest", "karnwell", "--allowlist", str(tmp_path / "allowlist.txt"))
    assert run.returncode == 0, run.stdout + run.stderr


def test_every_public_name_is_documented():
    assert karnwell.__doc__
    for name in karnwell.__all__:
        thing = getattr(karnwell, name)
        assert inspect.getdoc(thing), name
    for method in (karnwell.LoadSetResult.report_html, karnwell.LoadSetResult.table,
                   karnwell.TorqueTensionResult.table):
        assert inspect.getdoc(method)


def examples(path):
    """The Python blocks of a page, each with the output block after it."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return re.findall(r"```python\n(.*?)```\n\n[^`]*```\n(.*?)```", text, re.S)


@pytest.mark.parametrize("page", ["docs/Python.md", "README.md"])
def test_the_pages_examples_print_what_they_show(page, tmp_path):
    found = examples(os.path.join(ROOT, page))
    assert found
    for code, shown in found:
        (tmp_path / "example.py").write_text(code)
        run = subprocess.run([sys.executable, "example.py"], capture_output=True, text=True, check=False,
                             cwd=tmp_path, env={**os.environ, "PYTHONPATH": PACKAGE_PARENT})
        assert run.returncode == 0, run.stderr
        assert run.stdout == shown
        typed = run_mypy_tool(tmp_path, "mypy", "example.py")
        assert typed.returncode == 0, typed.stdout + typed.stderr
    # The first example of each writes the report.
    report = (tmp_path / "flanges.html").read_bytes()
    assert report.startswith(b"<!DOCTYPE html>") and b"Flange joint, drawing 4711 rev B" in report
