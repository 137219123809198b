// The interaction plot as its reader reads it, for each range the plot can
// reach: the axes, the tick labels where their utilisations lie, the
// circles of equal utilisation with the circle of RF 1 among them, the
// legend's rows one under another below the axis caption, and for many
// cases the shaded cells, each in the shade the legend gives its count.
#include "loadset/report/InteractionPlotSvg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ReportElements.h"

namespace karnwell::loadset::test {
namespace {

using karnwell::test::ReportElement;
using karnwell::test::ReportElements;

constexpr double kOriginX = 330;
constexpr double kOriginY = 330;
constexpr double kEdge = 270;  // pixels from the origin to the edge
// Baselines of two rows of 12-pixel text at least this far apart keep the
// rows apart (a sans-serif font's ascent and descent add up to about 14
// pixels at that size).
constexpr double kLine = 14;

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("-.0123456789") == std::string::npos;
}

std::vector<ReportElement> Plot(double range, bool dense) {
  InteractionPoints plot;
  // A case at 0.9 of the range sets it; one with no reserve left lies on
  // the edge; many cases near the origin make the plot dense.
  plot.Add(PointOfCase(100.0, 20.0, 1.0 / (0.9 * range), 0.9 * range > 1.0));
  plot.Add(PointOfCase(0.0, 50.0, 0.0, true));
  const std::size_t more = dense ? InteractionPoints::kAllPointsLimit : 10;
  for (std::size_t i = 0; i < more; ++i) plot.Add(PointOfCase(-30.0, static_cast<double>(i % 40), 8.0, false));
  EXPECT_EQ(plot.Range(), range);
  EXPECT_EQ(plot.Dense(), dense);
  std::string svg;
  AppendInteractionPlot(svg, plot);
  return ReportElements(svg);
}

// A half circle about the origin as the report draws it: its radius, or -1
// for any other path.
double HalfCircleRadius(const ReportElement& path) {
  double startX = 0, startY = 0, rx = 0, ry = 0, endX = 0, endY = 0;
  int rotation = 0, large = 0, sweep = 0;
  if (std::sscanf(path.Attribute("d").c_str(), "M%lf %lf A%lf %lf %d %d %d %lf %lf", &startX, &startY, &rx, &ry,
                  &rotation, &large, &sweep, &endX, &endY) != 9) {
    return -1;
  }
  // From the left through the top to the right, centred on the origin.
  EXPECT_EQ(rx, ry);
  EXPECT_NEAR(startX, kOriginX - rx, 0.11);
  EXPECT_NEAR(endX, kOriginX + rx, 0.11);
  EXPECT_EQ(startY, kOriginY);
  EXPECT_EQ(endY, kOriginY);
  EXPECT_EQ(sweep, 1);
  return rx;
}

const struct RangeCase {
  double range;
  std::vector<std::string> ticks;  // each way from the origin, outwards
  double unitRadius;               // pixels from the origin to RF 1
} kRanges[] = {
    {1.25, {"0.25", "0.50", "0.75", "1.00", "1.25"}, 216.0},
    {2.5, {"0.50", "1.00", "1.50", "2.00", "2.50"}, 108.0},
    {5.0, {"1.00", "2.00", "3.00", "4.00", "5.00"}, 54.0},
    {10.0, {"2.00", "4.00", "6.00", "8.00", "10.00"}, 27.0},
    {20.0, {"4.00", "8.00", "12.00", "16.00", "20.00"}, 13.5},
};

TEST(InteractionPlotSvg, TicksAxesAndCirclesShowWhereEachUtilisationLies) {
  for (const RangeCase& c : kRanges) {
    SCOPED_TRACE(c.range);
    const std::vector<ReportElement> elements = Plot(c.range, false);
    const double scale = kEdge / c.range;

    // Across: the ticks from -range to range, each centred under the place
    // on the axis where its utilisation lies, just below the axis.
    std::vector<ReportElement> across;
    std::vector<ReportElement> up;
    for (const ReportElement& text : Named(elements, "text")) {
      if (!IsNumber(text.text)) continue;
      (text.Attribute("text-anchor") == "middle" ? across : up).push_back(text);
    }
    std::sort(across.begin(), across.end(),
              [](const ReportElement& a, const ReportElement& b) { return a.Number("x") < b.Number("x"); });
    std::vector<std::string> expected;
    for (auto tick = c.ticks.rbegin(); tick != c.ticks.rend(); ++tick) expected.push_back("-" + *tick);
    expected.insert(expected.end(), c.ticks.begin(), c.ticks.end());
    std::vector<std::string> texts;
    for (const ReportElement& label : across) {
      texts.push_back(label.text);
      EXPECT_NEAR(label.Number("x"), kOriginX + std::stod(label.text) * scale, 0.11) << label.text;
      EXPECT_GT(label.Number("y"), kOriginY + 10) << label.text;
      EXPECT_LE(label.Number("y"), kOriginY + 20) << label.text;
    }
    EXPECT_EQ(texts, expected);

    // Up: the positive ticks, left-aligned just right of the vertical axis,
    // each just above where its circle crosses it.
    std::sort(up.begin(), up.end(),
              [](const ReportElement& a, const ReportElement& b) { return a.Number("y") > b.Number("y"); });
    texts.clear();
    for (const ReportElement& label : up) {
      texts.push_back(label.text);
      EXPECT_EQ(label.Attribute("text-anchor"), "start");
      EXPECT_GT(label.Number("x"), kOriginX);
      EXPECT_LE(label.Number("x"), kOriginX + 6);
      const double crossing = kOriginY - std::stod(label.text) * scale;
      EXPECT_GE(crossing - label.Number("y"), 0.0) << label.text;
      EXPECT_LE(crossing - label.Number("y"), 6.0) << label.text;
    }
    EXPECT_EQ(texts, c.ticks);

    // The axes run from the outermost ticks: across through the origin,
    // up from the origin to the edge.
    const std::vector<ReportElement> lines = Named(elements, "line");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].Number("y1"), kOriginY);
    EXPECT_EQ(lines[0].Number("y2"), kOriginY);
    EXPECT_NEAR(lines[0].Number("x1"), across.front().Number("x"), 0.11);
    EXPECT_NEAR(lines[0].Number("x2"), across.back().Number("x"), 0.11);
    EXPECT_EQ(lines[1].Number("x1"), kOriginX);
    EXPECT_EQ(lines[1].Number("x2"), kOriginX);
    EXPECT_EQ(lines[1].Number("y1"), kOriginY);
    EXPECT_EQ(lines[1].Number("y2"), kOriginY - kEdge);

