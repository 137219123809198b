"""karnwell.load_set(): a whole cases table through the load-set engine,
with karnwell-batch's options, its exact output and its report."""

import csv
import functools
import html
import io
import math
import os

import numpy as np

from . import _karnwell
from ._check import NUMBER_COLUMNS
from ._errors import ArgumentError, CasesError
from ._paths import PACKAGE_DIRECTORY, engine_path, engine_text

TEXT_COLUMNS = ("case", "size", "material")
RESULT_COLUMNS = TEXT_COLUMNS + NUMBER_COLUMNS + ("result",)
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
    report_html()  the load-set report's bytes
    """

    def __init__(self, exit_status, csv_bytes, summary, report):
        self.exit_status = exit_status
        self.csv = csv_bytes
        self.summary = summary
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
        """The results as a pandas DataFrame: the tool's columns, the twelve
        number columns as float64 (the number each text reads as, NaN where
        the tool writes nothing), case, size, material and result as text."""
        import pandas

        separator = chr(self.csv[len("case")])
        table = pandas.read_csv(
            io.BytesIO(self.csv), sep=separator, decimal="." if separator == "," else ",",
            dtype={c: str for c in TEXT_COLUMNS + ("result",)}, keep_default_na=False,
            na_values={c: [""] for c in NUMBER_COLUMNS}, float_precision="round_trip",
            encoding="utf-8", encoding_errors="surrogateescape")
        if tuple(table.columns) != RESULT_COLUMNS:
            raise ValueError(f"unexpected result columns {list(table.columns)}")
        return table.astype({c: np.float64 for c in NUMBER_COLUMNS})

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


def _frame_bytes(frame, decimal_comma):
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


def _value_text(value):
    if isinstance(value, str):
        return value
    return _field(value)


def load_set(cases, method="von-mises", *, values=None, strict=True, decimal_comma=False, sheet=None,
             title="", sizes=None, materials=None, name=None):
    """Checks a whole table of load cases as karnwell-batch does, through
    the same engine.

    cases is the path of a cases file (CSV, ";" or tab separated, or an
    Excel workbook, .xlsx) or a pandas DataFrame whose columns carry the
    tool's names (case, size, material, axial, shear, acceleration,
    proof_factor, ultimate_factor, a load's unit in brackets as
    "axial [kN]"). A DataFrame's numbers are written as the shortest text
    that reads back to each; NaN and None are empty fields, which take the
    window's defaults as in a file; a str cell is read as the tool reads a
    field.

    The options are the tool's: strict=False is --lenient,
    decimal_comma=True is --decimal-comma (a DataFrame is then written with
    ";" and decimal commas, as the results are), sheet is --sheet, title
    is --title, sizes and materials are --sizes and --materials; method is
    --method and values its --value NAME=TEXT pairs, as a mapping. name
    is how messages and the report name the cases (the path as given, or
    "DataFrame").

    Returns a LoadSetResult. Raises FileError when a file cannot be read,
    CasesError when the engine refuses the table before checking any case
    (its header, a workbook it cannot open, an option that does not fit
    the file), ArgumentError for arguments it cannot take.
    """
    path = data = None
    if isinstance(cases, (str, bytes, os.PathLike)):
        path = engine_path(cases)
        shown = os.fsdecode(cases) if name is None else name
    elif hasattr(cases, "columns") and hasattr(cases, "iloc"):
        data = _frame_bytes(cases, decimal_comma)
        shown = "DataFrame" if name is None else name
    else:
        raise ArgumentError(f"cases must be a path or a pandas DataFrame, not {type(cases).__name__}")
    if sheet is not None and not isinstance(sheet, str):
        raise ArgumentError("sheet must be the name of a worksheet (str)")
    pairs = [(engine_text(str(k)), engine_text(_value_text(v))) for k, v in (values or {}).items()]
    exit_status, results, summary, report = _karnwell.load_set(
        path, data, engine_text(shown), engine_path(sizes), engine_path(materials), engine_path(PACKAGE_DIRECTORY),
        engine_text(method), pairs, bool(strict), bool(decimal_comma),
        None if sheet is None else engine_text(sheet), engine_text(title))
    return LoadSetResult(exit_status, results, summary, report)
