// The margin histogram's bins: where each margin is counted, OK and FAIL
// apart, and how the bins are grouped into 40 bars.
#include <gtest/gtest.h>

#include <vector>

#include "loadset/report/MarginBins.h"

namespace karnwell::loadset {
namespace {

TEST(MarginBins, EachMarginCountsInItsBin) {
  const struct {
    double margin;
    int bin;  // -1 below, 160 above
  } kCases[] = {
      {-1.0, 0},   {-0.96, 0},  {-0.951, 0}, {-0.0001, 19}, {0.0, 20},  {0.04, 20},
      {0.05, 21},  {6.99, 159}, {7.0, 160},  {999999.0, 160}, {-1.0001, -1}, {-3.0, -1},
  };
  for (const auto& c : kCases) {
    MarginBins bins;
    bins.Add(c.margin, c.margin < 0.0);
    const MarginCount& count = c.bin < 0 ? bins.Below() : c.bin >= 160 ? bins.Above() : bins.Fine(static_cast<std::size_t>(c.bin));
    EXPECT_EQ(count.Total(), 1U) << c.margin;
    EXPECT_EQ(count.fail, c.margin < 0.0 ? 1U : 0U) << c.margin;
  }
}

TEST(MarginBins, FortyBarsReachTheHighestMargin) {
  const struct {
    std::vector<double> margins;
    std::size_t perBar;
    std::size_t barOfLast;
  } kCases[] = {
      {{-0.5, 0.3}, 1, 26},
      {{0.99}, 1, 39},
      {{1.0}, 2, 20},
      {{2.99}, 2, 39},
      {{3.0}, 4, 20},
      {{6.9, 1e6}, 4, 39},  // beyond 7 counts above, not in a bar
  };
  for (const auto& c : kCases) {
    MarginBins bins;
    for (const double margin : c.margins) bins.Add(margin, margin < 0.0);
    EXPECT_EQ(bins.FineBinsPerBar(), c.perBar) << c.margins.back();
    EXPECT_EQ(bins.Bar(c.barOfLast).Total(), 1U) << c.margins.back();
  }
}

}  // namespace
}  // namespace karnwell::loadset