    // A half circle through each tick, and the circle of RF 1, drawn bold,
    // through the place where the axes read 1.
    std::vector<double> tickRadii;
    double unitRadius = -1;
    for (const ReportElement& path : Named(elements, "path")) {
      const double radius = HalfCircleRadius(path);
      if (radius < 0) continue;
      if (path.Attribute("stroke-width") == "2") {
        unitRadius = radius;
      } else {
        tickRadii.push_back(radius);
      }
    }
    ASSERT_EQ(tickRadii.size(), c.ticks.size());
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      EXPECT_NEAR(tickRadii[i], std::stod(c.ticks[i]) * scale, 0.11) << c.ticks[i];
    }
    EXPECT_NEAR(unitRadius, c.unitRadius, 0.051);

    // "RF = 1" stands up and left of that circle, ending just outside it.
    std::size_t named = 0;
    for (const ReportElement& text : Named(elements, "text")) {
      if (text.text != "RF = 1") continue;
      ++named;
      EXPECT_EQ(text.Attribute("text-anchor"), "end");
      const double dx = kOriginX - text.Number("x");
      const double dy = kOriginY - text.Number("y");
      EXPECT_GT(dx, 0);
      EXPECT_GT(dy, 0);
      EXPECT_GT(std::hypot(dx, dy), c.unitRadius);
      EXPECT_LT(std::hypot(dx, dy), c.unitRadius + 12);
    }
    EXPECT_EQ(named, 1U);
  }
}

// The legend: what follows the axis caption ("across: ...").
struct Legend {
  double captionY = 0;
  std::vector<ReportElement> texts;
  std::vector<ReportElement> symbols;  // circles and swatches outside any group
};

Legend LegendOf(const std::vector<ReportElement>& elements) {
  Legend legend;
  bool after = false;
  for (const ReportElement& element : elements) {
    if (element.name == "text" && element.text.find("across:") != std::string::npos) {
      legend.captionY = element.Number("y");
      after = true;
      continue;
    }
    if (!after || !element.group.empty()) continue;
    if (element.name == "text") legend.texts.push_back(element);
    if (element.name == "circle" || element.name == "rect") legend.symbols.push_back(element);
  }
  return legend;
}

