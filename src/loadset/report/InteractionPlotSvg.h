// The report's interaction plot as inline SVG: the unit circle of a reserve
// factor of 1, utilisation circles, axes, every OK and FAIL case as a point
// (or, for many cases, cells shaded by count with the FAIL cases on top)
// and a legend.
#pragma once

#include <string>

#include "loadset/report/InteractionPoints.h"

namespace karnwell::loadset {

// The picture's size and where the origin and the edge lie, in pixels.
struct InteractionPlotGeometry {
  static constexpr int kWidth = 660;
  static constexpr int kHeight = 440;
  static constexpr int kOriginX = 330;
  static constexpr int kOriginY = 330;
  static constexpr int kEdgeRadius = 270;  // the plot's Range()
};

void AppendInteractionPlot(std::string& html, const InteractionPoints& plot);

}  // namespace karnwell::loadset
