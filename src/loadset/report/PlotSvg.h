// What the report's pictures share: their frame, words, points and number
// texts, and the cells of a dense interaction plot shaded by count. Every
// coordinate is written in tenths of a pixel with integer arithmetic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "loadset/report/InteractionPoints.h"

namespace karnwell::loadset {

// Opens a picture of width by height pixels, named label for readers that
// do not see it, with its white background inside a frame.
void AppendPlotFrame(std::string& svg, int width, int height, const char* label);

// Appends name="value" with a space before it, value in tenths.
void AppendSvgAttribute(std::string& svg, const char* name, double value);

// A word at (x, y), its baseline there; anchor is "start", "middle" or "end".
void AppendSvgText(std::string& svg, double x, double y, const char* anchor, const std::string& text);

// A circle, with more attributes (its look, as fill="#ff0000") when given.
void AppendSvgCircle(std::string& svg, double x, double y, double radius, std::string_view look = {});

// A square of side 2 * half centred on (x, y).
void AppendSvgSquare(std::string& svg, double x, double y, double half, std::string_view look = {});

// A case's mark: its radius (half a square's side), and on the edge, a
// ring's.
inline constexpr double kPointRadius = 3.0;
inline constexpr double kEdgePointRadius = 4.5;

// A circle or a square of that radius about (x, y), as mark says.
void AppendMark(std::string& svg, PlotMark mark, double x, double y, double radius, std::string_view look = {});

// value with 2 decimals, as the results write it.
std::string TwoDecimals(double value);

// The shades of a dense plot's cells, one for each decade of cases in a
// cell, and the legend's words for them.
inline constexpr std::array<const char*, 6> kDensityShades = {"#dbe4ee", "#b4c8dd", "#88a7c8",
                                                             "#5b84b1", "#325f93", "#173d6b"};
inline constexpr std::array<const char*, 6> kDensityLabels = {"1+", "10+", "100+", "1 000+", "10 000+", "100 000+"};

// Where a dense plot's grid stands in the picture: the pixel of the
// origin and the side of a cell. Column kGridRows starts at the origin.
struct DensityPlacement {
  double originX = 0.0;
  double originY = 0.0;
  double cell = 0.0;
};

// The occupied cells of plot, one group for each shade, each row's runs of
// cells of one shade as one rectangle.
void AppendDensities(std::string& svg, const InteractionPoints& plot, const DensityPlacement& placement);

// A legend's swatch of a shade and its words, on the baseline y from x.
void AppendDensitySwatch(std::string& svg, double x, double y, std::size_t shade);

// The plot's points, over all else: every case, or on a dense plot its FAIL
// cases kept, each as its mark, grouped by verdict, those beyond the range
// as rings on the edge in their direction. The origin's pixel is at
// (originX, originY), the range's edgePixels from it.
void AppendPlotPoints(std::string& svg, const InteractionPoints& plot, double originX, double originY,
                      double edgePixels);

}  // namespace karnwell::loadset
