// The margin histogram as its reader reads it: the count axis's ticks and
// labels, the height of a bar against them, the margin axis's labels, the
// bar that stands over each margin, and the bars of the margins below and
// beyond the axis where they stand on it.
#include "loadset/report/MarginHistogramSvg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ReportElements.h"
#include "loadset/report/ReportColours.h"

namespace karnwell::loadset::test {
namespace {

using karnwell::test::ReportElement;
using karnwell::test::ReportElements;

std::vector<ReportElement> Histogram(const MarginBins& bins) {
  std::string svg;
  AppendMarginHistogram(svg, bins);
  return ReportElements(svg);
}

bool IsNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("-.0123456789") == std::string::npos;
}

// The bars: every rectangle but the frame.
std::vector<ReportElement> Bars(const std::vector<ReportElement>& elements) {
  std::vector<ReportElement> bars;
  for (const ReportElement& rect : Named(elements, "rect")) {
    if (rect.Attribute("fill") == kFailColour || rect.Attribute("fill") == kOkColour) bars.push_back(rect);
  }
  return bars;
}

TEST(MarginHistogramSvg, TheCountAxisCountsInFiveEqualStepsToTheNextOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    std::uint64_t highest;  // cases in the tallest bar
    std::vector<std::string> ticks;  // the labels a reader sees, bottom up
  } kCases[] = {
      {1, {"0", "1", "2", "3", "4", "5"}},  // never fewer than five steps of one
      {7, {"0", "2", "4", "6", "8", "10"}},
      {10, {"0", "2", "4", "6", "8", "10"}},
      {11, {"0", "4", "8", "12", "16", "20"}},
      {99, {"0", "20", "40", "60", "80", "100"}},
      {100, {"0", "20", "40", "60", "80", "100"}},
      {12345, {"0", "4000", "8000", "12000", "16000", "20000"}},
      {1000000, {"0", "200000", "400000", "600000", "800000", "1000000"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.highest);
    MarginBins bins;
    for (std::uint64_t i = 0; i < c.highest; ++i) bins.Add(0.52, false);
    bins.Add(-0.33, true);  // one FAIL case, in a bar of its own
    const std::vector<ReportElement> elements = Histogram(bins);

    // The count labels stand left of the axis, right-aligned, bottom up.
    std::vector<ReportElement> labels;
    for (const ReportElement& text : Named(elements, "text")) {
      if (text.Attribute("text-anchor") == "end") labels.push_back(text);
    }
    std::sort(labels.begin(), labels.end(),
              [](const ReportElement& a, const ReportElement& b) { return a.Number("y") > b.Number("y"); });
    std::vector<std::string> ticks;
    for (const ReportElement& label : labels) ticks.push_back(label.text);
    EXPECT_EQ(ticks, c.ticks);

    // Each label beside its grid line: the line runs through the middle of
    // its 12-pixel digits, and the lines are evenly spaced.
    std::vector<double> lines;
    for (const ReportElement& line : Named(elements, "line")) {
      if (line.Number("y1") == line.Number("y2")) lines.push_back(line.Number("y1"));
    }
    std::sort(lines.rbegin(), lines.rend());
    ASSERT_EQ(lines.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_LT(labels[i].Number("x"), 70) << labels[i].text;
      EXPECT_NEAR(labels[i].Number("y") - 4, lines[i], 1.0) << labels[i].text;
      EXPECT_NEAR(lines[i] - lines[0], (lines.back() - lines[0]) * static_cast<double>(i) / 5.0, 0.11);
    }

    // The tallest bar's top read against the labelled lines gives its count.
    const std::vector<ReportElement> bars = Bars(elements);
    ASSERT_EQ(bars.size(), 2U);
    const double top = std::min(bars[0].Number("y"), bars[1].Number("y"));
    const double highestLabel = std::stod(c.ticks.back());
    EXPECT_NEAR((lines[0] - top) / (lines[0] - lines.back()) * highestLabel, static_cast<double>(c.highest),
                0.11 / (lines[0] - lines.back()) * highestLabel);
    // Every bar stands on the zero line, and shows however tall the
    // tallest: the single FAIL case is at least a pixel high.
    for (const ReportElement& bar : bars) {
      EXPECT_NEAR(bar.Number("y") + bar.Number("height"), lines[0], 0.11);
      EXPECT_GE(bar.Number("height"), 1.0) << bar.Attribute("fill");
    }
  }
}

TEST(MarginHistogramSvg, EachMarginStandsAsABarOverItsPlaceOnTheMarginAxis) {
  const struct {
    std::vector<double> margins;      // one case each, each in a bar of its own
    std::vector<std::string> labels;  // the margin axis, left to right
  } kCases[] = {
      {{-0.37, 0.12, 0.62},
       {"-1.00", "-0.75", "-0.50", "-0.25", "0.00", "0.25", "0.50", "0.75", "1.00"}},
      {{-0.37, 1.23, 2.43},
       {"-1.00", "-0.50", "0.00", "0.50", "1.00", "1.50", "2.00", "2.50", "3.00"}},
      {{-0.37, 3.1, 6.95},
       {"-1.00", "0.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.margins.back());
    MarginBins bins;
    for (const double margin : c.margins) bins.Add(margin, margin < 0.0);
    bins.Add(-3.0, true);   // a reserve factor below 0
    bins.Add(50.0, false);  // beyond the last bar
    const std::vector<ReportElement> elements = Histogram(bins);

    std::vector<ReportElement> labels;
    const ReportElement* below = nullptr;
    const ReportElement* beyond = nullptr;
    const std::vector<ReportElement> texts = Named(elements, "text");
    for (const ReportElement& text : texts) {
      if (text.Attribute("text-anchor") == "middle" && IsNumber(text.text)) labels.push_back(text);
      if (text.text == "< -1.00") below = &text;
      if (text.text == "≥ 7.00") beyond = &text;
    }
    std::vector<std::string> words;
    for (const ReportElement& label : labels) words.push_back(label.text);
    ASSERT_EQ(words, c.labels);
    for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_GT(labels[i].Number("x"), labels[i - 1].Number("x"));

    // Where a margin lies on the axis, between the labels either side.
    const auto placeOf = [&](double margin) {
      for (std::size_t i = 1; i < labels.size(); ++i) {
        const double left = std::stod(labels[i - 1].text);
        const double right = std::stod(labels[i].text);
        if (margin <= right) {
          return labels[i - 1].Number("x") +
                 (margin - left) / (right - left) * (labels[i].Number("x") - labels[i - 1].Number("x"));
        }
      }
      return -1.0;
    };
    const std::vector<ReportElement> bars = Bars(elements);
    ASSERT_EQ(bars.size(), c.margins.size() + 2);
    for (const double margin : c.margins) {
      const double x = placeOf(margin);
      std::size_t holding = 0;
      for (const ReportElement& bar : bars) {
        if (bar.Number("x") <= x && x <= bar.Number("x") + bar.Number("width")) {
          ++holding;
          EXPECT_EQ(bar.Attribute("fill"), margin < 0.0 ? kFailColour : kOkColour) << margin;
        }
      }
      EXPECT_EQ(holding, 1U) << "bars over margin " << margin << " at x " << x;
    }

    // The zero line (a reserve factor of 1) stands on the label 0.00.
    std::size_t zeroLines = 0;
    for (const ReportElement& line : Named(elements, "line")) {
      if (line.Number("x1") != line.Number("x2")) continue;
      ++zeroLines;
      EXPECT_NEAR(line.Number("x1"), placeOf(0.0), 0.11);
    }
    EXPECT_EQ(zeroLines, 1U);

    // The margins below -1 and those beyond the last bar each have a bar
    // of their own, with its label under it, outside the labelled axis.
    ASSERT_NE(below, nullptr);
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(beyond->text, "≥ 7.00");
    for (const ReportElement* label : {below, beyond}) {
      std::size_t under = 0;
      for (const ReportElement& bar : bars) {
        if (std::abs(bar.Number("x") + bar.Number("width") / 2 - label->Number("x")) < 1.0) ++under;
      }
      EXPECT_EQ(under, 1U) << label->text;
      EXPECT_TRUE(label->Number("x") < labels.front().Number("x") || label->Number("x") > labels.back().Number("x"))
          << label->text;
    }

    // Measured along the axis, where its 40 bars stand between the first
    // label and the last: the bar of the margins below stands right before
    // the first bar; that of the margins beyond, and its label, two slots
    // after the last, past an empty one. The count axis's lines run from
    // the one to the other and no further.
    const double first = labels.front().Number("x");
    const double last = labels.back().Number("x");
    const double slot = (last - first) / static_cast<double>(MarginBins::kBars);
    EXPECT_NEAR(below->Number("x"), first - 0.5 * slot, 0.11);
    EXPECT_NEAR(beyond->Number("x"), last + 1.5 * slot, 0.11);
    std::size_t outside = 0;
    for (const ReportElement& bar : bars) {
      const double middle = bar.Number("x") + bar.Number("width") / 2;
      if (middle > first && middle < last) continue;
      ++outside;
      EXPECT_NEAR(middle, middle < first ? first - 0.5 * slot : last + 1.5 * slot, 0.11);
    }
    EXPECT_EQ(outside, 2U);
    for (const ReportElement& line : Named(elements, "line")) {
      if (line.Number("y1") != line.Number("y2")) continue;
      EXPECT_NEAR(line.Number("x1"), first - slot, 0.11);
      EXPECT_NEAR(line.Number("x2"), last + 2 * slot, 0.11);
    }
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
