// The histogram of the lower margin of safety of every OK and FAIL case:
// fixed bins 0.05 wide from -1 to 7, one bin below (a reserve factor that
// is negative) and one above, each counting OK and FAIL cases apart. The
// page groups them into at most 40 bars.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace karnwell::loadset {

struct MarginCount {
  std::uint64_t ok = 0;
  std::uint64_t fail = 0;
  std::uint64_t Total() const { return ok + fail; }
};

class MarginBins {
 public:
  static constexpr double kLowest = -1.0;
  static constexpr int kBinsPerUnit = 20;
  static constexpr std::size_t kFineBins = 160;  // up to 7
  static constexpr std::size_t kBars = 40;

  void Add(double margin, bool fail);

  const MarginCount& Below() const { return below_; }
  const MarginCount& Above() const { return above_; }
  const MarginCount& Fine(std::size_t bin) const { return fine_[bin]; }

  // How many fine bins each bar holds (1, 2 or 4): the fewest that let 40
  // bars from -1 reach the highest margin counted.
  std::size_t FineBinsPerBar() const;
  // Bar bar (0 to kBars - 1) of that grouping.
  MarginCount Bar(std::size_t bar) const;

 private:
  std::array<MarginCount, kFineBins> fine_{};
  MarginCount below_;
  MarginCount above_;
  std::size_t highestUsed_ = 0;
};

}  // namespace karnwell::loadset
