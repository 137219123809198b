// The interaction plot's points: a case at its utilisation from the origin
// in the direction of its axial and shear stress share, the plot's range,
// the edge for cases beyond it, and the densities that stand in for the
// points of a large set.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "loadset/report/InteractionPoints.h"

namespace karnwell::loadset {
namespace {

const double kRoot3 = std::sqrt(3.0);
const double kInfinity = std::numeric_limits<double>::infinity();

TEST(InteractionPoints, ACaseLiesAtItsUtilisationInTheDirectionOfItsStresses) {
  const struct {
    double axial, shear, reserveFactor;
    double across, up, utilisation;
  } kCases[] = {
      {100.0, 0.0, 2.0, 0.5, 0.0, 0.5},                 // tension only
      {-100.0, 0.0, 0.5, -2.0, 0.0, 2.0},               // compression only
      {0.0, 50.0, 4.0, 0.0, 0.25, 0.25},                // shear only, up
      {0.0, -50.0, 4.0, 0.0, 0.25, 0.25},               // the sign of shear does not matter
      {100.0, 100.0 / kRoot3, 1.0, std::sqrt(0.5), std::sqrt(0.5), 1.0},  // 45 degrees
      {-100.0, 100.0, 0.8, -1.25 * 0.5, 1.25 * 0.5 * kRoot3, 1.25},  // 120 degrees
      {0.0, 0.0, 1000000.0, 0.0, 0.0, 1e-6},            // no load: the origin
      {1e150, 1e150, 0.5, 2.0 * 0.5, 2.0 * 0.5 * kRoot3, 2.0},  // no overflow on the way
  };
  for (const auto& c : kCases) {
    const PlotPoint point = PointOfCase(c.axial, c.shear, c.reserveFactor, c.reserveFactor < 1.0);
    EXPECT_NEAR(point.across, c.across, 1e-12) << c.axial << ", " << c.shear;
    EXPECT_NEAR(point.up, c.up, 1e-12) << c.axial << ", " << c.shear;
    EXPECT_DOUBLE_EQ(point.utilisation, c.utilisation);
    EXPECT_NEAR(std::hypot(point.across, point.up), c.axial == 0.0 && c.shear == 0.0 ? 0.0 : c.utilisation, 1e-12);
  }
}

TEST(InteractionPoints, AReserveFactorOfZeroOrBelowLiesOnTheEdgeInItsDirection) {
  for (const double reserveFactor : {0.0, -0.5}) {
    const PlotPoint point = PointOfCase(0.0, -10.0, reserveFactor, true);
    EXPECT_EQ(point.utilisation, kInfinity);
    EXPECT_TRUE(point.Beyond(InteractionPoints::kLargestRange));
    const PlotPoint edge = point.Within(2.5);
    EXPECT_NEAR(edge.across, 0.0, 1e-12);
    EXPECT_NEAR(edge.up, 2.5, 1e-12);
  }
  const PlotPoint far = PointOfCase(-100.0, 0.0, 0.01, true);  // utilisation 100
  const PlotPoint edge = far.Within(20.0);
  EXPECT_NEAR(edge.across, -20.0, 1e-12);
  EXPECT_EQ(edge.up, 0.0);
  const PlotPoint inside = PointOfCase(-100.0, 0.0, 0.1, true);  // 10: within 20
  EXPECT_EQ(inside.Within(20.0).across, inside.across);
}

TEST(InteractionPoints, TheRangeIsTheSmallestStepThatHoldsEveryFiniteUtilisation) {
  const struct {
    std::vector<double> reserveFactors;
    double range;
  } kCases[] = {
      {{5.0, 2.0}, 1.25},
      {{1.0 / 1.25}, 1.25},  // exactly on the edge
      {{0.79}, 2.5},
      {{2.0, 0.3}, 5.0},
      {{0.06}, 20.0},
      {{0.01}, 20.0},        // beyond the largest: on its edge
      {{2.0, 0.0, -1.0}, 1.25},  // infinite utilisations do not widen the plot
  };
  for (const auto& c : kCases) {
    InteractionPoints plot;
    for (const double reserveFactor : c.reserveFactors) plot.Add(PointOfCase(10.0, 1.0, reserveFactor, reserveFactor < 1.0));
    EXPECT_EQ(plot.Range(), c.range) << c.reserveFactors.front();
    EXPECT_FALSE(plot.Dense());
  }
}

// Many cases with utilisations that grow through the file, so that the
// grid doubles its range as it goes.
std::vector<PlotPoint> GrowingCases(std::size_t count) {
  std::vector<PlotPoint> points;
  for (std::size_t i = 0; i < count; ++i) {
    const double angle = 0.001 * static_cast<double>(i % 3000);
    const double reserveFactor = 3.0 / (1.0 + 12.0 * static_cast<double>(i) / static_cast<double>(count));
    points.push_back(PointOfCase(std::cos(angle) * 100.0, std::sin(angle) * 100.0 / std::sqrt(3.0), reserveFactor,
                                 reserveFactor < 1.0));
  }
  return points;
}

TEST(InteractionPoints, ManyCasesBecomeCountsPerCellAsIfBinnedAtTheFinalRange) {
  const std::vector<PlotPoint> points = GrowingCases(3 * InteractionPoints::kAllPointsLimit);
  InteractionPoints plot;
  for (const PlotPoint& point : points) plot.Add(point);
  ASSERT_TRUE(plot.Dense());
  EXPECT_TRUE(plot.Points().empty());
  EXPECT_EQ(plot.Range(), 5.0);  // the highest utilisation is about 4.3

  // Each cell holds exactly the cases that lie in it at the final range,
  // though most were counted while the range was smaller.
  std::vector<std::uint64_t> expected(plot.Cells().size(), 0);
  const double cellsPerUnit = InteractionPoints::kGridRows / plot.Range();
  for (const PlotPoint& point : points) {
    const int column = static_cast<int>(std::floor(point.across * cellsPerUnit)) + InteractionPoints::kGridRows;
    const int row = static_cast<int>(std::floor(point.up * cellsPerUnit));
    ++expected[static_cast<std::size_t>(row) * InteractionPoints::kGridColumns + static_cast<std::size_t>(column)];
  }
  EXPECT_EQ(plot.Cells(), expected);
  EXPECT_EQ(plot.CaseCount(), points.size());
}

TEST(InteractionPoints, OnTopOfTheDensitiesTheFailCasesOfHighestUtilisationUpToTheCap) {
  InteractionPoints plot;
  const std::size_t failures = InteractionPoints::kFailPointCap + 500;
  for (std::size_t i = 0; i < InteractionPoints::kAllPointsLimit; ++i) plot.Add(PointOfCase(10.0, 0.0, 2.0, false));
  // FAIL cases with reserve factors falling from 0.99, then one with a
  // reserve factor of 0 (on the edge) first in the file.
  plot.Add(PointOfCase(0.0, 10.0, 0.0, true));
  for (std::size_t i = 0; i < failures; ++i) {
    plot.Add(PointOfCase(10.0, 5.0, 0.99 - 0.0001 * static_cast<double>(i), true));
  }
  ASSERT_TRUE(plot.Dense());
  const std::vector<PlotPoint> drawn = plot.FailPoints();
  ASSERT_EQ(drawn.size(), InteractionPoints::kFailPointCap);
  EXPECT_EQ(plot.FailCount(), failures + 1);
  EXPECT_EQ(drawn.front().utilisation, kInfinity);
  // The rest are the lowest reserve factors, highest utilisation first.
  EXPECT_DOUBLE_EQ(drawn[1].utilisation, 1.0 / (0.99 - 0.0001 * static_cast<double>(failures - 1)));
  EXPECT_DOUBLE_EQ(drawn.back().utilisation,
                   1.0 / (0.99 - 0.0001 * static_cast<double>(failures - InteractionPoints::kFailPointCap + 1)));
  EXPECT_EQ(plot.BeyondCount(), 1U);
}

}  // namespace
}  // namespace karnwell::loadset
