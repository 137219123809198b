"""Karnwell in Python: the window's bolt check and karnwell-batch's load
sets on numpy arrays and pandas tables, with the same numbers as the
window and the tool.

    check(...)        the window's check on arrays (and scalars), broadcast
    load_set(...)     a cases file or DataFrame through the load-set engine
    self_test()       the manual's reference cases through this package
    number_text(x)    the window's text of a number

Exceptions: Error, and its FileError (an OSError), CasesError and
ArgumentError (ValueErrors).
"""

from . import _karnwell
from ._check import CheckResult, check, number_text
from ._errors import ArgumentError, CasesError, Error, FileError
from ._loadset import LoadSetResult, load_set
from ._selftest import SelfTestResult, self_test

__version__ = _karnwell.version
__all__ = [
    "ArgumentError", "CasesError", "CheckResult", "Error", "FileError", "LoadSetResult", "SelfTestResult",
    "check", "load_set", "number_text", "self_test",
]
