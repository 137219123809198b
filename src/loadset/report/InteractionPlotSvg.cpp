/*
 * Appends one complete SVG picture to the page's HTML, reading everything from an
 * InteractionPoints that must already hold all its cases, since its range sets the scale. The
 * picture is built back to front, because later SVG elements cover earlier ones: frame, shaded
 * cells, scale, points, legend. Positions come from InteractionPlotGeometry, and y grows
 * downwards, so going up from the origin means subtracting.
 */
#include "loadset/report/InteractionPlotSvg.h"

#include "loadset/report/PlotSvg.h"
#include "loadset/report/ReportColours.h"
#include "loadset/report/SvgNumber.h"

namespace karnwell::loadset {
namespace {

using G = InteractionPlotGeometry;

// Circles of equal utilisation: the edge and four within it.
constexpr int kUtilisationCircles = 5;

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
  // The last flag picks the arc that runs clockwise on screen, from the left end over the top; a 0
  // there would draw the lower half.
  svg += " 0 0 1 ";
  AppendTenths(svg, G::kOriginX + radius);
  svg += ' ';
  AppendTenths(svg, G::kOriginY);
  svg += "\" fill=\"none\" ";
  svg += style;
  svg += "/>\n";
}

// The circles stay 54 pixels apart and only their labels follow the range: at 1.25 they read 0.25,
// 0.50 and so on up to 1.25, at 2.5 they read 0.50 up to 2.50.
void Scale(std::string& svg, double range) {
  const double step = range / kUtilisationCircles;
  const double pixelsPerStep = static_cast<double>(G::kEdgeRadius) / kUtilisationCircles;
  for (int k = 1; k <= kUtilisationCircles; ++k) {
    HalfCircle(svg, k * pixelsPerStep,
               k == kUtilisationCircles ? "stroke=\"#9a9a9a\"" : "stroke=\"#c8c8c8\" stroke-dasharray=\"4 3\"");
    AppendSvgText(svg, G::kOriginX + k * pixelsPerStep, G::kOriginY + 16, "middle", TwoDecimals(k * step));
    AppendSvgText(svg, G::kOriginX - k * pixelsPerStep, G::kOriginY + 16, "middle", TwoDecimals(-k * step));
    AppendSvgText(svg, G::kOriginX + 4, G::kOriginY - k * pixelsPerStep - 3, "start", TwoDecimals(k * step));
  }
  svg += "<g stroke=\"#000000\">\n";
  svg += "<line x1=\"" + std::to_string(G::kOriginX - G::kEdgeRadius) + "\" y1=\"" + std::to_string(G::kOriginY) +
         "\" x2=\"" + std::to_string(G::kOriginX + G::kEdgeRadius) + "\" y2=\"" + std::to_string(G::kOriginY) +
         "\"/>\n";
  svg += "<line x1=\"" + std::to_string(G::kOriginX) + "\" y1=\"" + std::to_string(G::kOriginY) + "\" x2=\"" +
         std::to_string(G::kOriginX) + "\" y2=\"" + std::to_string(G::kOriginY - G::kEdgeRadius) + "\"/>\n";
  svg += "</g>\n";
  // The circle of utilisation 1 moves with the range: its radius is 270 / 1.25 = 216 pixels at the
  // smallest range and 270 / 20 = 13.5 at the largest.
  const double unitRadius = G::kEdgeRadius / range;
  HalfCircle(svg, unitRadius, "stroke=\"#000000\" stroke-width=\"2\"");
  // 0.7071 is about the cosine of 45 degrees, so the label ends just outside the circle at its
  // upper left.
  AppendSvgText(svg, G::kOriginX - unitRadius * 0.7071 - 4, G::kOriginY - unitRadius * 0.7071 - 4, "end", "RF = 1");
  AppendSvgText(svg, G::kOriginX, G::kOriginY - G::kEdgeRadius - 30, "middle",
       "up: utilisation × √3 × |Shear Stress| / Von Mises Stress");
  AppendSvgText(svg, G::kOriginX, G::kOriginY + 36, "middle",
       "← compression   across: utilisation × Axial Stress / Von Mises Stress   tension →");
}

void Legend(std::string& svg, const InteractionPoints& plot) {
  // A double for the text positions; the circles cast it back to int, as std::to_string of a
  // double would print six decimals.
  const double y = G::kOriginY + 66;
  svg += std::string("<circle cx=\"40\" cy=\"") + std::to_string(static_cast<int>(y) - 4) + "\" r=\"3\" fill=\"" +
         kOkColour + "\"/>\n";
  AppendSvgText(svg, 48, y, "start", "OK (RF ≥ 1)");
  svg += std::string("<circle cx=\"160\" cy=\"") + std::to_string(static_cast<int>(y) - 4) + "\" r=\"3\" fill=\"" +
         kFailColour + "\"/>\n";
  AppendSvgText(svg, 168, y, "start", "FAIL (RF < 1)");
  svg += std::string("<circle cx=\"290\" cy=\"") + std::to_string(static_cast<int>(y) - 4) +
         "\" r=\"4.5\" fill=\"none\" stroke-width=\"1.5\" stroke=\"" + kFailColour + "\"/>\n";
  AppendSvgText(svg, 300, y, "start", "beyond " + TwoDecimals(plot.Range()) + ", drawn on the edge");
  // With points only there are no shaded cells to explain, so the legend ends with its first row.
  if (!plot.Dense()) return;
  const double shadesY = y + 24;
  AppendSvgText(svg, 40, shadesY, "start", "Cases per cell:");
  for (std::size_t shade = 0; shade < kDensityShades.size(); ++shade) {
    AppendDensitySwatch(svg, 140.0 + 80.0 * static_cast<double>(shade), shadesY, shade);
  }
}

}  // namespace

void AppendInteractionPlot(std::string& html, const InteractionPoints& plot) {
  const double range = plot.Range();
  std::string svg;
  AppendPlotFrame(svg, G::kWidth, G::kHeight, "Interaction plot");
  // The scale goes over the densities, so that the circle of RF 1 shows
  // through them, and under the points.
  if (plot.Dense()) {
    // The cast keeps the fraction: 270 / 40 is 6.75 pixels a cell, where integer division would
    // give 6 and end the grid at 240 pixels, short of the edge.
    const double cell = static_cast<double>(G::kEdgeRadius) / InteractionPoints::kGridRows;
    AppendDensities(svg, plot, {G::kOriginX, G::kOriginY, cell});
  }
  Scale(svg, range);
  AppendPlotPoints(svg, plot, G::kOriginX, G::kOriginY, G::kEdgeRadius);
  Legend(svg, plot);
  svg += "</svg>\n";
  html += svg;
}

}  // namespace karnwell::loadset
