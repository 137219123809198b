// What the report keeps of a run, case by case: the 20 lowest margins (of
// equal ones the first in the file), the lowest margin of each size and
// material pair, and the first 100 ERROR cases with the count of the rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "loadset/report/ReportCollector.h"

namespace karnwell::loadset {
namespace {

// An OK or FAIL outcome whose lower margin is margin (on ms_ultimate), of
// the given size and material rows.
CaseOutcome Checked(double margin, std::int32_t sizeRow = 0, std::int32_t materialRow = 0) {
  CaseOutcome outcome;
  outcome.sizeRow = sizeRow;
  outcome.materialRow = materialRow;
  outcome.verdict = margin < 0.0 ? CaseVerdict::Fail : CaseVerdict::Ok;
  outcome.numbers[3] = 100.0;   // axial stress
  outcome.numbers[4] = 10.0;    // shear stress
  outcome.numbers[8] = 3.0;     // rf_proof
  outcome.numbers[9] = 1.0 + margin;
  outcome.numbers[10] = 2.0;
  outcome.numbers[11] = margin;
  outcome.result = margin < 0.0 ? "FAIL" : "OK";
  return outcome;
}

CaseOutcome Error(const std::string& reason) {
  CaseOutcome outcome;
  outcome.verdict = CaseVerdict::Error;
  outcome.result = "ERROR: " + reason;
  return outcome;
}

TEST(ReportCollector, KeepsTheTwentyLowestMarginsTheFirstOfEqualOnes) {
  ReportCollector report;
  // 60 cases, margins 0.59 down to 0.00 and back, line = index + 2.
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) names.push_back("case " + std::to_string(i));
  for (int i = 0; i < 60; ++i) {
    const double margin = 0.01 * (i < 30 ? 30 - i : i - 29);  // 0.30 .. 0.01, 0.01 .. 0.30
    report.Add({names[i], "M12", "A2-70", static_cast<std::size_t>(i + 2)}, Checked(margin));
  }
  const std::vector<MarginRow> lowest = report.LowestMargins();
  ASSERT_EQ(lowest.size(), ReportCollector::kLowestMargins);
  // Pairs of equal margins: the earlier line first.
  const std::vector<std::string> expected = {"case 29", "case 30", "case 28", "case 31", "case 27", "case 32"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lowest[i].name, expected[i]) << i;
  EXPECT_EQ(lowest[0].line, 31U);
  EXPECT_EQ(lowest.back().name, "case 39");
  EXPECT_DOUBLE_EQ(lowest[0].numbers[11], 0.01);
}

TEST(ReportCollector, KeepsTheLowestMarginOfEachPair) {
  ReportCollector report;
  const struct {
    const char* name;
    const char* size;
    const char* material;
    std::int32_t sizeRow, materialRow;
    double margin;
  } kCases[] = {
      {"a", "M12", "A2-70", 0, 0, 0.5},   {"b", "M12", "8.8", 0, 1, 0.2},  {"c", "M12", "A2-70", 0, 0, -0.1},
      {"d", "M12", "A2-70", 0, 0, -0.1},  {"e", "M8", "A2-70", 1, 0, 0.7}, {"f", "M12", "8.8", 0, 1, 0.2},
      {"g", "M1", "2A2-70", 2, 2, 0.0},
  };
  std::size_t line = 2;
  for (const auto& c : kCases) {
    report.Add({c.name, c.size, c.material, line++}, Checked(c.margin, c.sizeRow, c.materialRow));
  }
  const std::vector<PairRow> pairs = report.Pairs();
  ASSERT_EQ(pairs.size(), 4U);
  EXPECT_EQ(pairs[0].size + "/" + pairs[0].material + " " + pairs[0].name, "M12/A2-70 c");
  EXPECT_EQ(pairs[0].cases, 3U);
  EXPECT_EQ(pairs[0].failures, 2U);
  EXPECT_EQ(pairs[0].line, 4U);
  EXPECT_EQ(pairs[1].size + "/" + pairs[1].material, "M1/2A2-70");
  EXPECT_EQ(pairs[2].name, "b");
  EXPECT_EQ(pairs[3].name, "e");
}

TEST(ReportCollector, ListsTheFirstHundredErrorsAndCountsTheRest) {
  ReportCollector report;
  for (std::size_t i = 0; i < 130; ++i) {
    report.Add({"bad " + std::to_string(i), "M7", "A2-70", i + 2}, Error("Unknown size \"M7\""));
  }
  report.Add({"good", "M12", "A2-70", 200}, Checked(0.5));
  ASSERT_EQ(report.Errors().size(), ReportCollector::kErrorsListed);
  EXPECT_EQ(report.ErrorCount(), 130U);
  EXPECT_EQ(report.Errors().front().name, "bad 0");
  EXPECT_EQ(report.Errors().front().message, "Unknown size \"M7\"");
  EXPECT_EQ(report.Errors().back().line, 101U);
  EXPECT_EQ(report.Plot().CaseCount(), 1U);  // ERROR cases are not drawn
}

}  // namespace
}  // namespace karnwell::loadset
