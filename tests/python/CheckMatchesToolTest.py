"""karnwell.check() against karnwell-batch and against the calculation
written afresh in numpy's x87 long double: the same texts, verdicts and
messages as the tool on the same random cases, and the same bits as each
step in extended precision rounded to double; by name or by value,
broadcast, and on scalars."""

import numpy as np
import pandas as pd
import pytest

import karnwell
from conftest import NUMBER_FIELDS, run_tool

NUMBER_COLUMNS = ["area", "proof", "ultimate", "axial_stress", "shear_stress", "p1", "p2", "von_mises",
                  "rf_proof", "rf_ultimate", "ms_proof", "ms_ultimate"]


@pytest.fixture(scope="session")
def by_name(cases):
    return karnwell.check(cases.size, cases.material, *(cases.given(f) for f in NUMBER_FIELDS))


@pytest.fixture(scope="session")
def tool_table(cases_file):
    tool = run_tool(cases_file)
    return pd.read_csv(pd.io.common.BytesIO(tool.stdout), dtype=str, keep_default_na=False)


def test_texts_and_verdicts_are_the_tools(by_name, tool_table):
    verdicts = tool_table["result"].str.split(":").str[0].to_numpy()
    np.testing.assert_array_equal(by_name["status"], verdicts)
    messages = np.where(verdicts == "ERROR", tool_table["result"].str[len("ERROR: "):], "")
    np.testing.assert_array_equal(by_name["message"], messages)
    checked = verdicts != "ERROR"
    for column in NUMBER_COLUMNS:
        np.testing.assert_array_equal(karnwell.number_text(by_name[column][checked]),
                                      tool_table[column].to_numpy()[checked], err_msg=column)
        assert np.isnan(by_name[column][~checked]).all()
    # Every kind of verdict and the calculation's own errors are among them.
    assert {"Floating point overflow", "Unknown size \"M7\"", "No material given"} <= set(by_name["message"])
    assert (by_name["status"] == "OK").sum() > 10_000 and (by_name["status"] == "FAIL").sum() > 10_000


def extended_steps(area, proof, ultimate, axial, shear, acceleration, proof_factor, ultimate_factor):
    """The calculation as numpy's long double (the x87 format) works it:
    each step in extended precision, stored as a double; None where a
    stored value is beyond the double range or no number."""
    L = np.longdouble
    bad = np.zeros(area.shape, dtype=bool)

    def store(value):
        nonlocal bad
        stored = value.astype(np.float64)
        bad |= ~np.isfinite(stored)
        return stored

    def reserve(strength, vm, factor):
        nonlocal bad
        demand = (L(vm) * L(acceleration)) * L(factor)
        unbounded = (vm == 0) | (acceleration == 0) | (factor == 0)
        bad |= (demand == 0) & ~unbounded
        return np.where(unbounded, 1e6, store(np.where(unbounded, L(1), L(strength) / demand)))

    with np.errstate(all="ignore"):
        bad |= area == 0
        s = store(L(axial) / L(area))
        t = store(L(shear) / L(area))
        half = L(0.5) * L(s)
        root = np.sqrt(L(store(half * half + L(t) * L(t))))
        p1 = store(half + root)
        p2 = store(half - root)
        vm = store(np.sqrt(L(store(L(p1) * L(p1) + L(p2) * L(p2) - L(p1) * L(p2)))))
        rf_proof = reserve(proof, vm, proof_factor)
        rf_ultimate = reserve(ultimate, vm, ultimate_factor)
    numbers = [area, proof, ultimate, s, t, p1, p2, vm, rf_proof, rf_ultimate, rf_proof - 1.0, rf_ultimate - 1.0]
    return dict(zip(NUMBER_COLUMNS, numbers)), bad


