#!/usr/bin/python3
"""Writes InteractionFactorStarts.inc, the starting values of the interaction
factor's solver (src/loadset/methods/nasa5020b/InteractionFactor.cpp), and
checks that the solver's fixed steps reach the exact λ from them.

    tests/loadset/methods/InteractionFactorStarts.py > src/loadset/methods/nasa5020b/InteractionFactorStarts.inc
    tests/loadset/methods/InteractionFactorStarts.py --check src/loadset/methods/nasa5020b/InteractionFactorStarts.inc

Scaled to the larger load ratio, which becomes 1, the criterion of each
shear plane is a sum of two whole powers of one unknown x in (0.83, 1] with
coefficients 1 and rho in [0, 1], rho a power of the smaller ratio:

    body, shear larger       x^5 + rho x^3 = 1    x = mu^(1/2), rho = t^1.5
    body, tension larger     x^3 + rho x^5 = 1    x = mu^(1/2), rho = s^2.5
    threads, shear larger    x^6 + rho x^10 = 1   x = mu^(1/5), rho = t^2
    threads, tension larger  x^10 + rho x^6 = 1   x = mu^(1/5), rho = s^1.2

where mu is the load factor times the larger ratio. The solver starts from
x0 = (a0 + a1 rho + a2 rho^2) / (1 + b1 rho + b2 rho^2), fitted here to the
root (writing needs numpy), takes one Newton step on the sum of powers,
raises x to mu and takes one Newton step on the criterion in mu itself.
For threads with the tension larger rho = s * s^(1/5), the fifth root from
a start read from the bits of s (within 2^-0.0173 and 2^0.0861 of the
root: the exponent divided by 5, the significand taken as its own base-2
logarithm) and two steps of x (6u^2 + 33us + 11s^2) / (11u^2 + 33us + 6s^2),
u = x^5, the [2/2] Pade approximant of (s/u)^(1/5) at s = u.

--check reads the file and bounds every step in exact arithmetic (Python's
decimal at 40 digits) over the whole range of rho: the start's error on a
grid of rho, evaluated in double as the C++ code does it, plus the largest
change of the error between neighbouring points; Newton's step on a function
that grows and is convex, from either side: x1 - x* = g''(xi) (x0 - x*)^2 /
(2 g'(x0)) with xi between them, at most g'' at the top of the interval over
g' at its bottom; the same for the step in mu, where (mu s)^a + (mu t)^b
grows and is convex (a, b > 1); and the fifth root's steps from every error
its start can have. It fails unless every case ends within 2^-60 of the
exact mu, where the rounding of the steps (a few units in the last place,
2^-53 each) is all that is left.
"""

import decimal
import sys
from decimal import Decimal

decimal.getcontext().prec = 40
ONE = Decimal(1)
# (name in the C++ table, m, n, k): x^m + rho x^n = 1 and mu = x^k
FAMILIES = [
    ("BodyShearLarger", 5, 3, 2),
    ("BodyTensionLarger", 3, 5, 2),
    ("ThreadsShearLarger", 6, 10, 5),
    ("ThreadsTensionLarger", 10, 6, 5),
]
# The criterion in mu: the exponents of the shear and the tension term.
CRITERION = {2: (Decimal("2.5"), Decimal("1.5")), 5: (Decimal("1.2"), Decimal(2))}
GRID = 2**12  # intervals of rho over [0, 1]
LIMIT = Decimal(2) ** -60
# What the start's roundings may add between the points of the grid.
ROUNDING = Decimal(2) ** -50


def root(m, n, rho):
    """The root in (0, 1] of x^m + rho x^n = 1, by Newton from x = 1, where
    the sum is met: the steps fall towards the root from above."""
    x = ONE
    while True:
        step = (x**m + rho * x**n - 1) / (m * x ** (m - 1) + n * rho * x ** (n - 1))
        x -= step
        if step < Decimal("1e-35"):
            return x


def start(coefficients, rho):
    """The start in double (Python's float), in the C++ code's order of
    operations."""
    a0, a1, a2, b1, b2 = coefficients
    return ((a2 * rho + a1) * rho + a0) / ((b2 * rho + b1) * rho + 1.0)


def fit(m, n):
    """A near-minimax fit of the root's relative error: linearised least
    squares reweighted by the error (Lawson), keeping the best fit seen."""
    import numpy as np

    rho = np.linspace(0.0, 1.0, 20001)
    x = np.array([float(root(m, n, Decimal(r))) for r in rho])
    weight = np.ones_like(rho)
    denominator = np.ones_like(rho)
    best = None
    for _ in range(400):
        columns = np.stack([np.ones_like(rho), rho, rho**2, -x * rho, -x * rho**2], axis=1)
        scale = np.sqrt(weight) / np.abs(denominator) / x
        solution = np.linalg.lstsq(columns * scale[:, None], x * scale, rcond=None)[0]
        coefficients = [float(c) for c in solution]
        error = start(coefficients, rho) / x - 1
        largest = np.max(np.abs(error))
        if best is None or largest < best[0]:
            best = (largest, coefficients)
        denominator = (coefficients[4] * rho + coefficients[3]) * rho + 1.0
        weight = weight * np.abs(error)
        weight /= weight.sum()
    return best[1]


