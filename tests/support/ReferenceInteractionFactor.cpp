// λ by bisection on the load factor scaled to the larger ratio, where the
// criterion is a sum of two powers that grows with the factor. Each step
// only asks whether the criterion is met, with powers built from products
// and square roots, so every platform takes the same steps to the same
// double. Compiled without fused multiply-adds, as the library's solver.
#include "ReferenceInteractionFactor.h"

#include <algorithm>
#include <cmath>

namespace karnwell::reference {
namespace {

using loadset::ShearPlane;

// (p, q) are the shear and tension ratios already multiplied by the load
// factor, each in [0, 1].

// p^2.5 + q^1.5 >= 1 (Eq. 20), with x^2.5 = x²·√x and x^1.5 = x·√x.
bool MeetsBodyCriterion(double p, double q) { return p * p * std::sqrt(p) + q * std::sqrt(q) >= 1.0; }

// p^1.2 + q² >= 1 (Eq. 22). With q < 1 both p^1.2 and 1 − q² lie in (0, 1],
// where the fifth power keeps their order: p^6 >= (1 − q²)^5 says the same
// with products alone.
bool MeetsThreadsCriterion(double p, double q) {
  if (q >= 1.0) {
    return true;
  }
  // Near q = 1, 1 − q is exact and (1 − q)(1 + q) keeps 1 − q² to two
  // roundings where 1 − q·q would cancel.
  const double rest = q < 0.5 ? 1.0 - q * q : (1.0 - q) * (1.0 + q);
  const double p2 = p * p;
  const double rest2 = rest * rest;
  return p2 * p2 * p2 >= rest2 * rest2 * rest;
}

bool MeetsCriterion(double p, double q, ShearPlane plane) {
  return plane == ShearPlane::Body ? MeetsBodyCriterion(p, q) : MeetsThreadsCriterion(p, q);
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
  // Scaled to the larger ratio, which becomes exactly 1, the load factor μ
  // = λ·larger lies in [1/2, 1]: at 1 the larger ratio alone meets the
  // criterion, at 1/2 both terms together stay below 0.7. Nothing in the
  // steps exceeds 1, so nothing overflows, however far apart the loads are.
  const double larger = std::max(rs, rt);
  const double shear = rs / larger;
  const double tension = rt / larger;
  // Halving until low and high are neighbouring doubles: at most 54 steps.
  double low = 0.5;
  double high = 1.0;
  for (;;) {
    const double middle = 0.5 * (low + high);
    if (middle <= low || middle >= high) {
      break;
    }
    if (MeetsCriterion(middle * shear, middle * tension, plane)) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return low / larger;
}

}  // namespace karnwell::reference
