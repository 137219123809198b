// The summary on standard error: counts, the case with the lowest margin of
// safety (the first of equal ones), the first ERROR's line, and a run with
// no OK or FAIL case at all; read leniently, the fields that were not plain
// numbers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "loadset/CaseRun.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

// Checks a cases table (with header) against one size and two materials
// and returns the summary.
std::string SummaryOf(const std::string& table, bool strict = true) {
  SetDecimalSeparator('.');
  BoltSizeTable sizes;
  sizes.SetLength(2);
  sizes[0] = {"M50", 50.0};
  sizes[1] = {"Zero", 0.0};
  BoltMaterialTable materials;
  materials.SetLength(2);
  materials[0] = {"Strong", 640.0, 800.0};
  materials[1] = {"Proof weak", 100.0, 800.0};
  std::istringstream in(table);
  std::ostringstream out;
  CsvReader reader(in);
  CsvWriter writer(out);
  std::string error;
  const auto layout = ReadCaseHeader(reader, error);
  EXPECT_TRUE(layout.has_value()) << error;
  StrictReading reading;
  reading.enabled = strict;
  CaseChecker checker(sizes, materials, reading);
  return Summary(CheckCases(reader, *layout, checker, writer, nullptr));
}

const std::string kHeader = "case,size,material,axial,shear\n";

TEST(RunSummary, CountsTheWorstCaseAndTheFirstError) {
  const struct {
    const char* what;
    std::string cases;
    std::string summary;
  } runs[] = {
      {"no case at all", "",
       "karnwell-batch: 0 cases: 0 OK, 0 FAIL, 0 ERROR\n"
       "Lowest margin of safety: none, no case was checked without an error\n"},
      {"counts of each kind and the lowest margin",
       "light,M50,Strong,5000,2000\n"
       "heavy,M50,Strong,30000,8000\n"
       "unknown,M13,Strong,1,1\n"
       "medium,M50,Strong,12000,3000\n",
       "karnwell-batch: 4 cases: 1 OK, 2 FAIL, 1 ERROR\n"
       "Lowest margin of safety: -0.73 (ms_ultimate), case \"heavy\", size \"M50\", material \"Strong\"\n"
       "First ERROR: line 4\n"},
      {"the margin against proof when that is lower",
       "a,M50,Strong,5000,2000\n"
       "b,M50,Proof weak,5000,2000\n",
       "karnwell-batch: 2 cases: 1 OK, 1 FAIL, 0 ERROR\n"
       "Lowest margin of safety: -0.73 (ms_proof), case \"b\", size \"M50\", material \"Proof weak\"\n"},
      {"of equal margins the first in the file",
       "first,M50,Strong,5000,2000\n"
       "same,M50,Strong,-5000,-2000\n"
       "again,M50,Strong,5000,2000\n",
       "karnwell-batch: 3 cases: 3 OK, 0 FAIL, 0 ERROR\n"
       "Lowest margin of safety: 0.46 (ms_ultimate), case \"first\", size \"M50\", material \"Strong\"\n"},
      {"no OK or FAIL case, and line numbers counting a quoted line break",
       "\"two\nlines\",M13,Strong,1,1\n"
       "zero,Zero,Strong,1,1\n",
       "karnwell-batch: 2 cases: 0 OK, 0 FAIL, 2 ERROR\n"
       "Lowest margin of safety: none, no case was checked without an error\n"
       "First ERROR: line 2\n"},
      {"an error after the OK cases",
       "ok,M50,Strong,5000,2000\n"
       "\n"
       "zero,Zero,Strong,1,1\n",
       "karnwell-batch: 2 cases: 1 OK, 0 FAIL, 1 ERROR\n"
       "Lowest margin of safety: 0.46 (ms_ultimate), case \"ok\", size \"M50\", material \"Strong\"\n"
       "First ERROR: line 4\n"},
  };
  for (const auto& run : runs) {
    EXPECT_EQ(SummaryOf(kHeader + run.cases), run.summary) << run.what;
  }
}

TEST(RunSummary, LenientReadingCountsAndNamesTheFieldsThatWereNotPlainNumbers) {
  const struct {
    const char* what;
    std::string cases;
    std::string last;  // the summary's last line, after the lowest margin
  } runs[] = {
      {"one field, the first in the second record",
       "a,M50,Strong,5000,2000,\n"
       "b,M50,Strong,5000,abc,\n"
       "c,M50,Strong,5000,2000,\n",
       "1 field was not a plain number and was read as the window reads it; first: line 3, shear \"abc\" read as 0\n"},
      {"every field of every case, and a default that is no zero",
       "a,M50,Strong,1e3,2e3,x\n"
       "b,M50,Strong,12 kN,\"1,5\",1 g\n"
       "c,M50,Strong,\"30.000,5\",2000,\n",
       "5 fields were not plain numbers and were read as the window reads them; first: line 2, acceleration \"x\" read "
       "as 1.5\n"},
      {"an ERROR case's fields are not read",
       "a,M13,Strong,12 kN,0,1\n"
       "b,M50,Strong,5000,2000,1\n"
       "c,M50,Strong,5000,2000,\"1,5\"\n",
       "1 field was not a plain number and was read as the window reads it; first: line 4, acceleration \"1,5\" read as "
       "15\n"},
  };
  for (const auto& run : runs) {
    const std::string summary = SummaryOf("case,size,material,axial,shear,acceleration\n" + run.cases, false);
    EXPECT_TRUE(summary.ends_with(run.last)) << run.what << "\n" << summary;
    // Read strictly, the same cases are errors and nothing is counted.
    EXPECT_EQ(SummaryOf("case,size,material,axial,shear,acceleration\n" + run.cases).find("plain"),
              std::string::npos);
  }
  EXPECT_EQ(SummaryOf(kHeader + "a,M50,Strong,5000,2000\n", false).find("plain"), std::string::npos);
}

}  // namespace
}  // namespace karnwell::loadset
