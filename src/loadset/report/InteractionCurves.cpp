/*
 * Traces a curve by moving the direction from pure tension to pure shear in equal steps and
 * scaling each direction by InteractionFactor.
 */
#include "loadset/report/InteractionCurves.h"

namespace karnwell::loadset {

// With a power of two, 1.0 - shear is exact too: i = 32 gives 0.25 and 0.75.
static_assert((kCurveSegments & (kCurveSegments - 1)) == 0, "i / kCurveSegments is exact");

std::vector<RatioPoint> InteractionCurve(ShearPlane plane) {
  std::vector<RatioPoint> curve;
  curve.reserve(kCurveSegments + 1);
  for (int i = 0; i <= kCurveSegments; ++i) {
    const double shear = static_cast<double>(i) / kCurveSegments;
    const double tension = 1.0 - shear;
    const double factor = InteractionFactor(shear, tension, plane);
    curve.push_back({factor * tension, factor * shear});
  }
  return curve;
}

}  // namespace karnwell::loadset
