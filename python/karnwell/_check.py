"""karnwell.check(): the window's check on numpy arrays, and
karnwell.number_text(): the window's text of a number."""

from collections.abc import Mapping

import numpy as np

from . import _karnwell
from ._errors import ArgumentError
from ._paths import PACKAGE_DIRECTORY, engine_path, engine_text

# The numeric columns of karnwell-batch's result rows, in their order.
NUMBER_COLUMNS = (
    "area", "proof", "ultimate", "axial_stress", "shear_stress", "p1", "p2", "von_mises",
    "rf_proof", "rf_ultimate", "ms_proof", "ms_ultimate",
)
_VERDICTS = np.array(["OK", "FAIL", "ERROR"])


class CheckResult(Mapping):
    """What karnwell.check() gives: the tool's result columns by name, each
    an array of the broadcast shape (numpy scalars and str for scalar
    input): "area" ... "ms_ultimate" (NaN for an ERROR case), "status"
    ("OK", "FAIL" or "ERROR") and "message" (an ERROR case's message, else
    empty)."""

    def __init__(self, columns):
        self._columns = columns

    def __getitem__(self, key):
        return self._columns[key]

    def __iter__(self):
        return iter(self._columns)

    def __len__(self):
        return len(self._columns)

    def __repr__(self):
        return "CheckResult(" + ", ".join(f"{k}={v!r}" for k, v in self._columns.items()) + ")"


def _numbers(name, value):
    try:
        array = np.asarray(value)
        if array.dtype.kind not in "biuf":
            raise TypeError(f"an array of {array.dtype}")
        return array.astype(np.float64)
    except (TypeError, ValueError) as error:
        raise ArgumentError(f"{name} must be numbers ({error})") from None


def _names(name, value):
    array = np.asarray(value)
    if array.dtype.kind == "O":
        for item in array.flat:
            if not isinstance(item, str):
                raise ArgumentError(f"{name} must be names (str), not {type(item).__name__} {item!r}")
        array = array.astype(str)
    if array.dtype.kind != "U":
        raise ArgumentError(f"{name} must be names (str), not {array.dtype}")
    unique, codes = np.unique(array, return_inverse=True)
    return [engine_text(str(item)) for item in unique], codes.reshape(array.shape)


def _either(named, given, what):
    """Whether the rows come by name: exactly one of the two ways is given."""
    name, value = named
    if value is None and all(v is None for _, v in given):
        raise ArgumentError(f"give {name} (a name of the {what} table) or "
                            + " and ".join(n for n, _ in given))
    if value is not None and any(v is not None for _, v in given):
        raise ArgumentError(f"give {name} or " + " and ".join(n for n, _ in given) + ", not both")
    if value is None and any(v is None for _, v in given):
        raise ArgumentError(" and ".join(n for n, _ in given) + " go together: give both")
    return value is not None


def check(size=None, material=None, axial=0.0, shear=0.0, acceleration=1.5, proof_factor=2.0,
          ultimate_factor=3.0, *, area=None, proof=None, ultimate=None, sizes=None, materials=None,
          strict=True):
    """Checks bolt load cases as the window does, one case for each element
    of the broadcast arguments.

    The bolt is given by size, a name of the size table (the shipped
    BoltData.csv, or the file sizes= names), or by its tensile stress area
    in mm^2; the material by material, a name of the material table
    (BoltMaterial.csv, or materials=), or by its proof and ultimate
    strengths in N/mm^2. axial and shear are the loads in N, acceleration
    the acceleration factor in gn, proof_factor and ultimate_factor the
    design factors; their defaults are the window's.

    Every argument may be a scalar or an array; they broadcast together as
    the arguments of a numpy function do. Each case is checked by the
    load-set engine as karnwell-batch checks a row of a cases file, so its
    doubles are bit for bit the window's and its messages are the tool's.
    A case that cannot be checked (an unknown name, a zero area, an
    overflow, a NaN or infinite input) is an ERROR in the result and
    never an exception. With strict (the tool's default) a data-file row
    that took a default or the window's character filter makes its cases
    ERRORs; strict=False uses such rows as the window does.

    Returns a CheckResult: a mapping of the tool's result columns to
    arrays, plus "status" and "message".

    Raises FileError when a data file cannot be read, ArgumentError for
    arguments that cannot be taken.
    """
    by_size = _either(("size", size), [("area", area)], "size")
    by_material = _either(("material", material), [("proof", proof), ("ultimate", ultimate)], "material")
    arrays = {
        "axial": _numbers("axial", axial),
        "shear": _numbers("shear", shear),
        "acceleration": _numbers("acceleration", acceleration),
        "proof_factor": _numbers("proof_factor", proof_factor),
        "ultimate_factor": _numbers("ultimate_factor", ultimate_factor),
    }
    size_names = material_names = None
    if by_size:
        size_names, arrays["size"] = _names("size", size)
    else:
        arrays["area"] = _numbers("area", area)
    if by_material:
        material_names, arrays["material"] = _names("material", material)
    else:
        arrays["proof"] = _numbers("proof", proof)
        arrays["ultimate"] = _numbers("ultimate", ultimate)
    try:
        shape = np.broadcast_shapes(*(a.shape for a in arrays.values()))
    except ValueError:
        shapes = ", ".join(f"{k} {a.shape}" for k, a in arrays.items())
        raise ArgumentError(f"the arguments do not broadcast together: {shapes}") from None
    flat = {k: np.ascontiguousarray(np.broadcast_to(a, shape)).reshape(-1) for k, a in arrays.items()}
    count = int(np.prod(shape, dtype=np.int64))
    numbers, verdicts, errors = _karnwell.check_arrays(
        count, flat.get("size"), size_names, flat.get("area"), flat.get("material"), material_names,
        flat.get("proof"), flat.get("ultimate"), flat["axial"], flat["shear"], flat["acceleration"],
        flat["proof_factor"], flat["ultimate_factor"], bool(strict), engine_path(sizes),
        engine_path(materials), engine_path(PACKAGE_DIRECTORY))
    messages = [""] * count
    for index, message in errors:
        messages[index] = message
    columns = dict(zip(NUMBER_COLUMNS, numbers))
    columns["status"] = _VERDICTS[verdicts]
    columns["message"] = np.array(messages, dtype=str)
    return CheckResult({k: v.reshape(shape)[()] if shape == () else v.reshape(shape) for k, v in columns.items()})


def number_text(x):
    """The window's text of a number: 2 decimals, rounded half away from
    zero from the value's 18 significant digits, at most 15 significant
    digits, no minus sign on a zero ("0.00" for -0.004). A scalar gives a
    str; an array gives an array of str of the same shape."""
    array = _numbers("x", x)
    texts = _karnwell.number_texts(np.ascontiguousarray(array).reshape(-1))
    if array.shape == ():
        return texts[0]
    return np.array(texts, dtype=str).reshape(array.shape)
