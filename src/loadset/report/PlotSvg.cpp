#include "loadset/report/PlotSvg.h"

#include "loadset/report/ReportColours.h"
#include "loadset/report/SvgNumber.h"
#include "text/TextViews.h"

namespace karnwell::loadset {
namespace {

std::size_t ShadeOf(std::uint64_t count) {
  std::size_t shade = 0;
  for (std::uint64_t limit = 10; count >= limit && shade + 1 < kDensityShades.size(); limit *= 10) ++shade;
  return shade;
}

}  // namespace

void AppendPlotFrame(std::string& svg, int width, int height, const char* label) {
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + ' ' +
         std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"12\" role=\"img\" aria-label=\"" +
         label + "\">\n";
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

std::string TwoDecimals(double value) {
  std::string text;
  AppendNumberText(text, 2, value);
  return text;
}

void AppendDensities(std::string& svg, const InteractionPoints& plot, const DensityPlacement& placement) {
  const double cell = placement.cell;
  const std::vector<std::uint64_t>& cells = plot.Cells();
  for (std::size_t shade = 0; shade < kDensityShades.size(); ++shade) {
    std::string runs;
    for (int row = 0; row < InteractionPoints::kGridRows; ++row) {
      const std::uint64_t* counts = cells.data() + static_cast<std::size_t>(row) * InteractionPoints::kGridColumns;
      for (int column = 0; column < InteractionPoints::kGridColumns;) {
        if (counts[column] == 0 || ShadeOf(counts[column]) != shade) {
          ++column;
          continue;
        }
        int end = column + 1;
        while (end < InteractionPoints::kGridColumns && counts[end] != 0 && ShadeOf(counts[end]) == shade) ++end;
        runs += "<rect";
        AppendSvgAttribute(runs, "x", placement.originX + (column - InteractionPoints::kGridRows) * cell);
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
    svg += "\" shape-rendering=\"crispEdges\">\n" + runs + "</g>\n";
  }
}

}  // namespace karnwell::loadset
