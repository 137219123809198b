// The report page's table "What was checked" as its reader reads it: the
// program, each file read with its SHA-256, how the cases were read, the
// counts, the lowest margin and, only when a case was an ERROR, the line (or
// the worksheet's row) on which the first of them begins.
#include "loadset/report/ReportPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportElements.h"

namespace karnwell::loadset::test {
namespace {

using karnwell::test::ReportElement;
using karnwell::test::ReportElements;

TEST(ReportPage, WhatWasCheckedNamesTheFirstErrorOnlyWhenACaseWasOne) {
  const struct {
    std::uint64_t errors;
    std::size_t firstErrorLine;
    const char* recordNoun;
    std::vector<std::vector<std::string>> lastRows;  // after the lowest margin
  } kCases[] = {
      {0, 0, "line", {}},
      {1, 4, "line", {{"First ERROR", "line 4"}}},
      {3, 12, "row", {{"First ERROR", "row 12"}}},
  };
  ReportHeading heading;
  heading.title = "Joint J-12";
  heading.program = "karnwell-batch 9.9";
  heading.inputs = {{"Cases", "cases.csv", "ab12"}, {"Sizes", "BoltData.csv", std::nullopt},
                    {"Materials", "m & n.csv", "cd34"}};
  heading.reading = "fields separated by \",\"";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.firstErrorLine);
    CaseCounts counts;
    counts.cases = 5;
    counts.failed = 1;
    counts.errors = c.errors;
    counts.worst = WorstCase{"flange 2", "M12", "Grade 8.8", -0.55, true};
    counts.firstErrorLine = c.firstErrorLine;
    counts.recordNoun = c.recordNoun;
    const ReportCollector cases;

    const std::vector<std::vector<ReportElement>> rows =
        WhatWasChecked(ReportElements(ReportPage(heading, counts, cases)));
    std::vector<std::vector<std::string>> expected = {
        {"Program", "karnwell-batch 9.9"},
        {"Cases", "cases.csv", "SHA-256 ab12"},
        {"Sizes", "BoltData.csv", "could not be read for its SHA-256"},
        {"Materials", "m & n.csv", "SHA-256 cd34"},
        {"Read with", "fields separated by \",\""},
        {"Results",
         "5 cases: " + std::to_string(4 - c.errors) + " OK, 1 FAIL, " + std::to_string(c.errors) + " ERROR"},
        {"Lowest margin of safety", "-0.55 (ms_ultimate), case \"flange 2\", size \"M12\", material \"Grade 8.8\""},
    };
    expected.insert(expected.end(), c.lastRows.begin(), c.lastRows.end());
    std::vector<std::vector<std::string>> texts;
    for (const std::vector<ReportElement>& row : rows) {
      texts.push_back(Texts(row));
      // Each row is headed by its first cell.
      ASSERT_FALSE(row.empty());
      EXPECT_EQ(row[0].name, "th") << row[0].text;
      for (std::size_t i = 1; i < row.size(); ++i) EXPECT_EQ(row[i].name, "td") << row[i].text;
    }
    EXPECT_EQ(texts, expected);
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
