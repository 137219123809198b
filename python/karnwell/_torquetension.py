"""karnwell.torque_tension(): the preload figures of torque-tension tests,
as karnwell-batch --torque-tension derives them."""

import functools
import io

from . import _karnwell
from ._loadset import table_source


class TorqueTensionResult:
    """What karnwell.torque_tension() gives:

    csv    the figures, the exact bytes karnwell-batch --torque-tension
           writes ("figure,value", one row a figure)
    table  the same as a pandas DataFrame: figure (text) and value (float64,
           the number each text reads as)
    """

    def __init__(self, csv_bytes):
        self.csv = csv_bytes

    @functools.cached_property
    def table(self):
        """The figures as a pandas DataFrame: figure (tests,
        preload_nominal, nut_factor, variation_max, variation_min,
        standard_deviation, tolerance_factor, variation_90_95) and value
        (float64)."""
        import pandas

        separator = chr(self.csv[len("figure")])
        return pandas.read_csv(
            io.BytesIO(self.csv), sep=separator, decimal="." if separator == "," else ",",
            dtype={"figure": str, "value": "float64"}, keep_default_na=False, float_precision="round_trip")

    def __repr__(self):
        return "TorqueTensionResult(" + self.csv.decode("utf-8").replace("\n", "; ").rstrip("; ") + ")"


def torque_tension(tests, *, decimal_comma=False, name=None):
    """Derives the preload figures of NASA-STD-5020B (Eqs. 31 to 36, Table
    5) from torque-tension tests, as karnwell-batch --torque-tension FILE
    does: the number of tests, the nominal preload, the nut factor, the
    measured variations, the standard deviation, the tolerance factor and
    the variation at 90 % probability and 95 % confidence.

    tests is the path of the tests' CSV file or a pandas DataFrame with the
    columns torque (N*m; or a unit in brackets: "torque [lbf*in]"),
    diameter (mm; "[in]") and preload (N; a load unit), one test a row, all
    at one torque and one diameter, 2 to 100 tests. A DataFrame's numbers
    are written as the shortest text that reads back to each.
    decimal_comma=True is --decimal-comma (a ";" or tab file; a DataFrame
    is then written so). name is how messages name the tests (the path as
    given, or "DataFrame").

    Returns a TorqueTensionResult. Raises FileError when the file cannot be
    read, CasesError with the tool's message when the tests cannot give
    the figures, ArgumentError when tests is neither a path nor a
    DataFrame.
    """
    path, data, shown = table_source(tests, "tests", decimal_comma, name)
    return TorqueTensionResult(_karnwell.torque_tension(path, data, shown, bool(decimal_comma)))
