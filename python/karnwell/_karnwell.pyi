# The compiled module the package calls (python/src/Module.cpp).
import numpy as np
import numpy.typing as npt

version: str
version_text: str

def check_arrays(
    count: int,
    size_codes: npt.NDArray[np.int64] | None,
    size_names: list[bytes] | None,
    area: npt.NDArray[np.float64] | None,
    material_codes: npt.NDArray[np.int64] | None,
    material_names: list[bytes] | None,
    proof: npt.NDArray[np.float64] | None,
    ultimate: npt.NDArray[np.float64] | None,
    axial: npt.NDArray[np.float64],
    shear: npt.NDArray[np.float64],
    acceleration: npt.NDArray[np.float64],
    proof_factor: npt.NDArray[np.float64],
    ultimate_factor: npt.NDArray[np.float64],
    strict: bool,
    sizes: bytes | None,
    materials: bytes | None,
    package_directory: bytes,
) -> tuple[list[npt.NDArray[np.float64]], npt.NDArray[np.int8], list[tuple[int, str]]]: ...
def load_set(
    path: bytes | None,
    data: bytes | None,
    name: bytes,
    sizes: bytes | None,
    materials: bytes | None,
    geometry: bytes | None,
    package_directory: bytes,
    method: bytes,
    values: list[tuple[bytes, bytes]],
    strict: bool,
    decimal_comma: bool,
    sheet: bytes | None,
    title: bytes,
) -> tuple[int, bytes, str, bytes]: ...
def self_test(package_directory: bytes, method: bytes) -> tuple[int, str]: ...
def torque_tension(path: bytes | None, data: bytes | None, name: bytes, decimal_comma: bool) -> bytes: ...
def result_columns(method: bytes) -> list[str]: ...
def number_texts(values: npt.NDArray[np.float64]) -> list[str]: ...
