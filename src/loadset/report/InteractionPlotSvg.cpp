#include "loadset/report/InteractionPlotSvg.h"

#include <array>
#include <cstdint>

#include "loadset/report/ReportColours.h"
#include "loadset/report/SvgNumber.h"
#include "text/TextViews.h"

namespace karnwell::loadset {
namespace {

using G = InteractionPlotGeometry;

constexpr double kPointRadius = 3.0;
constexpr double kEdgePointRadius = 4.5;
// Circles of equal utilisation: the edge and four within it.
constexpr int kUtilisationCircles = 5;

// Shades of the density cells, one for each decade of cases per cell.
constexpr std::array<const char*, 6> kDensityShades = {"#dbe4ee", "#b4c8dd", "#88a7c8",
                                                      "#5b84b1", "#325f93", "#173d6b"};
constexpr std::array<const char*, 6> kDensityLabels = {"1+", "10+", "100+", "1 000+", "10 000+", "100 000+"};

std::size_t ShadeOf(std::uint64_t count) {
  std::size_t shade = 0;
  for (std::uint64_t limit = 10; count >= limit && shade + 1 < kDensityShades.size(); limit *= 10) ++shade;
  return shade;
}

void Attribute(std::string& svg, const char* name, double value) {
  svg += ' ';
  svg += name;
  svg += "=\"";
  AppendTenths(svg, value);
  svg += '"';
}

void Text(std::string& svg, double x, double y, const char* anchor, const std::string& text) {
  svg += "<text";
  Attribute(svg, "x", x);
  Attribute(svg, "y", y);
  svg += " text-anchor=\"";
  svg += anchor;
  svg += "\">";
  svg += text;
  svg += "</text>\n";
}

void Circle(std::string& svg, double x, double y, double radius) {
  svg += "<circle";
  Attribute(svg, "cx", x);
  Attribute(svg, "cy", y);
  Attribute(svg, "r", radius);
  svg += "/>\n";
}

// The upper half of a circle about the origin.
void HalfCircle(std::string& svg, double radius, const char* style) {
  svg += "<path d=\"M";
  AppendTenths(svg, G::kOriginX - radius);
  svg += ' ';
  AppendTenths(svg, G::kOriginY);
  svg += " A";
  AppendTenths(svg, radius);
  svg += ' ';
  AppendTenths(svg, radius);
  svg += " 0 0 1 ";
  AppendTenths(svg, G::kOriginX + radius);
  svg += ' ';
  AppendTenths(svg, G::kOriginY);
  svg += "\" fill=\"none\" ";
  svg += style;
  svg += "/>\n";
}

std::string Number(double value) {
  std::string text;
  AppendNumberText(text, 2, value);
  return text;
}

void Frame(std::string& svg) {
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" width=\"" + std::to_string(G::kWidth) +
         "\" height=\"" + std::to_string(G::kHeight) + "\" viewBox=\"0 0 " + std::to_string(G::kWidth) + ' ' +
         std::to_string(G::kHeight) +
         "\" font-family=\"sans-serif\" font-size=\"12\" role=\"img\" aria-label=\"Interaction plot\">\n";
  svg += "<rect x=\"0.5\" y=\"0.5\" width=\"" + std::to_string(G::kWidth - 1) + "\" height=\"" +
         std::to_string(G::kHeight - 1) + "\" fill=\"#ffffff\" stroke=\"" + kPlotFrameColour + "\"/>\n";
}

void Scale(std::string& svg, double range) {
  const double step = range / kUtilisationCircles;
  const double pixelsPerStep = static_cast<double>(G::kEdgeRadius) / kUtilisationCircles;
  for (int k = 1; k <= kUtilisationCircles; ++k) {
    HalfCircle(svg, k * pixelsPerStep,
               k == kUtilisationCircles ? "stroke=\"#9a9a9a\"" : "stroke=\"#c8c8c8\" stroke-dasharray=\"4 3\"");
    Text(svg, G::kOriginX + k * pixelsPerStep, G::kOriginY + 16, "middle", Number(k * step));
    Text(svg, G::kOriginX - k * pixelsPerStep, G::kOriginY + 16, "middle", Number(-k * step));
    Text(svg, G::kOriginX + 4, G::kOriginY - k * pixelsPerStep - 3, "start", Number(k * step));
  }
  svg += "<g stroke=\"#000000\">\n";
  svg += "<line x1=\"" + std::to_string(G::kOriginX - G::kEdgeRadius) + "\" y1=\"" + std::to_string(G::kOriginY) +
         "\" x2=\"" + std::to_string(G::kOriginX + G::kEdgeRadius) + "\" y2=\"" + std::to_string(G::kOriginY) +
         "\"/>\n";
  svg += "<line x1=\"" + std::to_string(G::kOriginX) + "\" y1=\"" + std::to_string(G::kOriginY) + "\" x2=\"" +
         std::to_string(G::kOriginX) + "\" y2=\"" + std::to_string(G::kOriginY - G::kEdgeRadius) + "\"/>\n";
  svg += "</g>\n";
  const double unitRadius = G::kEdgeRadius / range;
  HalfCircle(svg, unitRadius, "stroke=\"#000000\" stroke-width=\"2\"");
  Text(svg, G::kOriginX - unitRadius * 0.7071 - 4, G::kOriginY - unitRadius * 0.7071 - 4, "end", "RF = 1");
  Text(svg, G::kOriginX, G::kOriginY - G::kEdgeRadius - 30, "middle",
       "up: utilisation × √3 × |Shear Stress| / Von Mises Stress");
  Text(svg, G::kOriginX, G::kOriginY + 36, "middle",
       "← compression   across: utilisation × Axial Stress / Von Mises Stress   tension →");
}

void Densities(std::string& svg, const InteractionPoints& plot) {
  const double cell = static_cast<double>(G::kEdgeRadius) / InteractionPoints::kGridRows;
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
        Attribute(runs, "x", G::kOriginX + (column - InteractionPoints::kGridRows) * cell);
        Attribute(runs, "y", G::kOriginY - (row + 1) * cell);
        Attribute(runs, "width", (end - column) * cell);
        Attribute(runs, "height", cell);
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

// The points of one kind, in one group that gives their look.
void Points(std::string& svg, const std::vector<PlotPoint>& points, double range, bool fail, bool beyond) {
  std::string circles;
  const double scale = G::kEdgeRadius / range;
  for (const PlotPoint& point : points) {
    if (point.fail != fail || point.Beyond(range) != beyond) continue;
    const PlotPoint drawn = point.Within(range);
    Circle(circles, G::kOriginX + drawn.across * scale, G::kOriginY - drawn.up * scale,
           beyond ? kEdgePointRadius : kPointRadius);
  }
  if (circles.empty()) return;
  const std::string colour = fail ? kFailColour : kOkColour;
  svg += beyond ? "<g class=\"beyond\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\">\n"
                : std::string("<g class=\"") + (fail ? "fail" : "ok") + "\" fill=\"" + colour + "\">\n";
  svg += circles + "</g>\n";
}

void Legend(std::string& svg, const InteractionPoints& plot) {
  const double y = G::kOriginY + 66;
  svg += std::string("<circle cx=\"40\" cy=\"") + std::to_string(static_cast<int>(y) - 4) + "\" r=\"3\" fill=\"" +
         kOkColour + "\"/>\n";
  Text(svg, 48, y, "start", "OK (RF ≥ 1)");
  svg += std::string("<circle cx=\"160\" cy=\"") + std::to_string(static_cast<int>(y) - 4) + "\" r=\"3\" fill=\"" +
         kFailColour + "\"/>\n";
  Text(svg, 168, y, "start", "FAIL (RF < 1)");
  svg += std::string("<circle cx=\"290\" cy=\"") + std::to_string(static_cast<int>(y) - 4) +
         "\" r=\"4.5\" fill=\"none\" stroke-width=\"1.5\" stroke=\"" + kFailColour + "\"/>\n";
  Text(svg, 300, y, "start", "beyond " + Number(plot.Range()) + ", drawn on the edge");
  if (!plot.Dense()) return;
  const double shadesY = y + 24;
  Text(svg, 40, shadesY, "start", "Cases per cell:");
  double x = 140;
  for (std::size_t shade = 0; shade < kDensityShades.size(); ++shade) {
    svg += "<rect";
    Attribute(svg, "x", x);
    Attribute(svg, "y", shadesY - 10);
    svg += " width=\"12\" height=\"12\" fill=\"";
    svg += kDensityShades[shade];
    svg += "\"/>\n";
    Text(svg, x + 16, shadesY, "start", kDensityLabels[shade]);
    x += 80;
  }
}

}  // namespace

void AppendInteractionPlot(std::string& html, const InteractionPoints& plot) {
  const double range = plot.Range();
  std::string svg;
  Frame(svg);
  // The scale goes over the densities, so that the circle of RF 1 shows
  // through them, and under the points.
  if (plot.Dense()) Densities(svg, plot);
  Scale(svg, range);
  if (plot.Dense()) {
    const std::vector<PlotPoint> failures = plot.FailPoints();
    Points(svg, failures, range, true, false);
    Points(svg, failures, range, true, true);
  } else {
    for (const bool fail : {false, true}) {
      for (const bool beyond : {false, true}) Points(svg, plot.Points(), range, fail, beyond);
    }
  }
  Legend(svg, plot);
  svg += "</svg>\n";
  html += svg;
}

}  // namespace karnwell::loadset
