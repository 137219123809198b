/*
 * Sorts each checked case into the report's running totals. Both Add overloads take the same path:
 * an ERROR case goes to AddError and no further, while an OK or FAIL case goes to the plot, the
 * histogram, a bounded list of lowest margins and the row of its size and material pair. Names
 * arrive as views and are copied into strings where a row is kept. Of equal margins the pair rows
 * keep the first case added, so cases must be added in file order.
 */
#include "loadset/report/ReportCollector.h"

#include <algorithm>
#include <bit>

namespace karnwell::loadset {
namespace {

constexpr std::string_view kErrorPrefix = "ERROR: ";

}  // namespace

// Counts each error but lists the first 100, so that a file full of errors does not fill the
// memory.
void ReportCollector::AddError(const CaseNames& names, std::string_view result) {
  ++errorCount_;
  if (errors_.size() < kErrorsListed) {
    std::string_view message = result;
    if (message.starts_with(kErrorPrefix)) message.remove_prefix(kErrorPrefix.size());
    errors_.push_back({std::string(names.name), names.line, std::string(message)});
  }
}

void ReportCollector::Add(const CaseNames& names, const CaseOutcome& outcome) {
  if (outcome.verdict == CaseVerdict::Error) {
    AddError(names, outcome.result);
    return;
  }
  const bool fail = outcome.verdict == CaseVerdict::Fail;
  const auto& n = outcome.numbers;
  const double margin = outcome.LowestMargin();
  // The indices follow the results' columns: 3 and 4 are the axial and shear stress, 8 and 9 the
  // two reserve factors, of which the lower places the point.
  plot_.Add(PointOfCase(n[3], n[4], std::min(n[8], n[9]), fail));
  margins_.Add(margin, fail);

  const StreamRank rank{margin, names.line};
  // Asking first saves building three strings for a case that would not enter the list.
  if (lowest_.Takes(rank)) {
    lowest_.Offer(rank, MarginRow{std::string(names.name), std::string(names.size), std::string(names.material),
                                  names.line, n, fail});
  }

  // This method names no governing check, so the pair's text stays empty.
  AddToPair(names, outcome.sizeRow, outcome.materialRow, margin, fail, {});
}

void ReportCollector::Add(const CaseNames& names, const Nasa5020bCase& fastener) {
  if (fastener.verdict == CaseVerdict::Error) {
    AddError(names, fastener.result);
    return;
  }
  const bool fail = fastener.verdict == CaseVerdict::Fail;
  const double margin = fastener.lowestMargin;
  // A case without a shear load has no plane and is drawn as a circle.
  const PlotMark mark = fastener.plane == ShearPlane::Threads ? PlotMark::Square : PlotMark::Circle;
  plot_.Add(PointOfRatios(fastener.tensionRatio, fastener.shearRatio, margin, fail, mark));
  margins_.Add(margin, fail);

  const StreamRank rank{margin, names.line};
  if (governing_.Takes(rank)) {
    governing_.Offer(rank, GoverningRow{std::string(names.name), std::string(names.size),
                                        std::string(names.material), names.line, fastener.tensionRatio,
                                        fastener.shearRatio, fastener.plane, margin,
                                        std::string(fastener.governing), fail});
  }
  AddToPair(names, fastener.sizeRow, fastener.materialRow, margin, fail, fastener.governing);

  // Visits just the bits that are set, lowest first, as bits & (bits - 1) clears the lowest one:
  // binary 1010 gives bit 1, then bit 3, then ends.
  for (std::uint32_t bits = fastener.defaults; bits != 0; bits &= bits - 1) {
    const auto bit = static_cast<std::size_t>(std::countr_zero(bits));
    // The count goes up with each use, and the text is copied at the first use alone, so that it
    // outlives the run's own texts.
    if (defaultCounts_[bit]++ == 0 && bit < fastener.defaultTexts.size()) {
      defaultTexts_[bit] = fastener.defaultTexts[bit];
    }
  }
}

std::vector<DefaultUse> ReportCollector::DefaultsUsed() const {
  std::vector<DefaultUse> used;
  for (std::size_t bit = 0; bit < kDefaultBits; ++bit) {
    if (defaultCounts_[bit] != 0) used.push_back({defaultTexts_[bit], defaultCounts_[bit]});
  }
  return used;
}

void ReportCollector::AddToPair(const CaseNames& names, std::int32_t sizeRow, std::int32_t materialRow, double margin,
                                bool fail, std::string_view governing) {
  PairRow& pair = PairOf(names, sizeRow, materialRow);
  ++pair.cases;
  if (fail) ++pair.failures;
  // The first case must be taken whatever its margin, since a new row holds 0.0, which a pair with
  // positive margins would never go below. The strict comparison keeps the earlier of two equal
  // cases.
  if (pair.cases == 1 || margin < pair.margin) {
    pair.margin = margin;
    pair.name.assign(names.name);
    pair.line = names.line;
    pair.governing.assign(governing);
  }
}

PairRow& ReportCollector::PairOf(const CaseNames& names, std::int32_t sizeRow, std::int32_t materialRow) {
  // Size row in the upper 32 bits, material row in the lower: rows 2 and 5 give
  // 0x0000000200000005. Going through uint32_t keeps a sign bit from spreading over the other
  // half.
  const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(sizeRow)) << 32 |
                            static_cast<std::uint32_t>(materialRow);
  // The multiplication mixes both rows into the top bits, and the shift by 52 leaves 12 of them, 0
  // to 4095, one for each slot. Two pairs may share a slot; the later one then takes it over, and
  // the map still holds both.
  RecentPair& recent = recentPairs_[(key * 0x9e3779b97f4a7c15ULL >> 52) % kRecentPairs];
  if (recent.key == key) return *recent.row;
  auto [found, added] = pairs_.try_emplace(key);
  if (added) {
    found->second.size.assign(names.size);
    found->second.material.assign(names.material);
  }
  // Pointers to the values of an unordered_map stay valid as it grows.
  recent = {key, &found->second};
  return found->second;
}

std::vector<PairRow> ReportCollector::Pairs() const {
  std::vector<PairRow> rows;
  rows.reserve(pairs_.size());
  for (const auto& entry : pairs_) rows.push_back(entry.second);
  // Lines are unique among the rows, so this order does not depend on the
  // map's.
  std::sort(rows.begin(), rows.end(), [](const PairRow& a, const PairRow& b) {
    return StreamRank{a.margin, a.line} < StreamRank{b.margin, b.line};
  });
  return rows;
}

}  // namespace karnwell::loadset
