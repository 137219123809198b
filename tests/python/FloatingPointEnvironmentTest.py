"""A host's floating-point environment changes nothing: with traps
enabled (feenableexcept through ctypes) or the x87 at 53 bits (as Windows
starts it), karnwell gives the same numbers, an overflow stays an ERROR
case, no signal reaches the host, and the host's environment is as it was
after each call. Each host runs as a process of its own, so that a signal
ends it alone."""

import subprocess
import sys
import textwrap

import numpy as np
import pytest

import karnwell
from conftest import NUMBER_FIELDS

HOST = textwrap.dedent('''
    import ctypes, sys
    import numpy as np
    import karnwell

    libm = ctypes.CDLL("libm.so.6")
    FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW = 0x01, 0x04, 0x08
    traps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW
    inputs = np.load(sys.argv[2], allow_pickle=True)
    arguments = {k: inputs[k] for k in inputs.files}
    cases = sys.argv[3]

    def control_word():
        environment = ctypes.create_string_buffer(32)
        libm.fegetenv(environment)
        return int.from_bytes(environment.raw[:2], "little")

    def set_x87_precision(bits):
        environment = ctypes.create_string_buffer(32)
        libm.fegetenv(environment)
        word = int.from_bytes(environment.raw[:2], "little") & ~0x300 | {53: 0x200, 64: 0x300}[bits]
        libm.fesetenv(ctypes.c_char_p(word.to_bytes(2, "little") + environment.raw[2:]))

    def third():
        return np.longdouble(1) / np.longdouble(3)

    if sys.argv[1] == "traps":
        libm.feenableexcept(traps)
        assert libm.fegetexcept() == traps
    else:
        exact = third()
        set_x87_precision(53)
        # The host's long double arithmetic is at 53 bits now.
        assert control_word() & 0x300 == 0x200 and third() != exact
    word = control_word()
    result = karnwell.check(**arguments)
    run = karnwell.load_set(cases)
    texts = karnwell.number_text(np.array([1e300, 2.675]))
    # The host's environment is as it was.
    assert control_word() == word
    if sys.argv[1] == "traps":
        assert libm.fegetexcept() == traps
        libm.fedisableexcept(traps)
    else:
        set_x87_precision(64)
    np.savez(sys.argv[4], csv=np.frombuffer(run.csv, dtype=np.uint8), texts=texts, **result)
''')


@pytest.fixture(scope="module")
def inputs(cases, tmp_path_factory):
    arguments = {"size": cases.size.astype(str), "material": cases.material.astype(str)}
    arguments.update({f: cases.given(f) for f in NUMBER_FIELDS})
    path = tmp_path_factory.mktemp("environment") / "inputs.npz"
    np.savez(path, **arguments)
    return arguments, path


@pytest.mark.parametrize("host", ["traps", "x87-53-bits"])
def test_host_environment_changes_nothing(host, inputs, cases_file, tmp_path):
    arguments, path = inputs
    out = tmp_path / "out.npz"
    completed = subprocess.run([sys.executable, "-c", HOST, host, path, cases_file, out],
                               capture_output=True, text=True, check=False)
    assert completed.returncode == 0, f"the host ended with {completed.returncode}: {completed.stderr}"
    there = np.load(out)
    here = karnwell.check(**arguments)
    assert {"Floating point overflow", "Floating point division by zero"} & set(here["message"])
    for key in here:
        if here[key].dtype == np.float64:
            np.testing.assert_array_equal(there[key].view(np.uint64), here[key].view(np.uint64), err_msg=key)
        else:
            np.testing.assert_array_equal(there[key], here[key], err_msg=key)
    assert there["csv"].tobytes() == karnwell.load_set(cases_file).csv
    assert list(there["texts"]) == ["1E300", "2.67"]