def test_doubles_are_the_extended_steps_bit_for_bit(cases, by_name):
    assert np.finfo(np.longdouble).nmant == 63, "numpy's long double is the x87 format here"
    known = np.isin(cases.size, list(cases.sizes)) & np.isin(cases.material, list(cases.materials))
    area = np.array([cases.sizes.get(n, 1.0) for n in cases.size])
    proof = np.array([cases.materials.get(n, (1.0, 1.0))[0] for n in cases.material])
    ultimate = np.array([cases.materials.get(n, (1.0, 1.0))[1] for n in cases.material])
    expected, bad = extended_steps(area, proof, ultimate, *(cases.given(f) for f in NUMBER_FIELDS))
    np.testing.assert_array_equal(by_name["status"] == "ERROR", bad | ~known)
    good = known & ~bad
    for column in NUMBER_COLUMNS:
        np.testing.assert_array_equal(by_name[column][good].view(np.uint64), expected[column][good].view(np.uint64),
                                      err_msg=column)


def test_values_given_directly_give_the_same_bits(cases, by_name):
    known = np.isin(cases.size, list(cases.sizes)) & np.isin(cases.material, list(cases.materials))
    area = np.array([cases.sizes[n] for n in cases.size[known]])
    strengths = np.array([cases.materials[n] for n in cases.material[known]])
    given = karnwell.check(area=area, proof=strengths[:, 0], ultimate=strengths[:, 1],
                           **{f: cases.given(f)[known] for f in NUMBER_FIELDS})
    for column in NUMBER_COLUMNS:
        np.testing.assert_array_equal(given[column].view(np.uint64), by_name[column][known].view(np.uint64))
    np.testing.assert_array_equal(given["status"], by_name["status"][known])
    np.testing.assert_array_equal(given["message"], by_name["message"][known])
    # A size by name and a material by value, and the other way round.
    mixed = karnwell.check(cases.size[known], proof=strengths[:, 0], ultimate=strengths[:, 1],
                           **{f: cases.given(f)[known] for f in NUMBER_FIELDS})
    np.testing.assert_array_equal(mixed["rf_ultimate"].view(np.uint64), given["rf_ultimate"].view(np.uint64))
    mixed = karnwell.check(area=area, material=cases.material[known],
                           **{f: cases.given(f)[known] for f in NUMBER_FIELDS})
    np.testing.assert_array_equal(mixed["rf_proof"].view(np.uint64), given["rf_proof"].view(np.uint64))


def test_arguments_broadcast_as_numpy_does():
    sizes = np.array(["M8", "M12", "M7"])[:, None, None]
    axial = np.linspace(-40_000, 40_000, 5)[None, :, None]
    shear = np.array([0.0, 3000.0])
    grid = karnwell.check(sizes, "Grade 8.8 (up to M16)", axial, shear, proof_factor=1.25)
    assert all(v.shape == (3, 5, 2) for v in grid.values())
    for i, j, k in np.ndindex(3, 5, 2):
        one = karnwell.check(sizes[i, 0, 0], "Grade 8.8 (up to M16)", axial[0, j, 0], shear[k], proof_factor=1.25)
        for key in grid:
            assert grid[key][i, j, k] == one[key] or (np.isnan(one[key]) and np.isnan(grid[key][i, j, k]))
    assert set(grid["status"][2].flat) == {"ERROR"}


def test_scalars_give_scalars():
    result = karnwell.check("M12", "Grade 8.8 (up to M16)", 30000, 8000)
    assert isinstance(result["von_mises"], np.float64) and isinstance(result["status"], str)
    assert (result["status"], result["message"]) == ("FAIL", "")
    assert karnwell.number_text(result["ms_ultimate"]) == "-0.55"
    assert list(result) == NUMBER_COLUMNS + ["status", "message"]
    # Lists, tuples and pandas Series are arrays.
    listed = karnwell.check(pd.Series(["M12", "M8"]), ("A2-70", "A2-70"), [4000, 4000])
    assert listed["status"].shape == (2,)


def test_number_text_is_the_windows():
    # The window's texts: half away from zero on 18 digits, no "-0.00",
    # the double nearest 2.675 below it, 15 significant digits at most.
    values = [0.0, -0.0, -0.004, -0.005, 0.125, 2.675, 1234.5, 1e6, 12345678901234.567, 999999999999999.0, 1e15]
    texts = ["0.00", "0.00", "0.00", "-0.01", "0.13", "2.67", "1234.50", "1000000.00", "12345678901234.60",
             "999999999999999.00", "1E15"]
    assert [karnwell.number_text(v) for v in values] == texts
    np.testing.assert_array_equal(karnwell.number_text(np.array(values).reshape(1, -1)), [texts])
