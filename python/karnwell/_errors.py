"""The package's exceptions: each a subclass of the built-in exception a
caller would catch for it, and of karnwell.Error, with the message
karnwell-batch gives."""


class Error(Exception):
    """Base class of every exception the package raises itself."""


class FileError(Error, OSError):
    """A data file or cases file that cannot be read, as
    "Cannot open file BoltData.csv"."""


class CasesError(Error, ValueError):
    """A cases table the engine refuses before it checks any case: a header
    without the known columns, a workbook it cannot open, an option that
    does not fit the file (decimal_comma for a comma-separated file, sheet
    for a text file); torque-tension tests that cannot give the figures."""


class ArgumentError(Error, ValueError):
    """An argument the package cannot take: a size given both by name and
    by area, arrays that do not broadcast, a method the engine does not
    have, a value for the run that the run refuses (a name no column of
    the method has, one the table has as a column too, a text that does
    not read)."""


# Shown, raised and pickled as the package's own names.
for _error in (Error, FileError, CasesError, ArgumentError):
    _error.__module__ = "karnwell"
