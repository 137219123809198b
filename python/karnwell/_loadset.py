"""karnwell.load_set(): a whole cases table through the load-set engine,
with karnwell-batch's options, its exact output and its report."""

import csv
import functools
import html
import io
import math
import os
from collections.abc import Mapping

import numpy as np

from . import _karnwell
from ._errors import ArgumentError, CasesError
from ._paths import PACKAGE_DIRECTORY, engine_path, engine_text

TEXT_COLUMNS = ("case", "size", "material")
# The result columns that hold words, whatever the method; the others hold
# numbers.
_WORD_RESULTS = ("governing", "result")
# The rows the notebook view shows; the table holds them all.
_SHOWN_ROWS = 200
# The report's colours: FAIL in the window's red.
_ROW_STYLES = {"FAIL": "background:#ffd6d6", "ERROR": "background:#ffe9a8"}


class LoadSetResult:
    """What karnwell.load_set() gives: the tool's output, as the tool
    writes it, and as a table.

    csv          the results table, the exact bytes karnwell-batch writes
                 to standard output
    summary      what it writes to standard error: the counts, the lowest
                 margin of safety, the first ERROR (or what stopped a
                 damaged workbook part-way)
    exit_status  how it ends: 0 every case OK, 1 some FAIL, 2 some ERROR
    table        the results as a pandas DataFrame, the number columns as
                 numbers (NaN where the tool writes nothing)
    method       the method the cases were checked by
    report_html()  the load-set report's bytes
    """

    def __init__(self, exit_status, csv_bytes, summary, report, method="von-mises"):
        self.exit_status = exit_status
        self.csv = csv_bytes
        self.summary = summary
        self.method = method
        self._report = report

    def report_html(self):
        """The load-set report (karnwell-batch --report) as bytes: one
        self-contained HTML page. Raises CasesError when the run wrote none
        (a workbook damaged part-way, as the summary says)."""
        if not self._report:
            raise CasesError("The run wrote no report: " + self.summary.rstrip("\n"))
        return self._report

    @functools.cached_property
    def table(self):
        """The results as a pandas DataFrame: the method's columns, every
        number column as float64 (the number each text reads as, NaN where
        the tool writes nothing: an ERROR row's, a margin that does not
        apply), case, size, material, governing and result as text."""
        import pandas

        columns = TEXT_COLUMNS + tuple(_karnwell.result_columns(engine_text(self.method)))
        words = TEXT_COLUMNS + _WORD_RESULTS
        numbers = [c for c in columns if c not in words]
        separator = chr(self.csv[len("case")])
        table = pandas.read_csv(
            io.BytesIO(self.csv), sep=separator, decimal="." if separator == "," else ",",
            dtype={c: str for c in words}, keep_default_na=False,
            na_values={c: [""] for c in numbers}, float_precision="round_trip",
            encoding="utf-8", encoding_errors="surrogateescape")
        if tuple(table.columns) != columns:
            raise ValueError(f"unexpected result columns {list(table.columns)}")
        return table.astype({c: np.float64 for c in numbers})

    def __repr__(self):
        return f"<LoadSetResult exit_status={self.exit_status}: {self.summary.splitlines()[0] if self.summary else ''}>"

    def _repr_html_(self):
        table = self.table
        cells = []
        for row in table.head(_SHOWN_ROWS).itertuples(index=False):
            verdict = row.result.split(":", 1)[0]
            style = _ROW_STYLES.get(verdict)
            opening = f'<tr style="{style}">' if style else "<tr>"
            cells.append(opening + "".join(f"<td>{html.escape(v)}</td>" if isinstance(v, str)
                                           else f'<td style="text-align:right">{_shown(v)}</td>' for v in row)
                         + "</tr>")
        more = len(table) - _SHOWN_ROWS
        return ("<div><pre>" + html.escape(self.summary) + "</pre><table><thead><tr>"
                + "".join(f"<th>{html.escape(c)}</th>" for c in table.columns) + "</tr></thead><tbody>"
                + "".join(cells) + "</tbody></table>"
                + (f"<p>… {more} more rows in .table</p>" if more > 0 else "") + "</div>")


def _shown(value):
    return "" if math.isnan(value) else _karnwell.number_texts(np.array([value]))[0]


def _field(value, mark="."):
    """A cell of a DataFrame as the text of a cases file: NaN and None are
    empty fields (which take the window's defaults, as in a file); a float
    is the shortest text that reads back to it, with mark as its decimal
    mark; a str is the field as written."""
    if value is None:
        return ""
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, np.bool_)):
        return str(bool(value))
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    if isinstance(value, (float, np.floating)):
        return "" if math.isnan(value) else repr(float(value)).replace(".", mark)
    try:
        import pandas
        if pandas.isna(value):
            return ""
    except (TypeError, ValueError):
        pass
    return str(value)


