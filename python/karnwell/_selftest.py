"""karnwell.self_test(): the manual's reference cases through the
package's own calculation and number texts."""

from typing import NamedTuple

from . import _karnwell
from ._paths import PACKAGE_DIRECTORY, engine_path


class SelfTestResult(NamedTuple):
    """The self-test's text, as karnwell-batch --self-test prints it, and
    whether every reference case gave its expected texts."""

    text: str
    passed: bool

    def __str__(self):
        return self.text


def self_test():
    """Runs every reference case of the manual's Verification chapter
    through this package's calculation and number texts, on the data rows
    built into it, and says whether the data files beside the package are
    the ones shipped. File its text with your qualification records."""
    status, text = _karnwell.self_test(engine_path(PACKAGE_DIRECTORY))
    return SelfTestResult(text, status == 0)
