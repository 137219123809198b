#include "loadset/report/InteractionPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace karnwell::loadset {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kSquareRootOf3 = 1.7320508075688772;

// floor(x) for the small numbers of cells: a conversion, not a call.
int FloorToInt(double x) {
  const int truncated = static_cast<int>(x);
  return truncated - (x < truncated ? 1 : 0);
}

// The smallest range of the plot that holds utilisation (the largest when
// none does).
double RangeFor(double utilisation) {
  double range = InteractionPoints::kSmallestRange;
  while (range < utilisation && range < InteractionPoints::kLargestRange) range *= 2.0;
  return range;
}

}  // namespace

PlotPoint PointOfCase(double axialStress, double shearStress, double lowerReserveFactor, bool fail) {
  PlotPoint point;
  point.fail = fail;
  point.utilisation = lowerReserveFactor > 0.0 ? 1.0 / lowerReserveFactor : kInfinity;
  point.rank = -point.utilisation;
  // Scaled first, so that no square overflows for any stress the
  // calculation lets through.
  const double scale = std::max(std::fabs(axialStress), std::fabs(shearStress));
  if (scale == 0.0) return point;  // no stress: the origin
  const double inverseScale = 1.0 / scale;
  const double axial = axialStress * inverseScale;
  const double shear = kSquareRootOf3 * std::fabs(shearStress) * inverseScale;
  // An infinite utilisation keeps only its direction, for the edge.
  const double length = std::isinf(point.utilisation) ? 1.0 : point.utilisation;
  const double perUnit = length / std::sqrt(axial * axial + shear * shear);
  point.across = axial * perUnit;
  point.up = shear * perUnit;
  return point;
}

PlotPoint PointOfRatios(double tensionRatio, double shearRatio, double lowestMargin, bool fail, PlotMark mark) {
  PlotPoint point;
  point.fail = fail;
  point.mark = mark;
  point.rank = lowestMargin;
  point.utilisation = std::max(tensionRatio, shearRatio);
  if (std::isinf(point.utilisation)) {
    // Only its direction is known: along the axis of the infinite ratio,
    // or halfway between when both are.
    point.across = std::isinf(tensionRatio) ? 1.0 : 0.0;
    point.up = std::isinf(shearRatio) ? 1.0 : 0.0;
    return point;
  }
  point.across = tensionRatio;
  point.up = shearRatio;
  return point;
}

PlotPoint PlotPoint::Within(double range) const {
  if (!Beyond(range)) return *this;
  PlotPoint edge = *this;
  const double length = std::isinf(utilisation) ? 1.0 : utilisation;
  edge.across = across / length * range;
  edge.up = up / length * range;
  return edge;
}

InteractionPoints::InteractionPoints() { points_.reserve(256); }

double InteractionPoints::Range() const { return dense_ ? gridRange_ : RangeFor(largestFinite_); }

void InteractionPoints::Add(const PlotPoint& point) {
  const std::uint64_t order = ++cases_;
  if (point.fail) ++failures_;
  if (point.Beyond(kLargestRange)) ++beyond_;
  if (!dense_) {
    if (!std::isinf(point.utilisation)) largestFinite_ = std::max(largestFinite_, point.utilisation);
    if (points_.size() < kAllPointsLimit) {
      points_.push_back(point);
      return;
    }
    BecomeDense();
  }
  while (gridRange_ < point.utilisation && gridRange_ < kLargestRange && !std::isinf(point.utilisation)) {
    DoubleRange();
  }
  CountInCell(point);
  if (point.fail) failPoints_.Offer({point.rank, order}, point);
}

void InteractionPoints::BecomeDense() {
  dense_ = true;
  gridRange_ = RangeFor(largestFinite_);
  cellsPerUnit_ = kGridRows / gridRange_;
  cells_.assign(static_cast<std::size_t>(kGridRows) * kGridColumns, 0);
  // The points kept so far are the cases from the first on.
  std::uint64_t order = 0;
  for (const PlotPoint& point : points_) {
    ++order;
    CountInCell(point);
    if (point.fail) failPoints_.Offer({point.rank, order}, point);
  }
  points_.clear();
  points_.shrink_to_fit();
}

void InteractionPoints::CountInCell(const PlotPoint& point) {
  const PlotPoint drawn = point.Within(gridRange_);
  // Within the range, so no more than kGridRows cells from the origin.
  const int column = std::clamp(FloorToInt(drawn.across * cellsPerUnit_), -kGridRows, kGridRows - 1);
  const int row = std::clamp(FloorToInt(drawn.up * cellsPerUnit_), 0, kGridRows - 1);
  ++cells_[static_cast<std::size_t>(row) * kGridColumns + static_cast<std::size_t>(column + kGridRows)];
}

// Twice the range: each new cell is four old ones, as the cell edges of the
// new grid are every other edge of the old.
void InteractionPoints::DoubleRange() {
  std::vector<std::uint64_t> merged(cells_.size(), 0);
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const int across = column - kGridRows;
      const int mergedColumn = (across >= 0 ? across / 2 : (across - 1) / 2) + kGridRows;
      merged[static_cast<std::size_t>(row / 2) * kGridColumns + static_cast<std::size_t>(mergedColumn)] +=
          cells_[static_cast<std::size_t>(row) * kGridColumns + static_cast<std::size_t>(column)];
    }
  }
  cells_ = std::move(merged);
  gridRange_ *= 2.0;
  cellsPerUnit_ = kGridRows / gridRange_;
}

}  // namespace karnwell::loadset
