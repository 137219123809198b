#include "loadset/report/ReportCollector.h"

#include <algorithm>

namespace karnwell::loadset {
namespace {

constexpr std::string_view kErrorPrefix = "ERROR: ";

}  // namespace

void ReportCollector::Add(const CaseNames& names, const CaseOutcome& outcome) {
  if (outcome.verdict == CaseVerdict::Error) {
    ++errorCount_;
    if (errors_.size() < kErrorsListed) {
      std::string_view message = outcome.result;
      if (message.starts_with(kErrorPrefix)) message.remove_prefix(kErrorPrefix.size());
      errors_.push_back({std::string(names.name), names.line, std::string(message)});
    }
    return;
  }
  const bool fail = outcome.verdict == CaseVerdict::Fail;
  const auto& n = outcome.numbers;
  const double margin = outcome.LowestMargin();
  plot_.Add(PointOfCase(n[3], n[4], std::min(n[8], n[9]), fail));
  margins_.Add(margin, fail);

  const StreamRank rank{margin, names.line};
  if (lowest_.Takes(rank)) {
    lowest_.Offer(rank, MarginRow{std::string(names.name), std::string(names.size), std::string(names.material),
                                  names.line, n, fail});
  }

  PairRow& pair = PairOf(names, outcome);
  ++pair.cases;
  if (fail) ++pair.failures;
  if (pair.cases == 1 || margin < pair.margin) {
    pair.margin = margin;
    pair.name.assign(names.name);
    pair.line = names.line;
  }
}

PairRow& ReportCollector::PairOf(const CaseNames& names, const CaseOutcome& outcome) {
  const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(outcome.sizeRow)) << 32 |
                            static_cast<std::uint32_t>(outcome.materialRow);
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
