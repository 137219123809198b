# The package's public names, typed. The arrays check() gives are numpy
# arrays of the broadcast shape, or numpy scalars and str for scalar input.
import os
from collections.abc import Iterator, Mapping
from functools import cached_property
from typing import Any, NamedTuple, overload

import numpy as np
import numpy.typing as npt
import pandas

__version__: str
__all__ = [
    "ArgumentError", "CasesError", "CheckResult", "Error", "FileError", "LoadSetResult", "SelfTestResult",
    "TorqueTensionResult", "check", "load_set", "number_text", "self_test", "torque_tension",
]

_Path = str | bytes | os.PathLike[str] | os.PathLike[bytes]
_Names = str | npt.ArrayLike

class Error(Exception): ...
class FileError(Error, OSError): ...
class CasesError(Error, ValueError): ...
class ArgumentError(Error, ValueError): ...

class CheckResult(Mapping[str, Any]):
    def __init__(self, columns: dict[str, Any]) -> None: ...
    def __getitem__(self, key: str) -> Any: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...

def check(
    size: _Names | None = None,
    material: _Names | None = None,
    axial: npt.ArrayLike = 0.0,
    shear: npt.ArrayLike = 0.0,
    acceleration: npt.ArrayLike = 1.5,
    proof_factor: npt.ArrayLike = 2.0,
    ultimate_factor: npt.ArrayLike = 3.0,
    *,
    area: npt.ArrayLike | None = None,
    proof: npt.ArrayLike | None = None,
    ultimate: npt.ArrayLike | None = None,
    sizes: _Path | None = None,
    materials: _Path | None = None,
    strict: bool = True,
) -> CheckResult: ...
@overload
def number_text(x: float) -> str: ...
@overload
def number_text(x: npt.ArrayLike) -> str | npt.NDArray[np.str_]: ...

class LoadSetResult:
    exit_status: int
    csv: bytes
    summary: str
    method: str
    def __init__(
        self, exit_status: int, csv_bytes: bytes, summary: str, report: bytes, method: str = "von-mises"
    ) -> None: ...
    def report_html(self) -> bytes: ...
    @cached_property
    def table(self) -> pandas.DataFrame: ...

def load_set(
    cases: _Path | pandas.DataFrame,
    method: str = "von-mises",
    *,
    values: Mapping[str, str | int | float] | None = None,
    geometry: _Path | None = None,
    strict: bool = True,
    decimal_comma: bool = False,
    sheet: str | None = None,
    title: str = "",
    sizes: _Path | None = None,
    materials: _Path | None = None,
    name: str | None = None,
) -> LoadSetResult: ...

class SelfTestResult(NamedTuple):
    text: str
    passed: bool

def self_test(method: str = "von-mises") -> SelfTestResult: ...

class TorqueTensionResult:
    csv: bytes
    def __init__(self, csv_bytes: bytes) -> None: ...
    @cached_property
    def table(self) -> pandas.DataFrame: ...

def torque_tension(
    tests: _Path | pandas.DataFrame, *, decimal_comma: bool = False, name: str | None = None
) -> TorqueTensionResult: ...
