/*
 * Counts margins in fine bins as they arrive and groups them into bars only when asked, by the
 * highest fine bin used so far.
 */
#include "loadset/report/MarginBins.h"

#include <algorithm>

namespace karnwell::loadset {

void MarginBins::Add(double margin, bool fail) {
  MarginCount* count = nullptr;
  if (margin < kLowest) {
    count = &below_;
  } else {
    // Not negative here, so the conversion is the floor.
    const double bin = (margin - kLowest) * kBinsPerUnit;
    // Compared as a double, so an infinite margin is counted above and never converted to an
    // index.
    if (bin >= static_cast<double>(kFineBins)) {
      count = &above_;
    } else {
      const auto index = static_cast<std::size_t>(bin);
      highestUsed_ = std::max(highestUsed_, index);
      count = &fine_[index];
    }
  }
  ++(fail ? count->fail : count->ok);
}

std::size_t MarginBins::FineBinsPerBar() const {
  // With bin 90 the highest used, 40 and then 80 bins are too few, so each bar takes 4.
  std::size_t perBar = 1;
  while (highestUsed_ >= kBars * perBar && kBars * perBar < kFineBins) perBar *= 2;
  return perBar;
}

MarginCount MarginBins::Bar(std::size_t bar) const {
  const std::size_t perBar = FineBinsPerBar();
  MarginCount sum;
  for (std::size_t bin = bar * perBar; bin < (bar + 1) * perBar && bin < kFineBins; ++bin) {
    sum.ok += fine_[bin].ok;
    sum.fail += fine_[bin].fail;
  }
  return sum;
}

}  // namespace karnwell::loadset