def _frame_bytes(frame, decimal_comma=False):
    """A DataFrame as the cases file karnwell-batch would read: its
    columns named as the tool names them ("axial [kN]" for a unit), ","
    between the fields, or ";" and decimal commas for decimal_comma."""
    separator, mark = (";", ",") if decimal_comma else (",", ".")
    out = io.StringIO(newline="")
    writer = csv.writer(out, delimiter=separator, lineterminator="\n")
    writer.writerow([str(c) for c in frame.columns])
    columns = [[_field(v, mark) for v in frame.iloc[:, i].tolist()] for i in range(frame.shape[1])]
    writer.writerows(zip(*columns))
    return engine_text(out.getvalue())


def table_source(table, what, decimal_comma=False, name=None):
    """A table argument as the engine takes it: (path, None, its name) for
    a path, (None, the file's bytes, its name) for a DataFrame."""
    if isinstance(table, (str, bytes, os.PathLike)):
        return engine_path(table), None, engine_text(os.fsdecode(table) if name is None else name)
    if hasattr(table, "columns") and hasattr(table, "iloc"):
        return None, _frame_bytes(table, decimal_comma), engine_text("DataFrame" if name is None else name)
    raise ArgumentError(f"{what} must be a path or a pandas DataFrame, not {type(table).__name__}")


def _value_text(name, value, mark):
    """A value for the whole run as the text --value would give: a str as
    written, an int as its digits, a float as the shortest decimal that
    reads back to it (repr), with mark as its decimal mark."""
    if isinstance(value, str):
        return value
    if isinstance(value, (int, np.integer)) and not isinstance(value, (bool, np.bool_)):
        return str(int(value))
    if isinstance(value, (float, np.floating)):
        return repr(float(value)).replace(".", mark)
    raise ArgumentError(f"values: {name} must be a text (str) or a number (int, float), "
                        f"not {type(value).__name__} {value!r}")


def _run_values(values, decimal_comma):
    if values is None:
        return []
    if not isinstance(values, Mapping):
        raise ArgumentError(f"values must be a mapping of names to texts or numbers, not {type(values).__name__}")
    pairs = []
    for key, value in values.items():
        if not isinstance(key, str):
            raise ArgumentError(f"values: a name must be a str, not {type(key).__name__} {key!r}")
        pairs.append((engine_text(key), engine_text(_value_text(key, value, "," if decimal_comma else "."))))
    return pairs


def load_set(cases, method="von-mises", *, values=None, geometry=None, strict=True, decimal_comma=False,
             sheet=None, title="", sizes=None, materials=None, name=None):
    """Checks a whole table of load cases as karnwell-batch does, through
    the same engine.

    cases is the path of a cases file (CSV, ";" or tab separated, or an
    Excel workbook, .xlsx) or a pandas DataFrame whose columns carry the
    tool's names (for the window's check: case, size, material, axial,
    shear, acceleration, proof_factor, ultimate_factor; a unit in brackets
    as "axial [kN]"). A DataFrame's numbers are written as the shortest
    text that reads back to each; NaN and None are empty fields, which take
    their defaults as in a file; a str cell is read as the tool reads a
    field.

    method is --method: "von-mises" (the window's check) or
    "nasa-std-5020b" (the fastener check of NASA-STD-5020B, with its own
    columns). values are its --value NAME=TEXT pairs, as a mapping of
    names (a unit in brackets as "diameter [in]") to texts, read as the
    tool reads the text of --value, or to numbers: an int is written as
    its digits, a float as the shortest decimal that reads back to the
    same double (repr: 1.15 as "1.15", so that the value read is that
    double, or with a unit that decimal times the unit's factor), with a
    decimal comma for decimal_comma=True. geometry is --geometry, the
    diameters' file of nasa-std-5020b (default: BoltGeometry.csv beside
    the package).

    The other options are the tool's: strict=False is --lenient,
    decimal_comma=True is --decimal-comma (a DataFrame is then written with
    ";" and decimal commas, as the results are), sheet is --sheet, title
    is --title, sizes and materials are --sizes and --materials. name is
    how messages and the report name the cases (the path as given, or
    "DataFrame").

    Returns a LoadSetResult. Raises FileError when a file cannot be read,
    CasesError when the engine refuses the table before checking any case
    (its header, a workbook it cannot open, an option that does not fit
    the file), ArgumentError for arguments it cannot take: an unknown
    method, a value that is no NAME=TEXT or that the run refuses (a name
    no column of the method has, one that is a column of the table too, a
    text that does not read), geometry for the window's check. Each with
    the tool's message.
    """
    path, data, shown = table_source(cases, "cases", decimal_comma, name)
    if not isinstance(method, str):
        raise ArgumentError(f"method must be a method's name (str), not {type(method).__name__}")
    if sheet is not None and not isinstance(sheet, str):
        raise ArgumentError("sheet must be the name of a worksheet (str)")
    pairs = _run_values(values, decimal_comma)
    exit_status, results, summary, report = _karnwell.load_set(
        path, data, shown, engine_path(sizes), engine_path(materials), engine_path(geometry),
        engine_path(PACKAGE_DIRECTORY), engine_text(method), pairs, bool(strict), bool(decimal_comma),
        None if sheet is None else engine_text(sheet), engine_text(title))
    return LoadSetResult(exit_status, results, summary, report, method)
