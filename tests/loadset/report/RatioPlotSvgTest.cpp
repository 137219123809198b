// The plot of tension and shear ratios as its reader reads it, for each
// range the plot can reach: the ticks where their ratios lie, the curves of
// Eqs. 20 and 22 from (1, 0) to (0, 1), each case at its ratios in the shape
// of its shear plane and the colour of its verdict, a case beyond the range
// on the edge, and for many cases the shaded cells with the FAIL cases of
// lowest margin on top.
#include "loadset/report/RatioPlotSvg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ReportElements.h"

namespace karnwell::loadset::test {
namespace {

using karnwell::test::ReportElement;
using karnwell::test::ReportElements;

constexpr double kOriginX = 60;
constexpr double kOriginY = 380;
constexpr double kEdge = 320;

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("-.0123456789") == std::string::npos;
}

std::vector<ReportElement> Drawn(const InteractionPoints& plot) {
  std::string svg;
  AppendRatioPlot(svg, plot);
  return ReportElements(svg);
}

// The points of a path "Mx y Lx y x y ...".
std::vector<std::pair<double, double>> PathPoints(const ReportElement& path) {
  std::string d = path.Attribute("d");
  std::replace(d.begin(), d.end(), 'M', ' ');
  std::replace(d.begin(), d.end(), 'L', ' ');
  std::istringstream numbers(d);
  std::vector<std::pair<double, double>> points;
  for (double x = 0, y = 0; numbers >> x >> y;) points.emplace_back(x, y);
  return points;
}

const struct RangeCase {
  double range;
  std::vector<std::string> ticks;  // across and up, outwards
} kRanges[] = {
    {1.25, {"0.25", "0.50", "0.75", "1.00", "1.25"}}, {2.5, {"0.50", "1.00", "1.50", "2.00", "2.50"}},
    {5.0, {"1.00", "2.00", "3.00", "4.00", "5.00"}},  {10.0, {"2.00", "4.00", "6.00", "8.00", "10.00"}},
    {20.0, {"4.00", "8.00", "12.00", "16.00", "20.00"}},
};

TEST(RatioPlotSvg, TicksAndCurvesShowWhereEachRatioLies) {
  for (const RangeCase& c : kRanges) {
    SCOPED_TRACE(c.range);
    InteractionPoints plot;
    plot.Add(PointOfRatios(0.9 * c.range, 0.2, 0.5, false, PlotMark::Circle));
    ASSERT_EQ(plot.Range(), c.range);
    const std::vector<ReportElement> elements = Drawn(plot);
    const double scale = kEdge / c.range;

    // Across, centred under their places on the axis; up, right-aligned
    // just left of the axis, level with their places.
    std::vector<std::string> across, up;
    for (const ReportElement& text : Named(elements, "text")) {
      if (!IsNumber(text.text) || text.text == "0") continue;
      const double value = std::stod(text.text);
      if (text.Attribute("text-anchor") == "middle") {
        across.push_back(text.text);
        EXPECT_NEAR(text.Number("x"), kOriginX + value * scale, 0.051) << text.text;
        EXPECT_EQ(text.Number("y"), kOriginY + 16) << text.text;
      } else {
        up.push_back(text.text);
        EXPECT_EQ(text.Attribute("text-anchor"), "end") << text.text;
        EXPECT_LT(text.Number("x"), kOriginX);
        EXPECT_GE(text.Number("x"), kOriginX - 8);
        EXPECT_NEAR(text.Number("y") - 4, kOriginY - value * scale, 0.051) << text.text;
      }
    }
    EXPECT_EQ(across, c.ticks);
    EXPECT_EQ(up, c.ticks);

    // The two curves, the body's solid and the threads' dashed, each from
    // the pixel of tension alone at 1 to that of shear alone at 1, every
    // point within the quarter between them and the origin's axes.
    for (const auto& [cls, dashed] : {std::pair{"body", false}, std::pair{"threads", true}}) {
      const std::vector<ReportElement> curves = Named(elements, "path", cls);
      ASSERT_EQ(curves.size(), 1U) << cls;
      EXPECT_TRUE(curves[0].HasClass("curve")) << cls;
      EXPECT_EQ(curves[0].Attribute("stroke-dasharray").empty(), !dashed) << cls;
      const std::vector<std::pair<double, double>> points = PathPoints(curves[0]);
      ASSERT_GE(points.size(), 2U) << cls;
      EXPECT_NEAR(points.front().first, kOriginX + scale, 0.051) << cls;
      EXPECT_EQ(points.front().second, kOriginY) << cls;
      EXPECT_EQ(points.back().first, kOriginX) << cls;
      EXPECT_NEAR(points.back().second, kOriginY - scale, 0.051) << cls;
      // Each point read back to its ratios meets its own criterion, to
      // what a tenth of a pixel allows (no term grows faster than 2.5
      // times its ratio).
      const double tolerance = 2 * 2.5 * 0.05 / scale;
      for (const auto& [x, y] : points) {
        EXPECT_GE(x, kOriginX) << cls;
        EXPECT_LE(x, kOriginX + scale + 0.05) << cls;
        EXPECT_LE(y, kOriginY) << cls;
        EXPECT_GE(y, kOriginY - scale - 0.05) << cls;
        const double rt = std::max(0.0, (x - kOriginX) / scale);
        const double rs = std::max(0.0, (kOriginY - y) / scale);
        const double criterion = dashed ? std::pow(rs, 1.2) + rt * rt : std::pow(rs, 2.5) + std::pow(rt, 1.5);
        EXPECT_NEAR(criterion, 1.0, tolerance) << cls << " at " << x << ", " << y;
      }
    }
    // The legend names both criteria.
    std::size_t equations = 0;
    for (const ReportElement& text : Named(elements, "text")) {
      equations += text.text == "Rs^2.5 + Rt^1.5 = 1" || text.text == "Rs^1.2 + Rt^2 = 1" ? 1 : 0;
    }
    EXPECT_EQ(equations, 2U);
  }
}

// A mark's centre: of a circle, or of a square drawn as a rect.
std::pair<double, double> CentreOf(const ReportElement& mark) {
  if (mark.name == "circle") return {mark.Number("cx"), mark.Number("cy")};
  return {mark.Number("x") + mark.Number("width") / 2, mark.Number("y") + mark.Number("height") / 2};
}

TEST(RatioPlotSvg, EachCaseStandsAtItsRatiosInTheShapeOfItsPlaneAndTheColourOfItsVerdict) {
  const struct {
    double tension, shear, margin;
    PlotMark mark;
    const char* group;  // ok, fail or beyond
    const char* shape;  // circle or rect
    double x, y;        // pixels
  } kCases[] = {
      // The range is 2.5 (128 pixels to 1): the highest ratio is 2.
      {0.5, 0.25, 0.8, PlotMark::Circle, "ok", "circle", kOriginX + 64, kOriginY - 32},
      {0.0, 0.75, 0.1, PlotMark::Square, "ok", "rect", kOriginX, kOriginY - 96},
      {2.0, 0.0, -0.5, PlotMark::Circle, "fail", "circle", kOriginX + 256, kOriginY},
      {0.625, 1.125, -0.2, PlotMark::Square, "fail", "rect", kOriginX + 80, kOriginY - 144},
      // Beyond 20, on the edge in its direction.
      {40.0, 10.0, -0.9, PlotMark::Circle, "beyond", "circle", kOriginX + kEdge, kOriginY - kEdge / 4},
      {5.0, 50.0, -0.9, PlotMark::Square, "beyond", "rect", kOriginX + kEdge / 10, kOriginY - kEdge},
  };
  InteractionPoints plot;
  InteractionPoints within;
  for (const auto& c : kCases) {
    const PlotPoint point = PointOfRatios(c.tension, c.shear, c.margin, c.margin < 0.0, c.mark);
    plot.Add(point);
    if (std::string(c.group) != "beyond") within.Add(point);
  }
  // The cases beyond 20 make the plot reach its largest range.
  ASSERT_EQ(plot.Range(), 20.0);
  ASSERT_EQ(within.Range(), 2.5);

  for (const InteractionPoints* drawn : {&within, &plot}) {
    const bool all = drawn == &plot;
    SCOPED_TRACE(all ? "with the cases beyond" : "within");
    const double scale = all ? 16.0 / 128.0 : 1.0;  // pixels against those of range 2.5
    std::vector<ReportElement> marks;
    const std::vector<ReportElement> elements = Drawn(*drawn);
    for (const ReportElement& element : elements) {
      if (element.group == "ok" || element.group == "fail" || element.group == "beyond") marks.push_back(element);
    }
    std::size_t found = 0;
    for (const auto& c : kCases) {
      const bool beyond = std::string(c.group) == "beyond";
      if (beyond && !all) continue;
      const double x = beyond ? c.x : kOriginX + (c.x - kOriginX) * scale;
      const double y = beyond ? c.y : kOriginY - (kOriginY - c.y) * scale;
      for (const ReportElement& mark : marks) {
        const auto [cx, cy] = CentreOf(mark);
        if (std::abs(cx - x) > 0.051 || std::abs(cy - y) > 0.051) continue;
        ++found;
        EXPECT_EQ(mark.group, c.group) << c.tension << ", " << c.shear;
        EXPECT_EQ(mark.name, c.shape) << c.tension << ", " << c.shear;
      }
    }
    EXPECT_EQ(found, all ? std::size(kCases) : std::size(kCases) - 2);
    EXPECT_EQ(marks.size(), found);
    // OK in blue, FAIL in red, beyond as rings in the colour of their verdict.
    for (const ReportElement& group : Named(elements, "g")) {
      if (group.HasClass("ok")) EXPECT_EQ(group.Attribute("fill"), "#1f5fbf");
      if (group.HasClass("fail")) EXPECT_EQ(group.Attribute("fill"), "#ff0000");
      if (group.HasClass("beyond")) {
        EXPECT_EQ(group.Attribute("fill"), "none");
        EXPECT_EQ(group.Attribute("stroke"), "#ff0000");
      }
    }
  }
}

TEST(RatioPlotSvg, ADenseSetShadesTheCellsOfItsCasesAndDrawsTheFailCasesOfLowestMarginOnTop) {
  InteractionPoints plot;
  // OK cases over the quarter below 1, then FAIL cases whose margin falls
  // as their tension ratio grows, more than are drawn.
  for (int i = 0; i < 6000; ++i) {
    plot.Add(PointOfRatios(0.001 * (i % 1000), 0.005 * (i % 200), 0.5, false, PlotMark::Circle));
  }
  const int failures = static_cast<int>(InteractionPoints::kFailPointCap) + 100;
  for (int i = 1; i <= failures; ++i) {
    plot.Add(PointOfRatios(1.0 + 0.0001 * i, 0.1, -0.0001 * i, true, i % 2 == 0 ? PlotMark::Square : PlotMark::Circle));
  }
  ASSERT_TRUE(plot.Dense());
  ASSERT_EQ(plot.Range(), 1.25);
  const std::vector<ReportElement> elements = Drawn(plot);

  // Each shaded cell within the quarter of the plot.
  std::size_t cells = 0;
  for (const ReportElement& group : Named(elements, "g", "density")) {
    for (const ReportElement& rect : Named(Inside(elements, group), "rect")) {
      ++cells;
      EXPECT_GE(rect.Number("x"), kOriginX);
      EXPECT_LE(rect.Number("x") + rect.Number("width"), kOriginX + kEdge + 0.05);
      EXPECT_GE(rect.Number("y"), kOriginY - kEdge - 0.05);
      EXPECT_LE(rect.Number("y") + rect.Number("height"), kOriginY + 0.05);
    }
  }
  EXPECT_GT(cells, 0U);
  EXPECT_TRUE(Named(elements, "g", "ok").empty());

  // The FAIL cases drawn: those of lowest margin, the last in the file, of
  // tension ratios from 1.0101 up, circles and squares as their planes.
  std::size_t drawn = 0, squares = 0;
  for (const ReportElement& mark : elements) {
    if (mark.group != "fail") continue;
    ++drawn;
    squares += mark.name == "rect" ? 1 : 0;
    EXPECT_GE(CentreOf(mark).first, kOriginX + (1.0 + 0.0001 * (failures - 2000 + 1)) * 256 - 0.051);
  }
  EXPECT_EQ(drawn, InteractionPoints::kFailPointCap);
  EXPECT_EQ(squares, InteractionPoints::kFailPointCap / 2);
}

}  // namespace
}  // namespace karnwell::loadset::test
