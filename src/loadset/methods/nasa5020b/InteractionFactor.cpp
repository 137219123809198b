// λ by a fixed sequence of steps on the criterion scaled to the larger
// ratio, so that every platform takes the same operations to the same
// double: a start fitted to the root, one Newton step on the criterion as a
// sum of two whole powers of x = μ^(1/2) or μ^(1/5), and one Newton step on
// the criterion in μ itself. tests/loadset/methods/InteractionFactorStarts.py
// writes the starts and, with --check, bounds each step over the whole
// range: in exact arithmetic the last one lands within 2^-60 of the exact
// λ, and what is left is the steps' rounding, a few units in the last
// place. Only +, −, ×, ÷ and √ are used, each correctly rounded everywhere,
// and this file is compiled without fused multiply-adds.
#include "loadset/methods/nasa5020b/InteractionFactor.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace karnwell::loadset {
namespace {

// Scaled to the larger ratio, which becomes exactly 1, and with rho in
// [0, 1] a power of the smaller one, each criterion is a sum of two whole
// powers of x in (0.83, 1], a square or fifth root of the scaled factor μ:
enum Family {
  kBodyShearLarger,       // x^5 + rho·x^3 = 1, x = μ^(1/2), rho = t^1.5
  kBodyTensionLarger,     // x^3 + rho·x^5 = 1, x = μ^(1/2), rho = s^2.5
  kThreadsShearLarger,    // x^6 + rho·x^10 = 1, x = μ^(1/5), rho = t²
  kThreadsTensionLarger,  // x^10 + rho·x^6 = 1, x = μ^(1/5), rho = s^1.2
};

// x0 = (a0 + a1·rho + a2·rho²) / (1 + b1·rho + b2·rho²), within 6e-6 of
// the root for every rho.
struct Start {
  double a0, a1, a2, b1, b2;
};

constexpr Start kStarts[] = {
#include "loadset/methods/nasa5020b/InteractionFactorStarts.inc"
};
static_assert(std::size(kStarts) == kThreadsTensionLarger + 1, "a start for each family, in its order");

// x^N by products in a fixed order: x^3 = x²·x, x^5 = (x²)²·x,
// x^6 = (x^3)², x^10 = (x^5)².
template <int N>
double Power(double x) {
  if constexpr (N == 1) {
    return x;
  } else if constexpr (N % 2 == 0) {
    const double half = Power<N / 2>(x);
    return half * half;
  } else {
    return Power<N - 1>(x) * x;
  }
}

// The root x of x^M + rho·x^N = 1 to about 5e-11: the start, then one
// Newton step. The sum grows and is convex in x > 0, so the step lands at
// or above the root from either side, with an error of at most
// g''·e²/(2g'), e the start's error.
template <int M, int N>
double PowerSumRoot(Family family, double rho) {
  const Start& s = kStarts[family];
  const double x = ((s.a2 * rho + s.a1) * rho + s.a0) / ((s.b2 * rho + s.b1) * rho + 1.0);
  const double xm = Power<M>(x);
  const double xn = rho * Power<N>(x);
  return x - x * (xm + xn - 1.0) / (M * xm + N * xn);
}

// One Newton step on shear + tension = 1 in μ itself, where shear and
// tension are the criterion's terms at μ, each a power of μ with the
// exponent a or b: μ·F'(μ) is a·shear + b·tension. The criterion grows and
// is convex in μ (a, b > 1), and μ is within 1.5e-10 of its root.
double CriterionStep(double mu, double shear, double tension, double a, double b) {
  return mu - mu * (shear + tension - 1.0) / (a * shear + b * tension);
}

// μ = λ·larger for the body: x = √μ, (μs)^2.5 = s^2.5·μ²·x and
// (μt)^1.5 = t^1.5·μ·x.
double BodyFactor(Family family, double rho, double shearCoefficient, double tensionCoefficient) {
  const double x =
      family == kBodyShearLarger ? PowerSumRoot<5, 3>(family, rho) : PowerSumRoot<3, 5>(family, rho);
  const double mu = x * x;
  return CriterionStep(mu, shearCoefficient * (mu * mu * x), tensionCoefficient * (mu * x), 2.5, 1.5);
}

// μ for the threads: x = μ^(1/5), (μs)^1.2 = s^1.2·μ·x and (μt)² = t²·μ².
double ThreadsFactor(Family family, double rho, double shearCoefficient, double tensionCoefficient) {
  const double x =
      family == kThreadsShearLarger ? PowerSumRoot<6, 10>(family, rho) : PowerSumRoot<10, 6>(family, rho);
  const double mu = Power<5>(x);
  return CriterionStep(mu, shearCoefficient * (mu * x), tensionCoefficient * (mu * mu), 1.2, 2.0);
}

// r^(1/5) for r in [2^-60, 1], within 2^-60 before rounding. The start is
// read from r's bits: the bits of a positive double, taken as an integer,
// are about 2^52 times (its base-2 logarithm + 1023), so one minus a fifth
// of (one − r) in bits is within 2^-0.0173 and 2^0.0861 of the root (exact
// integer arithmetic, the same everywhere). Then two steps of
// x·(6u² + 33ur + 11r²)/(11u² + 33ur + 6r²), u = x^5, the [2/2] Padé
// approximant of (r/u)^(1/5) at r = u: each multiplies the fifth power of
// the error by about 3, to 2.5e-6 and then 3e-28.
double FifthRoot(double r) {
  constexpr std::uint64_t kOne = 0x3ff0000000000000u;  // the bits of 1.0
  std::uint64_t bits = 0;
  std::memcpy(&bits, &r, sizeof bits);
  bits = kOne - (kOne - bits) / 5;
  double x = 0.0;
  std::memcpy(&x, &bits, sizeof x);
  for (int step = 0; step < 2; ++step) {
    const double u = Power<5>(x);
    x = x * (((6.0 * u + 33.0 * r) * u + 11.0 * r * r) / ((11.0 * u + 33.0 * r) * u + 6.0 * r * r));
  }
  return x;
}

}  // namespace

