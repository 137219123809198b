// Workbooks made by a real spreadsheet program: LibreOffice Calc saves the
// fixture tests/tools/workbooks/LoadSets.fods and 3000 generated load cases
// as .xlsx (WorkbooksFromCalc.sh, run by ctest before these tests), and the
// reader must give their cells as Calc shows them: texts exactly, numbers as
// the same doubles, formulas by their results, error values as malformed
// rows, and the generated cases as the CSV of the same cases gives them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "loadset/cases/CsvReader.h"
#include "loadset/workbook/WorkbookReader.h"
#include "text/StrictNumber.h"

namespace karnwell::loadset {
namespace {

const std::string kWorkbooks = KARNWELL_CALC_WORKBOOKS;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path << " is missing: ctest makes it with the test WorkbooksFromCalc";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Row {
  std::size_t number;
  std::vector<std::string> fields;
  std::string problem;  // for a malformed row
};

// Fields the same as text, or, where both are numbers, as the same double:
// Calc writes numbers in its own way ("1E-005" for 1e-5).
void ExpectSameFields(const std::vector<std::string>& read, const std::vector<std::string>& expected) {
  ASSERT_EQ(read.size(), expected.size()) << testing::PrintToString(read);
  for (std::size_t i = 0; i < read.size(); ++i) {
    double readNumber = 0.0;
    double expectedNumber = 0.0;
    if (ParseStrictNumber(expected[i], '.', expectedNumber) == StrictResult::Ok &&
        ParseStrictNumber(read[i], '.', readNumber) == StrictResult::Ok) {
      EXPECT_EQ(readNumber, expectedNumber) << "field " << i << ": " << read[i] << " for " << expected[i];
    } else {
      EXPECT_EQ(read[i], expected[i]) << "field " << i;
    }
  }
}

void ExpectSheet(const std::string& sheet, const std::vector<Row>& rows) {
  SCOPED_TRACE("sheet \"" + sheet + "\"");
  std::string error;
  const auto reader = WorkbookReader::Open(ReadFile(kWorkbooks + "/LoadSets.xlsx"), sheet, error);
  ASSERT_NE(reader, nullptr) << error;
  CsvRecord record;
  for (const Row& row : rows) {
    const CsvReadStatus status = reader->Next(record);
    ASSERT_NE(status, CsvReadStatus::End) << "row " << row.number << " is missing";
    EXPECT_EQ(reader->RecordLine(), row.number);
    EXPECT_EQ(status, row.problem.empty() ? CsvReadStatus::Record : CsvReadStatus::Malformed);
    EXPECT_EQ(reader->Problem(), row.problem);
    ExpectSameFields(record.ToVector(), row.fields);
  }
  EXPECT_EQ(reader->Next(record), CsvReadStatus::End);
  EXPECT_EQ(reader->Failure(), "");
}

TEST(WorkbookFromCalcTest, TheFirstSheetGivesItsCellsAsCalcShowsThem) {
  ExpectSheet("", {
      {1, {"case", "size", "material", "axial", "shear", "acceleration", "proof_factor", "ultimate_factor"}, ""},
      {2, {"flange 1", "M12", "Grade 8.8 (up to M16)", "12000", "3000", "", "1.25", "1.5"}, ""},
      // Rich text joined; =1+0.5 and =D2/8000 by their results.
      {3, {"lid, left", "M8", "A2-70", "0.1", "1e-5", "1.5", "1.5", "2"}, ""},
      // A text formula by its text, =1/0 and =NA() as their errors; Calc
      // keeps 15 significant digits, so 0.30000000000000004 comes as 0.3.
      {4, {"Pr\xC3\xBC" "fung \xC3\x98 12", "M12-A2-70", "#DIV/0!", "-2.5e20", "0.3", "#N/A"},
       "cell C4 holds the error #DIV/0!"},
      // Row 5 is empty; gaps before D6; "12 kN" is text.
      {6, {"last", "", "", "30000", "12 kN"}, ""},
  });
}

TEST(WorkbookFromCalcTest, OtherSheetsByName) {
  // A date is the number of days since 1899-12-30.
  ExpectSheet("Notes", {{1, {"checked by", "J. Smith"}, ""}, {2, {"date", "45413"}, ""}});
  ExpectSheet("Second set", {{1, {"case", "axial"}, ""}, {2, {"bolt 9", "42"}, ""}});
}

TEST(WorkbookFromCalcTest, AnUnknownSheetIsRefusedListingTheSheets) {
  std::string error;
  EXPECT_EQ(WorkbookReader::Open(ReadFile(kWorkbooks + "/LoadSets.xlsx"), "Second", error), nullptr);
  EXPECT_EQ(error, "The workbook has no sheet \"Second\"; its worksheets are \"Loads\", \"Notes\", \"Second set\"");
}

TEST(WorkbookFromCalcTest, GeneratedCasesComeAsTheirCsvGivesThem) {
  std::string error;
  const auto workbook = WorkbookReader::Open(ReadFile(kWorkbooks + "/GeneratedCases.xlsx"), "", error);
  ASSERT_NE(workbook, nullptr) << error;
  std::ifstream csv(kWorkbooks + "/GeneratedCases.csv", std::ios::binary);
  CsvReader reader(csv);
  CsvRecord fromCsv;
  CsvRecord fromWorkbook;
  while (reader.Next(fromCsv) != CsvReadStatus::End) {
    ASSERT_EQ(workbook->Next(fromWorkbook), CsvReadStatus::Record) << "line " << reader.RecordLine();
    EXPECT_EQ(workbook->RecordLine(), reader.RecordLine());
    ExpectSameFields(fromWorkbook.ToVector(), fromCsv.ToVector());
    if (HasFailure()) break;
  }
  EXPECT_EQ(workbook->Next(fromWorkbook), CsvReadStatus::End);
  EXPECT_EQ(workbook->Failure(), "");
}

}  // namespace
}  // namespace karnwell::loadset
