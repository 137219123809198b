// The interaction criteria of a fastener under tension and shear at
// ultimate as curves in the plane of the two ratios: Eq. 20 of
// NASA-STD-5020B for the full-diameter body in the shear plane and Eq. 22
// for the threads, each from Rt = 1 (tension alone) to Rs = 1 (shear alone).
#pragma once

#include <vector>

#include "loadset/methods/nasa5020b/InteractionFactor.h"

namespace karnwell::loadset {

// A point in the plane of the ratios: the design tension and shear loads at
// ultimate over their allowables.
struct RatioPoint {
  double tension = 0.0;  // Rt
  double shear = 0.0;    // Rs
};

// How many straight pieces draw one curve.
inline constexpr int kCurveSegments = 128;

// The curve's kCurveSegments + 1 points, from (1, 0) to (0, 1), each where
// the criterion is met on its ray from the origin: the rays pass through
// (1 - i / n, i / n), so each point is the ray's direction times the load
// factor the method's check finds, with the same products and square roots
// on every platform. The end points are exactly (1, 0) and (0, 1).
std::vector<RatioPoint> InteractionCurve(ShearPlane plane);

}  // namespace karnwell::loadset
