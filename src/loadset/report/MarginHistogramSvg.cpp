#include "loadset/report/MarginHistogramSvg.h"

#include <algorithm>
#include <cstdint>

#include "loadset/report/PlotSvg.h"
#include "loadset/report/ReportColours.h"
#include "loadset/report/SvgNumber.h"

namespace karnwell::loadset {
namespace {

constexpr int kWidth = 660;
constexpr int kHeight = 270;
constexpr int kLeft = 70;      // the count axis
constexpr int kBaseline = 210;  // the margin axis
constexpr int kTop = 30;
constexpr int kSlot = 13;  // pixels per bar
constexpr double kLeastBarHeight = 1.0;
// Slot 0 holds the margins below -1, slots 1 to 40 the bars, slot 42 (after
// a gap) the margins beyond.
constexpr int kAboveSlot = MarginBins::kBars + 2;

// The smallest of 1, 2 and 5 times a power of ten that is at least count.
std::uint64_t RoundedUp(std::uint64_t count) {
  for (std::uint64_t power = 1;; power *= 10) {
    for (const std::uint64_t step : {1, 2, 5}) {
      if (step * power >= count) return step * power;
    }
  }
}

void Bar(std::string& svg, int slot, const MarginCount& count, std::uint64_t top) {
  const double pixelsPerCase = static_cast<double>(kBaseline - kTop) / static_cast<double>(top);
  const double x = kLeft + slot * kSlot + 1;
  double base = kBaseline;
  for (const bool fail : {true, false}) {
    const std::uint64_t cases = fail ? count.fail : count.ok;
    if (cases == 0) continue;
    // At least a pixel, so that a single FAIL case among a million OK ones
    // still shows.
    const double height = std::max(static_cast<double>(cases) * pixelsPerCase, kLeastBarHeight);
    svg += "<rect x=\"";
    AppendTenths(svg, x);
    svg += "\" y=\"";
    AppendTenths(svg, base - height);
    svg += "\" width=\"";
    AppendTenths(svg, kSlot - 2);
    svg += "\" height=\"";
    AppendTenths(svg, height);
    svg += "\" fill=\"";
    svg += fail ? kFailColour : kOkColour;
    svg += "\"/>\n";
    base -= height;
  }
}

}  // namespace

void AppendMarginHistogram(std::string& html, const MarginBins& bins) { AppendMarginHistogram(html, bins, {}); }

void AppendMarginHistogram(std::string& html, const MarginBins& bins, const HistogramWords& words) {
  const std::size_t perBar = bins.FineBinsPerBar();
  const double barWidth = static_cast<double>(perBar) / MarginBins::kBinsPerUnit;
  std::uint64_t highest = std::max(bins.Below().Total(), bins.Above().Total());
  for (std::size_t bar = 0; bar < MarginBins::kBars; ++bar) highest = std::max(highest, bins.Bar(bar).Total());
  // At least 5, so that the five steps of the count axis are whole numbers.
  const std::uint64_t top = RoundedUp(std::max<std::uint64_t>(highest, 5));

  std::string& svg = html;
  AppendPlotFrame(svg, kWidth, kHeight, "Histogram of margins");

  // Count axis: five steps up to the rounded top.
  for (int step = 0; step <= 5; ++step) {
    const double y = kBaseline - (kBaseline - kTop) * step / 5.0;
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(kLeft + (kAboveSlot + 1) * kSlot) +
           "\" y1=\"";
    AppendTenths(svg, y);
    svg += "\" y2=\"";
    AppendTenths(svg, y);
    svg += step == 0 ? "\" stroke=\"#000000\"/>\n" : "\" stroke=\"#e0e0e0\"/>\n";
    std::string label;
    AppendCount(label, top / 5 * static_cast<std::uint64_t>(step));
    AppendSvgText(svg, kLeft - 6, y + 4, "end", label);
  }
  AppendSvgText(svg, 14, kTop - 8, "start", "Cases");

  Bar(svg, 0, bins.Below(), top);
  for (std::size_t bar = 0; bar < MarginBins::kBars; ++bar) Bar(svg, static_cast<int>(bar) + 1, bins.Bar(bar), top);
  Bar(svg, kAboveSlot, bins.Above(), top);

  // Margin labels every fifth bar edge, and the slots beyond.
  for (std::size_t edge = 0; edge <= MarginBins::kBars; edge += 5) {
    AppendSvgText(svg, kLeft + (1 + static_cast<double>(edge)) * kSlot, kBaseline + 16, "middle",
                  TwoDecimals(MarginBins::kLowest + static_cast<double>(edge) * barWidth));
  }
  AppendSvgText(svg, kLeft + 0.5 * kSlot, kBaseline + 32, "middle", "< " + TwoDecimals(MarginBins::kLowest));
  const double upper = MarginBins::kLowest + static_cast<double>(MarginBins::kFineBins) / MarginBins::kBinsPerUnit;
  AppendSvgText(svg, kLeft + (kAboveSlot + 0.5) * kSlot, kBaseline + 32, "middle", "≥ " + TwoDecimals(upper));

  // The zero line: a reserve factor of 1.
  const double zeroX = kLeft + (1 + (0.0 - MarginBins::kLowest) / barWidth) * kSlot;
  svg += "<line x1=\"";
  AppendTenths(svg, zeroX);
  svg += "\" x2=\"";
  AppendTenths(svg, zeroX);
  svg += "\" y1=\"" + std::to_string(kTop - 6) + "\" y2=\"" + std::to_string(kBaseline) +
         "\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
  AppendSvgText(svg, zeroX + 4, kTop - 10, "start", words.zero);
  AppendSvgText(svg, kWidth / 2.0, kBaseline + 52, "middle", words.axis);
  svg += "</svg>\n";
}

}  // namespace karnwell::loadset
