#!/usr/bin/python3
"""Writes InteractionFactorCases.inc: load ratios and the exact load factor λ
with (λ·rs)^a + (λ·rt)^b = 1, (a, b) = (2.5, 1.5) for the body and
(1.2, 2) for the threads, to 40 significant digits.

    tests/loadset/methods/InteractionFactorCases.py > tests/loadset/methods/InteractionFactorCases.inc
    tests/loadset/methods/InteractionFactorCases.py --check tests/loadset/methods/InteractionFactorCases.inc

Each λ is solved in Python's decimal at 70 digits, with its own powers
(x ** y through exp and ln), by Newton's method from λ = 1 / max(rs, rt),
where the criterion is met: the sum of powers grows and is convex in λ, so
the steps fall towards the root from above, and they stop when one changes
λ by less than 1e-60 of itself. The ratios are doubles written as exact
hexadecimal literals; the cases are drawn from a fixed seed.
"""

import decimal
import random
import sys
from decimal import Decimal

decimal.getcontext().prec = 70
EXPONENTS = {"Body": (Decimal("2.5"), Decimal("1.5")), "Threads": (Decimal("1.2"), Decimal(2))}


def power(x, y):
    return Decimal(0) if x == 0 else x ** y


def exact_factor(rs, rt, plane):
    a, b = EXPONENTS[plane]
    s, t = Decimal(rs), Decimal(rt)  # exact: every double is a short decimal
    lam = 1 / max(s, t)
    for _ in range(200):
        ps, pt = power(lam * s, a), power(lam * t, b)
        step = (ps + pt - 1) * lam / (a * ps + b * pt)
        lam -= step
        if abs(step) < lam * Decimal("1e-60"):
            return lam
    raise RuntimeError(f"no convergence for {rs!r}, {rt!r}, {plane}")


def random_cases(generator, count):
    """Ratios of full-precision doubles, the larger from 1e-6 to 1e6 and the
    smaller from 1e-12 of it to equal, either way round."""
    cases = []
    for _ in range(count):
        larger = 10.0 ** generator.uniform(-6, 6)
        smaller = larger * 10.0 ** generator.uniform(-12, 0)
        cases.append((larger, smaller) if generator.random() < 0.5 else (smaller, larger))
    return cases


EDGE_CASES = [
    (1.0, 1.0), (0.5, 0.5), (1.0, 2.0 ** -52), (2.0 ** -52, 1.0),
    # one load far beyond the other: λ is limited by the larger term alone
    (1.0, 1e-200), (1e-200, 1.0), (1e-300, 1e300), (1e300, 1e-300), (1.0, 5e-324), (5e-324, 1.0),
    # tiny and huge ratios together, where the terms' powers leave the double range
    (1e-300, 3e-300), (3e-300, 1e-300), (1e300, 2e300), (2e300, 1e300), (1e-300, 1e-310), (1e154, 1e-154),
    (0.9999999999999999, 0.9999999999999999), (1e-8, 1.0), (1.0, 1e-8),
]


def table():
    generator = random.Random(5020)
    cases = EDGE_CASES + random_cases(generator, 500)
    lines = ["// Written by InteractionFactorCases.py: plane, rs, rt, exact λ."]
    for plane in EXPONENTS:
        for rs, rt in cases:
            lam = exact_factor(rs, rt, plane)
            lines.append(f"{{ShearPlane::{plane}, {rs.hex()}, {rt.hex()}, {lam:.40e}L}},")
    return "\n".join(lines) + "\n"


def main(arguments):
    """Writes the table, or with --check FILE says whether FILE is it."""
    if arguments[:1] == ["--check"] and len(arguments) == 2:
        with open(arguments[1], encoding="utf-8") as f:
            same = f.read() == table()
        print(f"InteractionFactorCases.py: {arguments[1]} is {'' if same else 'NOT '}the table this script writes")
        return 0 if same else 1
    sys.stdout.write(table())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
