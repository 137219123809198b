/*
 * Builds the SVG text of the report's plots by appending to the caller's string. AppendPlotFrame
 * opens the svg element and leaves it open, so a caller appends its shapes and words next and
 * closes the element itself. Shapes paint in the order they are appended, later ones over earlier
 * ones. The density and point passes collect a group's shapes in a local string first, so that a
 * group with no shapes adds nothing to the picture.
 */
#include "loadset/report/PlotSvg.h"

#include "loadset/report/ReportColours.h"
#include "loadset/report/SvgNumber.h"
#include "text/TextViews.h"

namespace karnwell::loadset {
namespace {

// Counts the powers of ten that count reaches, stopping at the last shade: 1 to 9 give 0, 10 to 99
// give 1, and 2 500 passes 10, 100 and 1 000 and gives 3, labelled "1 000+". From 100 000 on the
// result stays 5, so limit never grows past 1 000 000. A count of 0 also gives 0, so callers must
// rule out empty cells themselves.
std::size_t ShadeOf(std::uint64_t count) {
  std::size_t shade = 0;
  for (std::uint64_t limit = 10; count >= limit && shade + 1 < kDensityShades.size(); limit *= 10) ++shade;
  return shade;
}

}  // namespace

// label goes into a quoted attribute as it stands, so it must hold no quote or markup characters.
void AppendPlotFrame(std::string& svg, int width, int height, const char* label) {
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + ' ' +
         std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"12\" role=\"img\" aria-label=\"" +
         label + "\">\n";
  // The half-pixel offset puts the 1-pixel stroke on whole pixels, and width - 1 and height - 1
  // keep the far sides inside the picture.
  svg += "<rect x=\"0.5\" y=\"0.5\" width=\"" + std::to_string(width - 1) + "\" height=\"" +
         std::to_string(height - 1) + "\" fill=\"#ffffff\" stroke=\"" + kPlotFrameColour + "\"/>\n";
}

void AppendSvgAttribute(std::string& svg, const char* name, double value) {
  svg += ' ';
  svg += name;
  svg += "=\"";
  AppendTenths(svg, value);
  svg += '"';
}

// text is written without escaping, so a caller must escape it first if it can hold markup
// characters.
void AppendSvgText(std::string& svg, double x, double y, const char* anchor, const std::string& text) {
  svg += "<text";
  AppendSvgAttribute(svg, "x", x);
  AppendSvgAttribute(svg, "y", y);
  svg += " text-anchor=\"";
  svg += anchor;
  svg += "\">";
  svg += text;
  svg += "</text>\n";
}

namespace {

// Closes a shape's tag. Without a look the shape carries no style of its own and inherits that of
// the group around it.
void EndShape(std::string& svg, std::string_view look) {
  if (!look.empty()) {
    svg += ' ';
    svg += look;
  }
  svg += "/>\n";
}

}  // namespace

void AppendSvgCircle(std::string& svg, double x, double y, double radius, std::string_view look) {
  svg += "<circle";
  AppendSvgAttribute(svg, "cx", x);
  AppendSvgAttribute(svg, "cy", y);
  AppendSvgAttribute(svg, "r", radius);
  EndShape(svg, look);
}

void AppendSvgSquare(std::string& svg, double x, double y, double half, std::string_view look) {
  svg += "<rect";
  AppendSvgAttribute(svg, "x", x - half);
  AppendSvgAttribute(svg, "y", y - half);
  AppendSvgAttribute(svg, "width", 2.0 * half);
  AppendSvgAttribute(svg, "height", 2.0 * half);
  EndShape(svg, look);
}

void AppendMark(std::string& svg, PlotMark mark, double x, double y, double radius, std::string_view look) {
  if (mark == PlotMark::Square) {
    AppendSvgSquare(svg, x, y, radius, look);
  } else {
    AppendSvgCircle(svg, x, y, radius, look);
  }
}

std::string TwoDecimals(double value) {
  std::string text;
  AppendNumberText(text, 2, value);
  return text;
}

// Goes over the whole grid once for each shade, so that the fill is written once on the group and
// not on each rectangle. The cells of a row that touch and share a shade are merged: columns 7, 8
// and 9 give end = 10 and one rectangle 3 cells wide.
void AppendDensities(std::string& svg, const InteractionPoints& plot, const DensityPlacement& placement) {
  const double cell = placement.cell;
  const std::vector<std::uint64_t>& cells = plot.Cells();
  for (std::size_t shade = 0; shade < kDensityShades.size(); ++shade) {
    std::string runs;
    for (int row = 0; row < InteractionPoints::kGridRows; ++row) {
      // The cells lie row after row in one vector, so a row starts at row * kGridColumns.
      const std::uint64_t* counts = cells.data() + static_cast<std::size_t>(row) * InteractionPoints::kGridColumns;
      for (int column = 0; column < InteractionPoints::kGridColumns;) {
        // The test for 0 is needed because ShadeOf gives an empty cell the same shade as a cell
        // with 1 to 9 cases.
        if (counts[column] == 0 || ShadeOf(counts[column]) != shade) {
          ++column;
          continue;
        }
        int end = column + 1;
        while (end < InteractionPoints::kGridColumns && counts[end] != 0 && ShadeOf(counts[end]) == shade) ++end;
        runs += "<rect";
        AppendSvgAttribute(runs, "x", placement.originX + (column - InteractionPoints::kGridRows) * cell);
        // Rows count upwards from the origin while SVG's y grows downwards, and a rectangle is
        // placed by its top edge, hence row + 1: row 0 has its bottom edge at originY.
        AppendSvgAttribute(runs, "y", placement.originY - (row + 1) * cell);
        AppendSvgAttribute(runs, "width", (end - column) * cell);
        AppendSvgAttribute(runs, "height", cell);
        runs += "/>\n";
        column = end;
      }
    }
    if (runs.empty()) continue;
    svg += "<g class=\"density\" fill=\"";
    svg += kDensityShades[shade];
    // crispEdges turns off the smoothing that could leave thin seams between neighbouring
    // rectangles.
    svg += "\" shape-rendering=\"crispEdges\">\n" + runs + "</g>\n";
  }
}

void AppendDensitySwatch(std::string& svg, double x, double y, std::size_t shade) {
  svg += "<rect";
  AppendSvgAttribute(svg, "x", x);
  // The 12-pixel square reaches from 10 pixels above the baseline to 2 below it, level with the
  // words.
  AppendSvgAttribute(svg, "y", y - 10);
  svg += " width=\"12\" height=\"12\" fill=\"";
  svg += kDensityShades[shade];
  svg += "\"/>\n";
  AppendSvgText(svg, x + 16, y, "start", kDensityLabels[shade]);
}

namespace {

// The points of one kind, in one group that gives their look.
void PointGroup(std::string& svg, const std::vector<PlotPoint>& points, double range, double originX, double originY,
                double edgePixels, bool fail, bool beyond) {
  std::string marks;
  const double scale = edgePixels / range;
  for (const PlotPoint& point : points) {
    // The caller goes through the combinations of fail and beyond that it needs, so each pass must
    // take just its own points or some would be drawn twice.
    if (point.fail != fail || point.Beyond(range) != beyond) continue;
    const PlotPoint drawn = point.Within(range);
    const double x = originX + drawn.across * scale;
    const double y = originY - drawn.up * scale;
    AppendMark(marks, point.mark, x, y, beyond ? kEdgePointRadius : kPointRadius);
  }
  if (marks.empty()) return;
  const std::string colour = fail ? kFailColour : kOkColour;
  // The colour stands on the group, and the marks are appended without a look. No fill and a
  // stroke turn the same marks into rings.
  svg += beyond ? "<g class=\"beyond\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\">\n"
                : std::string("<g class=\"") + (fail ? "fail" : "ok") + "\" fill=\"" + colour + "\">\n";
  svg += marks + "</g>\n";
}

}  // namespace

// OK groups go first, so that a FAIL mark is not hidden under an OK one where they overlap. A
// dense plot has its cases in the cells already and adds just the kept failures.
void AppendPlotPoints(std::string& svg, const InteractionPoints& plot, double originX, double originY,
                      double edgePixels) {
  const double range = plot.Range();
  if (plot.Dense()) {
    const std::vector<PlotPoint> failures = plot.FailPoints();
    for (const bool beyond : {false, true}) PointGroup(svg, failures, range, originX, originY, edgePixels, true, beyond);
    return;
  }
  for (const bool fail : {false, true}) {
    for (const bool beyond : {false, true}) {
      PointGroup(svg, plot.Points(), range, originX, originY, edgePixels, fail, beyond);
    }
  }
}

}  // namespace karnwell::loadset