// A symbol's extent across and the baseline of the text it stands beside
// (a symbol is centred on the middle of the text's small letters, 4 pixels
// above the baseline for 12-pixel text).
struct Extent {
  double left, right, baseline;
};

Extent ExtentOf(const ReportElement& symbol) {
  if (symbol.name == "circle") {
    const double r = symbol.Number("r");
    return {symbol.Number("cx") - r, symbol.Number("cx") + r, symbol.Number("cy") + 4};
  }
  return {symbol.Number("x"), symbol.Number("x") + symbol.Number("width"),
          symbol.Number("y") + symbol.Number("height") / 2 + 4};
}

TEST(InteractionPlotSvg, TheLegendsRowsStandOneUnderAnotherBelowTheCaptionAndInTheFrame) {
  for (const RangeCase& c : kRanges) {
    for (const bool dense : {false, true}) {
      SCOPED_TRACE(std::to_string(c.range) + (dense ? ", dense" : ""));
      const Legend legend = LegendOf(Plot(c.range, dense));
      ASSERT_GT(legend.captionY, kOriginY);

      // The rows by baseline, top down; each text in one of them.
      std::vector<double> rows;
      for (const ReportElement& text : legend.texts) {
        if (std::find(rows.begin(), rows.end(), text.Number("y")) == rows.end()) rows.push_back(text.Number("y"));
      }
      std::sort(rows.begin(), rows.end());
      ASSERT_EQ(rows.size(), dense ? 2U : 1U);
      EXPECT_GE(rows.front() - legend.captionY, kLine);
      for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i] - rows[i - 1], kLine);
      // The last row's descenders inside the frame.
      EXPECT_LE(rows.back() + 4, InteractionPlotGeometry::kHeight - 1);

      // Along each row, symbol and words by turns, each symbol left of its
      // words and level with them, the words starting right after it.
      for (const double row : rows) {
        std::vector<std::pair<double, const ReportElement*>> items;
        for (const ReportElement& text : legend.texts) {
          if (text.Number("y") == row) items.emplace_back(text.Number("x"), &text);
        }
        for (const ReportElement& symbol : legend.symbols) {
          if (std::abs(ExtentOf(symbol).baseline - row) <= 1.0) items.emplace_back(ExtentOf(symbol).left, &symbol);
        }
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // A dense plot's row of shades opens with its heading.
        std::size_t first = 0;
        if (row == rows.back() && dense) {
          ASSERT_FALSE(items.empty());
          EXPECT_EQ(items[0].second->text, "Cases per cell:");
          first = 1;
        }
        ASSERT_EQ((items.size() - first) % 2, 0U) << "row at " << row;
        ASSERT_GE(items.size() - first, dense && row == rows.back() ? 12U : 6U) << "row at " << row;
        for (std::size_t i = first; i < items.size(); i += 2) {
          const ReportElement& symbol = *items[i].second;
          const ReportElement& words = *items[i + 1].second;
          ASSERT_NE(symbol.name, "text") << "row at " << row << ", item " << i;
          ASSERT_EQ(words.name, "text") << "row at " << row << ", item " << i;
          EXPECT_EQ(words.Attribute("text-anchor"), "start");
          const double gap = words.Number("x") - ExtentOf(symbol).right;
          EXPECT_GE(gap, 2.0) << words.text;
          EXPECT_LE(gap, 8.0) << words.text;
        }
      }

      // The ring of the cases beyond the range names the range.
      std::size_t beyond = 0;
      for (const ReportElement& text : legend.texts) {
        if (text.text.starts_with("beyond " + c.ticks.back() + ",")) ++beyond;
      }
      EXPECT_EQ(beyond, 1U);
    }
  }
}

// The cells of a dense plot that hold cases, and how many: every shade,
// cells of other shades side by side (each decade's first and last count),
// runs from the first column and to the last, the lowest row and the
// highest, lone cells and empty ones between.
const struct {
  int row, column;
  std::uint64_t cases;
} kOccupiedCells[] = {
    {0, 0, 1},      {0, 1, 1},     {0, 2, 1},      {0, 3, 1},      {0, 76, 2},      {0, 77, 2},
    {0, 78, 2},     {0, 79, 2},    {5, 30, 1},     {5, 31, 9},     {5, 32, 10},     {5, 33, 99},
    {5, 34, 100},   {5, 35, 999},  {5, 36, 1000},  {5, 37, 9999},  {5, 38, 10000},  {5, 39, 100000},
    {5, 40, 5},     {5, 42, 10},   {20, 20, 1},    {39, 38, 1},    {39, 39, 1},     {39, 40, 10},
    {39, 41, 1},
};

