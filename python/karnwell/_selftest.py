"""karnwell.self_test(): the manual's reference cases through the
package's own calculation and number texts."""

from typing import NamedTuple

from . import _karnwell
from ._errors import ArgumentError
from ._paths import PACKAGE_DIRECTORY, engine_path, engine_text


class SelfTestResult(NamedTuple):
    """The self-test's text, as karnwell-batch --self-test prints it, and
    whether every reference case gave its expected texts."""

    text: str
    passed: bool

    def __str__(self):
        return self.text


def self_test(method="von-mises"):
    """Runs every reference case of the manual's Verification chapter for
    the method (karnwell-batch --self-test [--method NAME]: "von-mises",
    the window's check, or "nasa-std-5020b") through this package's
    calculation and number texts, on the data rows built into it, and says
    whether the data files beside the package are the ones shipped
    (BoltGeometry.csv too for nasa-std-5020b). File its text with your
    qualification records. Raises ArgumentError for an unknown method."""
    if not isinstance(method, str):
        raise ArgumentError(f"method must be a method's name (str), not {type(method).__name__}")
    status, text = _karnwell.self_test(engine_path(PACKAGE_DIRECTORY), engine_text(method))
    return SelfTestResult(text, status == 0)
