/*
 * Draws the interaction-ratio plot as one SVG picture and appends it to the page. AppendRatioPlot
 * sets the painting order: frame, densities if the plot is dense, grid, curves, points, legend.
 * Grid, curves and points all map ratios to pixels by kEdge over the same range, from the origin
 * pixel in RatioPlotGeometry, so a point's side of a curve can be read off the picture. A change
 * to that mapping must be made in all of them.
 */
#include "loadset/report/RatioPlotSvg.h"

#include <tuple>
#include <vector>

#include "loadset/report/InteractionCurves.h"
#include "loadset/report/PlotSvg.h"
#include "loadset/report/ReportColours.h"
#include "loadset/report/SvgNumber.h"

namespace karnwell::loadset {
namespace {

using G = RatioPlotGeometry;

// Grid lines: the edge and four within it.
constexpr int kGridSteps = 5;
// The legend's column: its marks centred on kMarkX, its words from kWordsX.
constexpr double kMarkX = 418;
constexpr double kWordsX = 430;
// A grey that stands for neither verdict: in the legend the shape tells the shear plane and the
// colour tells OK from FAIL.
constexpr const char* kShapeColour = "#595959";
constexpr const char* kBodyCurve = "stroke=\"#000000\" stroke-width=\"2\"";
// Both curves are black, so the dashes are what tells the threads' curve from the body's.
constexpr const char* kThreadsCurve = "stroke=\"#000000\" stroke-width=\"2\" stroke-dasharray=\"7 4\"";

void Line(std::string& svg, double x1, double y1, double x2, double y2, const char* style) {
  svg += "<line";
  AppendSvgAttribute(svg, "x1", x1);
  AppendSvgAttribute(svg, "y1", y1);
  AppendSvgAttribute(svg, "x2", x2);
  AppendSvgAttribute(svg, "y2", y2);
  svg += ' ';
  svg += style;
  svg += "/>\n";
}

// Draws five equal steps on each axis, labelled in ratios. With a range of 2 the step is 0.4, the
// lines stand 64 pixels apart and the labels run from 0.40 to 2.00. range must be above 0, as
// Curve divides by it.
void Grid(std::string& svg, double range) {
  const double step = range / kGridSteps;
  const double pixelsPerStep = static_cast<double>(G::kEdge) / kGridSteps;
  for (int k = 1; k <= kGridSteps; ++k) {
    // The last step is the plot's edge, so it gets a solid, darker line.
    const char* style = k == kGridSteps ? "stroke=\"#9a9a9a\"" : "stroke=\"#c8c8c8\" stroke-dasharray=\"4 3\"";
    const double at = k * pixelsPerStep;
    Line(svg, G::kOriginX + at, G::kOriginY, G::kOriginX + at, G::kOriginY - G::kEdge, style);
    Line(svg, G::kOriginX, G::kOriginY - at, G::kOriginX + G::kEdge, G::kOriginY - at, style);
    AppendSvgText(svg, G::kOriginX + at, G::kOriginY + 16, "middle", TwoDecimals(k * step));
    // The 4 pixels down bring the middle of the digits level with the grid line.
    AppendSvgText(svg, G::kOriginX - 6, G::kOriginY - at + 4, "end", TwoDecimals(k * step));
  }
  // The loop starts at 1, so the origin gets its one "0" here, shared by both axes.
  AppendSvgText(svg, G::kOriginX - 6, G::kOriginY + 16, "end", "0");
  // The axes come after the grid lines, so that black covers the grey ends that meet them.
  Line(svg, G::kOriginX, G::kOriginY, G::kOriginX + G::kEdge, G::kOriginY, "stroke=\"#000000\"");
  Line(svg, G::kOriginX, G::kOriginY, G::kOriginX, G::kOriginY - G::kEdge, "stroke=\"#000000\"");
  AppendSvgText(svg, 12, G::kOriginY - G::kEdge - 22, "start",
                "up: Rs = FF × FSu × PsL / Psu-allow (shear at ultimate)");
  AppendSvgText(svg, G::kOriginX + G::kEdge / 2.0, G::kOriginY + 36, "middle",
                "across: Rt = FF × FSu × PtL / Ptu-allow (tension)");
}

// Joins the curve's points with straight pieces: the first point gets "M" to move there, the
// others "L" to draw a line. With a range of 2 the scale is 160 pixels for a ratio of 1, so a
// tension ratio of 1 lands at x = 60 + 160 = 220.
void Curve(std::string& svg, ShearPlane plane, double range) {
  const double scale = G::kEdge / range;
  svg += std::string("<path class=\"curve ") + (plane == ShearPlane::Body ? "body" : "threads") + "\" d=\"";
  bool first = true;
  for (const RatioPoint& point : InteractionCurve(plane)) {
    svg += first ? "M" : " L";
    first = false;
    AppendTenths(svg, G::kOriginX + point.tension * scale);
    svg += ' ';
    AppendTenths(svg, G::kOriginY - point.shear * scale);
  }
  svg += "\" fill=\"none\" ";
  svg += plane == ShearPlane::Body ? kBodyCurve : kThreadsCurve;
  svg += "/>\n";
}

// A legend mark of the given look, level with the words of the row whose
// baseline is y (the middle of 12-pixel small letters lies 4 pixels above).
void LegendMark(std::string& svg, PlotMark mark, double y, double radius, const std::string& look) {
  AppendMark(svg, mark, kMarkX, y - 4, radius, look);
}

// The rows stand at fixed baselines. A legend mark has no group around it to give its colour, so
// each passes its whole look.
void Legend(std::string& svg, const InteractionPoints& plot) {
  LegendMark(svg, PlotMark::Circle, 72, kPointRadius, std::string("fill=\"") + kOkColour + "\"");
  AppendSvgText(svg, kWordsX, 72, "start", "OK: every margin at least 0");
  LegendMark(svg, PlotMark::Circle, 92, kPointRadius, std::string("fill=\"") + kFailColour + "\"");
  AppendSvgText(svg, kWordsX, 92, "start", "FAIL: some margin below 0");
  LegendMark(svg, PlotMark::Circle, 116, kPointRadius, std::string("fill=\"") + kShapeColour + "\"");
  AppendSvgText(svg, kWordsX, 116, "start", "the body in the shear plane");
  LegendMark(svg, PlotMark::Square, 136, kPointRadius, std::string("fill=\"") + kShapeColour + "\"");
  AppendSvgText(svg, kWordsX, 136, "start", "the threads in the shear plane");
  // A ring with the radius and stroke width that AppendPlotPoints uses on the edge, so that the
  // legend shows the mark as it is drawn.
  LegendMark(svg, PlotMark::Circle, 156, kEdgePointRadius,
             std::string("fill=\"none\" stroke-width=\"1.5\" stroke=\"") + kFailColour + "\"");
  AppendSvgText(svg, kWordsX, 156, "start", "beyond " + TwoDecimals(plot.Range()) + ", drawn on the edge");
  // Each curve takes two lines of words, its name at y and its equation 16 pixels lower, so the
  // rows are 40 pixels apart.
  for (const auto& [y, style, name, equation] :
       {std::tuple{180.0, kBodyCurve, "Eq. 20, body:", "Rs^2.5 + Rt^1.5 = 1"},
        std::tuple{220.0, kThreadsCurve, "Eq. 22, threads:", "Rs^1.2 + Rt^2 = 1"}}) {
    // The sample is 16 pixels long, from 410 to 426, and ends before the words at 430.
    Line(svg, kMarkX - 8, y - 4, kMarkX + 8, y - 4, style);
    AppendSvgText(svg, kWordsX, y, "start", name);
    AppendSvgText(svg, kWordsX, y + 16, "start", equation);
  }
  // Without densities there are no shades to explain, so the legend ends here.
  if (!plot.Dense()) return;
  AppendSvgText(svg, kMarkX - 6, 264, "start", "Cases per cell:");
  for (std::size_t shade = 0; shade < kDensityShades.size(); ++shade) {
    // Starting 6 pixels left of kMarkX centres the 12-pixel swatch under the marks. The six
    // baselines run from 282 to 372, inside the picture's height of 440.
    AppendDensitySwatch(svg, kMarkX - 6, 282.0 + 18.0 * static_cast<double>(shade), shade);
  }
}

}  // namespace

void AppendRatioPlot(std::string& html, const InteractionPoints& plot) {
  const double range = plot.Range();
  std::string svg;
  AppendPlotFrame(svg, G::kWidth, G::kHeight, "Interaction plot of tension and shear ratios");
  // The grid and the curves go over the densities, so that they show
  // through them, and under the points.
  if (plot.Dense()) {
    // kGridRows cells reach from the origin to the edge, so the cells keep to the scale of the
    // grid lines and curves.
    const double cell = static_cast<double>(G::kEdge) / InteractionPoints::kGridRows;
    AppendDensities(svg, plot, {G::kOriginX, G::kOriginY, cell});
  }
  Grid(svg, range);
  Curve(svg, ShearPlane::Body, range);
  Curve(svg, ShearPlane::Threads, range);
  AppendPlotPoints(svg, plot, G::kOriginX, G::kOriginY, G::kEdge);
  Legend(svg, plot);
  svg += "</svg>\n";
  html += svg;
}

}  // namespace karnwell::loadset