TEST(InteractionPlotSvg, TheShadedCellsAreTheOccupiedOnesEachInTheShadeOfItsCount) {
  constexpr int kRows = InteractionPoints::kGridRows;
  InteractionPoints plot;
  const double cellUnits = InteractionPoints::kSmallestRange / kRows;
  for (const auto& cell : kOccupiedCells) {
    // In the middle of the cell, and so within the smallest range.
    const double across = (cell.column - kRows + 0.5) * cellUnits;
    const double up = (cell.row + 0.5) * cellUnits;
    for (std::uint64_t i = 0; i < cell.cases; ++i) plot.Add({across, up, std::hypot(across, up), false});
  }
  ASSERT_TRUE(plot.Dense());
  ASSERT_EQ(plot.Range(), InteractionPoints::kSmallestRange);
  std::string svg;
  AppendInteractionPlot(svg, plot);
  const std::vector<ReportElement> elements = ReportElements(svg);

  // The legend's swatches, each with the least count per cell its label
  // gives ("1 000+"), in rising order.
  const Legend legend = LegendOf(elements);
  std::vector<std::pair<std::uint64_t, std::string>> shades;
  for (const ReportElement& swatch : legend.symbols) {
    if (swatch.name != "rect") continue;
    const Extent extent = ExtentOf(swatch);
    for (const ReportElement& label : legend.texts) {
      const double gap = label.Number("x") - extent.right;
      if (std::abs(label.Number("y") - extent.baseline) > 1.0 || gap < 2.0 || gap > 8.0) continue;
      std::string digits;
      for (const char c : label.text) {
        if (c != ' ' && c != '+') digits += c;
      }
      shades.emplace_back(std::stoull(digits), swatch.Attribute("fill"));
    }
  }
  ASSERT_EQ(shades.size(), 6U);
  for (std::size_t i = 1; i < shades.size(); ++i) ASSERT_GT(shades[i].first, shades[i - 1].first);
  const auto shadeOf = [&](std::uint64_t cases) {
    std::string colour;
    for (const auto& [least, fill] : shades) {
      if (cases >= least) colour = fill;
    }
    return colour;
  };

  // Each shaded rectangle read back to the cells of the grid it covers,
  // 40 rows up from the axis and 80 columns across.
  const double cell = kEdge / kRows;
  std::map<std::pair<int, int>, std::string> shaded;  // (row, column): colour
  std::size_t twice = 0;
  for (const ReportElement& group : Named(elements, "g", "density")) {
    for (const ReportElement& rect : Named(Inside(elements, group), "rect")) {
      const double column = (rect.Number("x") - kOriginX) / cell + kRows;
      const double row = (kOriginY - rect.Number("y")) / cell - 1;
      const double columns = rect.Number("width") / cell;
      EXPECT_NEAR(column, std::round(column), 0.01);
      EXPECT_NEAR(row, std::round(row), 0.01);
      EXPECT_NEAR(columns, std::round(columns), 0.01);
      EXPECT_NEAR(rect.Number("height"), cell, 0.051);
      const std::string fill = rect.Attribute("fill").empty() ? group.Attribute("fill") : rect.Attribute("fill");
      const int first = static_cast<int>(std::round(column));
      for (int c = first; c < first + static_cast<int>(std::round(columns)); ++c) {
        twice += shaded.emplace(std::pair{static_cast<int>(std::round(row)), c}, fill).second ? 0 : 1;
      }
    }
  }
  EXPECT_EQ(twice, 0U) << "cells shaded more than once";

  // Exactly the occupied cells, each in the shade of its count.
  std::map<std::pair<int, int>, std::uint64_t> occupied;
  for (const auto& c : kOccupiedCells) occupied[{c.row, c.column}] = c.cases;
  std::size_t empty = 0;
  for (const auto& entry : shaded) empty += occupied.contains(entry.first) ? 0 : 1;
  EXPECT_EQ(empty, 0U) << "empty cells shaded, of " << shaded.size();
  for (const auto& [place, cases] : occupied) {
    const auto found = shaded.find(place);
    if (found == shaded.end()) {
      ADD_FAILURE() << "row " << place.first << ", column " << place.second << " (" << cases << " cases) is not shaded";
      continue;
    }
    EXPECT_EQ(found->second, shadeOf(cases)) << "row " << place.first << ", column " << place.second << ", " << cases;
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
