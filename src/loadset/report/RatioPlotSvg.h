// The report's plot of a check by interaction ratios as inline SVG: each
// OK and FAIL case at its tension ratio (across) and shear ratio (up) at
// ultimate, a circle where the body is in the shear plane and a square
// where the threads are (or, for many cases, cells shaded by count with the
// FAIL cases on top), the curves of Eqs. 20 and 22, the grid and a legend.
#pragma once

#include <string>

#include "loadset/report/InteractionPoints.h"

namespace karnwell::loadset {

// The picture's size, the origin's pixel and the edge's distance from it.
struct RatioPlotGeometry {
  static constexpr int kWidth = 660;
  static constexpr int kHeight = 440;
  static constexpr int kOriginX = 60;
  static constexpr int kOriginY = 380;
  static constexpr int kEdge = 320;  // the plot's Range(), across and up
};

// plot holds points made by PointOfRatios.
void AppendRatioPlot(std::string& html, const InteractionPoints& plot);

}  // namespace karnwell::loadset
