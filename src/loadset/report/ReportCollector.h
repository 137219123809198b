// Gathers, case by case as a run goes, what the load-set report shows, in
// memory that does not grow with the number of cases: the plot's points or
// densities, the margin histogram, the 20 lowest margins, the lowest margin
// of each size and material pair, the first ERROR cases and, for a method
// that takes defaults, how many cases used each.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "loadset/methods/nasa5020b/InteractionFactor.h"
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

// One case of the NASA-STD-5020B check, as the report takes it.
struct Nasa5020bCase {
  CaseVerdict verdict = CaseVerdict::Error;
  // "OK", "FAIL" or "ERROR: " and the reason.
  std::string_view result;
  // OK and FAIL cases: the design tension and shear loads at ultimate over
  // their allowables (Rt, Rs), 0 for a load that is not there.
  double tensionRatio = 0.0;
  double shearRatio = 0.0;
  // Where there is a shear load: which part of the fastener is in the
  // shear plane, and so which interaction curve is the case's.
  std::optional<ShearPlane> plane;
  // ms_min and the column of the check that governs, "ms_interaction".
  double lowestMargin = 0.0;
  std::string_view governing;
  // The size and material rows, which stand for the pair.
  std::int32_t sizeRow = -1;
  std::int32_t materialRow = -1;
  // A bit for each default the case used, and how each is named, by bit;
  // the texts stay valid while the run goes.
  std::uint32_t defaults = 0;
  std::span<const std::string> defaultTexts;
};

// One row of the table of lowest margins of the NASA-STD-5020B check.
struct GoverningRow {
  std::string name;
  std::string size;
  std::string material;
  std::size_t line = 0;
  double tensionRatio = 0.0;
  double shearRatio = 0.0;
  std::optional<ShearPlane> plane;
  double margin = 0.0;  // ms_min
  std::string governing;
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
  std::string governing;  // the check that governs that case, where a method names one
};

// A default and the number of OK and FAIL cases that used it.
struct DefaultUse {
  std::string text;  // "acceleration 1"
  std::uint64_t cases = 0;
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
  void Add(const CaseNames& names, const Nasa5020bCase& fastener);

  const InteractionPoints& Plot() const { return plot_; }
  const MarginBins& Margins() const { return margins_; }
  // The 20 lowest margins, lowest first; of equal ones the first in the file.
  std::vector<MarginRow> LowestMargins() const { return lowest_.Sorted(); }
  // The same of the NASA-STD-5020B check's cases, by ms_min.
  std::vector<GoverningRow> LowestGoverning() const { return governing_.Sorted(); }
  // Every pair in the set, lowest margin first (of equal margins, the pair
  // whose case comes first in the file).
  std::vector<PairRow> Pairs() const;
  // The first ERROR cases, in file order, and how many there were in all.
  const std::vector<ErrorRow>& Errors() const { return errors_; }
  std::uint64_t ErrorCount() const { return errorCount_; }
  // Each default that some OK or FAIL case used, in the order of its bit.
  std::vector<DefaultUse> DefaultsUsed() const;

 private:
  void AddError(const CaseNames& names, std::string_view result);
  // Counts a checked case of margin in its pair; governing names its check.
  void AddToPair(const CaseNames& names, std::int32_t sizeRow, std::int32_t materialRow, double margin, bool fail,
                 std::string_view governing);
  PairRow& PairOf(const CaseNames& names, std::int32_t sizeRow, std::int32_t materialRow);

  InteractionPoints plot_;
  MarginBins margins_;
  BoundedLowest<MarginRow> lowest_{kLowestMargins};
  BoundedLowest<GoverningRow> governing_{kLowestMargins};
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
  static constexpr std::size_t kDefaultBits = 32;
  std::array<std::uint64_t, kDefaultBits> defaultCounts_{};
  std::array<std::string, kDefaultBits> defaultTexts_;
};

}  // namespace karnwell::loadset