double InteractionFactor(double rs, double rt, ShearPlane plane) {
  // One load alone meets the criterion when its ratio reaches 1, whatever
  // its exponent.
  if (rt == 0.0) {
    return 1.0 / rs;
  }
  if (rs == 0.0) {
    return 1.0 / rt;
  }
  // Scaled to the larger ratio the factor μ = λ·larger lies in [0.6, 1]
  // and nothing in the steps overflows, however far apart the loads are.
  const bool shearLarger = rs >= rt;
  const double larger = shearLarger ? rs : rt;
  const double r = (shearLarger ? rt : rs) / larger;
  double mu = 0.0;
  if (plane == ShearPlane::Body) {
    if (shearLarger) {
      const double rho = r * std::sqrt(r);  // t^1.5
      mu = BodyFactor(kBodyShearLarger, rho, 1.0, rho);
    } else {
      const double rho = r * r * std::sqrt(r);  // s^2.5
      mu = BodyFactor(kBodyTensionLarger, rho, rho, 1.0);
    }
  } else if (shearLarger) {
    const double rho = r * r;  // t²
    mu = ThreadsFactor(kThreadsShearLarger, rho, 1.0, rho);
  } else {
    // s^1.2 = s·s^(1/5). Below 2^-60, s^1.2 < 2^-72 moves μ by less than
    // 2^-73, and 2^-60 stands in for s.
    const double s = r < 0x1p-60 ? 0x1p-60 : r;
    const double rho = s * FifthRoot(s);
    mu = ThreadsFactor(kThreadsTensionLarger, rho, rho, 1.0);
  }
  return mu / larger;
}

}  // namespace karnwell::loadset
