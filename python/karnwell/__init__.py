"""Karnwell in Python: the window's bolt check and karnwell-batch's load
sets on numpy arrays and pandas tables, with the same numbers as the
window and the tool.

    check(...)           the window's check on arrays (and scalars), broadcast
    load_set(...)        a cases file or DataFrame through the load-set
                         engine, by the window's check or by NASA-STD-5020B
    torque_tension(...)  the preload figures of torque-tension tests
    self_test()          the manual's reference cases through this package
    number_text(x)       the window's text of a number

Exceptions: Error, and its FileError (an OSError), CasesError and
ArgumentError (ValueErrors).
"""

from . import _karnwell
from ._check import CheckResult, check, number_text
from ._errors import ArgumentError, CasesError, Error, FileError
from ._loadset import LoadSetResult, load_set
from ._selftest import SelfTestResult, self_test
from ._torquetension import TorqueTensionResult, torque_tension

__version__ = _karnwell.version
__all__ = [
    "ArgumentError", "CasesError", "CheckResult", "Error", "FileError", "LoadSetResult", "SelfTestResult",
    "TorqueTensionResult", "check", "load_set", "number_text", "self_test", "torque_tension",
]
