// The curves of the interaction plot: from tension alone at (1, 0) to shear
// alone at (0, 1) exactly, every point on its criterion (Eq. 20 for the
// body, Eq. 22 for the threads) to the last bits, tension falling and shear
// rising along the way, and drawn close enough to the true curve.
#include "loadset/report/InteractionCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace karnwell::loadset::test {
namespace {

// The criterion's left-hand side, Rs^a + Rt^b, with the C library's power
// (a test may use it: nothing here is written).
double Criterion(const RatioPoint& point, ShearPlane plane) {
  return plane == ShearPlane::Body ? std::pow(point.shear, 2.5) + std::pow(point.tension, 1.5)
                                   : std::pow(point.shear, 1.2) + std::pow(point.tension, 2.0);
}

TEST(InteractionCurves, RunFromTensionAloneToShearAloneOnTheirCriterion) {
  for (const ShearPlane plane : {ShearPlane::Body, ShearPlane::Threads}) {
    SCOPED_TRACE(plane == ShearPlane::Body ? "body" : "threads");
    const std::vector<RatioPoint> curve = InteractionCurve(plane);
    ASSERT_EQ(curve.size(), static_cast<std::size_t>(kCurveSegments) + 1);
    EXPECT_EQ(curve.front().tension, 1.0);
    EXPECT_EQ(curve.front().shear, 0.0);
    EXPECT_EQ(curve.back().tension, 0.0);
    EXPECT_EQ(curve.back().shear, 1.0);
    for (std::size_t i = 0; i < curve.size(); ++i) {
      EXPECT_NEAR(Criterion(curve[i], plane), 1.0, 1e-13) << i;
      if (i == 0) continue;
      EXPECT_LT(curve[i].tension, curve[i - 1].tension) << i;
      EXPECT_GT(curve[i].shear, curve[i - 1].shear) << i;
    }
  }
}

// Straight pieces short enough that the drawn curve stays within a tenth of
// a pixel of the true one at the largest scale (256 pixels to 1): the
// criterion at each piece's middle is met within that distance.
TEST(InteractionCurves, ThePiecesStayWithinATenthOfAPixelOfTheCurve) {
  constexpr double kPixel = 1.0 / 256;
  for (const ShearPlane plane : {ShearPlane::Body, ShearPlane::Threads}) {
    const std::vector<RatioPoint> curve = InteractionCurve(plane);
    for (std::size_t i = 1; i < curve.size(); ++i) {
      const RatioPoint middle{(curve[i].tension + curve[i - 1].tension) / 2, (curve[i].shear + curve[i - 1].shear) / 2};
      // Out along the ray through the middle until the criterion is met.
      double low = 1.0, high = 1.5;
      for (int step = 0; step < 60; ++step) {
        const double mid = (low + high) / 2;
        (Criterion({middle.tension * mid, middle.shear * mid}, plane) < 1.0 ? low : high) = mid;
      }
      const double gap = (low - 1.0) * std::hypot(middle.tension, middle.shear);
      EXPECT_GE(gap, 0.0) << i;  // a curve bulging outwards: its chords lie inside
      EXPECT_LT(gap, 0.1 * kPixel) << (plane == ShearPlane::Body ? "body " : "threads ") << i;
    }
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
