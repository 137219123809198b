// What the report's interaction plot needs of every OK and FAIL case, kept
// in bounded memory: each case as a point as long as there are at most a
// few thousand, after that counts on a grid (densities) plus the FAIL
// cases of highest utilisation as points.
//
// A case of the window's check lies at its utilisation, 1 / (the lower of
// its two reserve factors), from the origin, in the direction (axial
// stress, sqrt(3) * |shear stress|) / von Mises stress: across by its share
// of axial stress (tension to the right), up by its share of shear. As von
// Mises is sqrt(axial^2 + 3 shear^2) that direction is a unit vector, and
// the unit circle is a reserve factor of exactly 1.
//
// A case checked by interaction ratios lies at its tension ratio across and
// its shear ratio up; its "utilisation", which decides the plot's range,
// is the larger of the two, so that the range is a square.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "loadset/report/BoundedLowest.h"

namespace karnwell::loadset {

// How a point is drawn: a circle, or a square (a case whose threads are in
// the shear plane).
enum class PlotMark : unsigned char { Circle, Square };

struct PlotPoint {
  double across = 0.0;  // utilisation units, signed
  double up = 0.0;      // utilisation units, never negative
  // 1 / (lower reserve factor); infinite when that factor is 0 or negative.
  double utilisation = 0.0;
  bool fail = false;
  PlotMark mark = PlotMark::Circle;
  // Of the FAIL cases drawn on top of densities, those of lowest rank are
  // kept: the negated utilisation, or the lowest margin.
  double rank = 0.0;

  // The point drawn on a plot that reaches utilisation range: itself, or,
  // beyond the range, where its direction meets the plot's edge.
  PlotPoint Within(double range) const;
  bool Beyond(double range) const { return utilisation > range; }
};

// The point of one case from its stresses and lower reserve factor.
PlotPoint PointOfCase(double axialStress, double shearStress, double lowerReserveFactor, bool fail);

// The point of one case from its tension and shear ratios (each at least 0)
// and its lowest margin.
PlotPoint PointOfRatios(double tensionRatio, double shearRatio, double lowestMargin, bool fail, PlotMark mark);

class InteractionPoints {
 public:
  // Up to this many cases every one is a point of its own.
  static constexpr std::size_t kAllPointsLimit = 5000;
  // Drawn on top of the densities: at most this many FAIL cases, those of
  // highest utilisation.
  static constexpr std::size_t kFailPointCap = 2000;
  // The density grid: rows up from the axis, twice as many columns across.
  static constexpr int kGridRows = 40;
  static constexpr int kGridColumns = 2 * kGridRows;
  // The plot reaches the smallest of 1.25, 2.5, 5, 10, 20 that holds every
  // finite utilisation; a case beyond 20 is drawn on the edge.
  static constexpr double kSmallestRange = 1.25;
  static constexpr double kLargestRange = 20.0;

  InteractionPoints();

  // Adds the next case in file order.
  void Add(const PlotPoint& point);

  // Whether the cases are kept as densities rather than all as points.
  bool Dense() const { return dense_; }
  // The utilisation at the plot's edge.
  double Range() const;
  // Every case, in file order (only when not Dense).
  const std::vector<PlotPoint>& Points() const { return points_; }
  // The FAIL cases drawn on top of the densities, lowest rank first (only
  // when Dense).
  std::vector<PlotPoint> FailPoints() const { return failPoints_.Sorted(); }
  // Cases per grid cell, row by row from the axis up, each row from the
  // left (only when Dense). Cell (row, column) covers across from
  // (column - kGridRows) * Range() / kGridRows and up from
  // row * Range() / kGridRows, each Range() / kGridRows wide.
  const std::vector<std::uint64_t>& Cells() const { return cells_; }

  std::uint64_t CaseCount() const { return cases_; }
  std::uint64_t FailCount() const { return failures_; }
  // Cases beyond the largest range, drawn on the edge.
  std::uint64_t BeyondCount() const { return beyond_; }

 private:
  void BecomeDense();
  void CountInCell(const PlotPoint& point);
  void DoubleRange();

  std::vector<PlotPoint> points_;
  double largestFinite_ = 0.0;
  bool dense_ = false;
  double gridRange_ = kSmallestRange;
  double cellsPerUnit_ = kGridRows / kSmallestRange;
  std::vector<std::uint64_t> cells_;
  BoundedLowest<PlotPoint> failPoints_{kFailPointCap};
  std::uint64_t cases_ = 0;
  std::uint64_t failures_ = 0;
  std::uint64_t beyond_ = 0;
};

}  // namespace karnwell::loadset