def write():
    lines = ["// Written by tests/loadset/methods/InteractionFactorStarts.py: a0, a1, a2, b1, b2 of each start."]
    for name, m, n, _ in FAMILIES:
        values = ", ".join(c.hex() for c in fit(m, n))
        lines.append(f"{{{values}}},  // {name}: x^{m} + rho x^{n} = 1")
    sys.stdout.write("\n".join(lines) + "\n")
    return 0


def read(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("{"):
                rows.append([float.fromhex(v) for v in line.split("}")[0].strip("{").split(", ")])
    return rows


def pade_step(e):
    """The relative error after one step of the fifth root from the relative
    error e (the steps scale with the root, which may be taken as 1)."""
    x = 1 + e
    u = x**5
    return x * (6 * u * u + 33 * u + 11) / (11 * u * u + 33 * u + 6) - 1


def fifth_root_bound():
    """The relative error of s^(1/5) after the two steps, over every s. The
    error after a step grows with the distance from the root on either side
    (it is about 3 e^5), so the ends of the start's range bound the first
    step, and the ends of the first step's range the second."""
    low, high = Decimal(2) ** Decimal(-0.0861 / 5) - 1, Decimal(2) ** Decimal(0.0861) - 1
    points = [low + (high - low) * i / 4000 for i in range(4001)]
    first = max(abs(pade_step(e)) for e in points)
    second = max(abs(pade_step(first * i / 100)) for i in range(-100, 101))
    print(f"  fifth root: start within [{float(low):.4f}, {float(high):.4f}], "
          f"{float(first):.2e} after one step, {float(second):.2e} after two")
    return second


def check(path):
    rows = read(path)
    if len(rows) != len(FAMILIES):
        print(f"InteractionFactorStarts.py: {path} has {len(rows)} starts, not {len(FAMILIES)}")
        return 1
    fifth = fifth_root_bound()
    failed = False
    for (name, m, n, k), coefficients in zip(FAMILIES, rows):
        rhos = [i / GRID for i in range(GRID + 1)]  # exact in double
        exact = [root(m, n, Decimal(rho)) for rho in rhos]
        errors = [Decimal(start(coefficients, rho)) / x - 1 for rho, x in zip(rhos, exact)]
        # Between points the error moves by less than the largest change
        # between neighbours; the start's own roundings are in the errors.
        e0 = max(abs(e) for e in errors) + max(abs(b - a) for a, b in zip(errors, errors[1:])) + ROUNDING
        a, b = CRITERION[k]
        e1 = e_mu = e2 = Decimal(0)
        for rho, x in zip(map(Decimal, rhos), exact):
            # g' and g'' grow with x.
            d = e0 * x
            g1 = m * (x - d) ** (m - 1) + n * rho * (x - d) ** (n - 1)
            g2 = m * (m - 1) * (x + d) ** (m - 2) + n * (n - 1) * rho * (x + d) ** (n - 2)
            after_x = g2 * d * d / (2 * g1) / x
            e1 = max(e1, after_x)
            # mu = x^k; in mu the shear and tension terms keep the
            # coefficients 1 and rho of the sum in x.
            relative = (1 + after_x) ** k - 1
            e_mu = max(e_mu, relative)
            cs, ct = (ONE, rho) if name.endswith("ShearLarger") else (rho, ONE)
            mu = x**k
            low, high = mu * (1 - relative), mu * (1 + relative)
            f1 = a * cs * low ** (a - 1) + b * ct * low ** (b - 1)
            # F'' = c p (p - 1) mu^(p - 2), largest at the top of the interval
            # for p >= 2 and at its bottom below.
            f2 = sum(c * p * (p - 1) * max(low ** (p - 2), high ** (p - 2)) for c, p in ((cs, a), (ct, b)))
            d = relative * mu
            e2 = max(e2, f2 * d * d / (2 * f1) / mu)
        # For threads with the tension larger the steps solve the criterion
        # with rho off by the fifth root's error, which moves mu by less.
        if name == "ThreadsTensionLarger":
            e2 += fifth
        ok = e2 <= LIMIT
        failed |= not ok
        print(f"  {name}: start within {float(e0):.2e}, {float(e1):.2e} after the Newton step in x, "
              f"{float(e_mu):.2e} in mu, {float(e2):.2e} after the step in mu "
              f"({'within' if ok else 'NOT within'} 2^-60)")
    print(f"InteractionFactorStarts.py: {path} {'does NOT reach' if failed else 'reaches'} λ within 2^-60")
    return 1 if failed else 0


def main(arguments):
    """Writes the starts, or with --check FILE bounds the steps from FILE's."""
    if arguments[:1] == ["--check"] and len(arguments) == 2:
        return check(arguments[1])
    if not arguments:
        return write()
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
