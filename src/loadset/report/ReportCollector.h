// Gathers, case by case as a run goes, what the load-set report shows, in
// memory that does not grow with the number of cases: the plot's points or
// densities, the margin histogram, the 20 lowest margins, the lowest margin
// of each size and material pair, and the first ERROR cases.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "loadset/methods/vonmises/VonMisesCheck.h"
#include "loadset/report/BoundedLowest.h"
#include "loadset/report/InteractionPoints.h"
#include "loadset/report/MarginBins.h"

namespace karnwell::loadset {

// The texts that name one case, as its record gives them.
struct CaseNames {
  std::string_view name;
  std::string_view size;
  std::string_view material;
  std::size_t line = 0;  // of the cases file, where the record begins
};

// One row of the table of lowest margins.
struct MarginRow {
  std::string name;
  std::string size;
  std::string material;
  std::size_t line = 0;
  std::array<double, kNumberColumnCount> numbers{};
  bool fail = false;
};

// The lowest margin of one size and material pair.
struct PairRow {
  std::string size;
  std::string material;
  std::uint64_t cases = 0;
  std::uint64_t failures = 0;
  double margin = 0.0;
  std::string name;  // of the case with that margin, the first of equal ones
  std::size_t line = 0;
};

struct ErrorRow {
  std::string name;
  std::size_t line = 0;
  std::string message;  // without the leading "ERROR: "
};

class ReportCollector {
 public:
  static constexpr std::size_t kLowestMargins = 20;
  static constexpr std::size_t kErrorsListed = 100;

  void Add(const CaseNames& names, const CaseOutcome& outcome);

  const InteractionPoints& Plot() const { return plot_; }
  const MarginBins& Margins() const { return margins_; }
  // The 20 lowest margins, lowest first; of equal ones the first in the file.
  std::vector<MarginRow> LowestMargins() const { return lowest_.Sorted(); }
  // Every pair in the set, lowest margin first (of equal margins, the pair
  // whose case comes first in the file).
  std::vector<PairRow> Pairs() const;
  // The first ERROR cases, in file order, and how many there were in all.
  const std::vector<ErrorRow>& Errors() const { return errors_; }
  std::uint64_t ErrorCount() const { return errorCount_; }

 private:
  PairRow& PairOf(const CaseNames& names, const CaseOutcome& outcome);

  InteractionPoints plot_;
  MarginBins margins_;
  BoundedLowest<MarginRow> lowest_{kLowestMargins};
  // By size row and material row, which stand for the pair's names: the
  // checker takes the first row of each name. The pairs are as many as
  // the data files allow, not as the cases.
  std::unordered_map<std::uint64_t, PairRow> pairs_;
  // The pairs met lately, by a mix of their rows: a load set uses the same
  // pairs over and over, which then need no look-up in the map.
  struct RecentPair {
    std::uint64_t key = ~std::uint64_t{0};
    PairRow* row = nullptr;
  };
  static constexpr std::size_t kRecentPairs = 4096;
  std::vector<RecentPair> recentPairs_ = std::vector<RecentPair>(kRecentPairs);
  std::vector<ErrorRow> errors_;
  std::uint64_t errorCount_ = 0;
};

}  // namespace karnwell::loadset
