/*
 * Reads the self-test's case table strictly by position and fills the tables its cases run on.
 * ReadReferenceCases holds the header against the input names, the names from ExpectedNumberNames
 * and "result" before it stores a record, so that the fields can then be copied by index alone.
 * The first mismatch throws, and no partial list is returned.
 */
#include "loadset/verification/ReferenceCases.h"

#include <iterator>
#include <sstream>
#include <stdexcept>

#include "data/BoltDataLoader.h"
#include "data/TextFileLines.h"
#include "loadset/cases/CaseColumns.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/verification/ReferenceData.h"

namespace karnwell::loadset {
namespace {

// The columns before the expected numbers, in table order, and where each
// one goes.
constexpr std::string_view kInputNames[] = {"case",  "covers",       "size",         "material",       "axial",
                                            "shear", "acceleration", "proof_factor", "ultimate_factor"};
// Runs parallel to kInputNames: entry i is the member that receives column i. The assertion below
// compares only the lengths, so a change of order must be made in both arrays.
constexpr std::string ReferenceCase::*kInputFields[] = {
    &ReferenceCase::id,    &ReferenceCase::covers,       &ReferenceCase::size,
    &ReferenceCase::material, &ReferenceCase::axial,     &ReferenceCase::shear,
    &ReferenceCase::acceleration, &ReferenceCase::proofFactor, &ReferenceCase::ultimateFactor};
constexpr std::size_t kInputCount = std::size(kInputNames);
static_assert(std::size(kInputFields) == kInputCount);
// The last 1 is the result column. With twelve numbers this is 9 + 12 + 1 = 22 fields: inputs at 0
// to 8, numbers at 9 to 20, the result at 21.
constexpr std::size_t kFieldCount = kInputCount + kNumberColumnCount + 1;

// Lines of an embedded data file without its comments, as the window reads them.
std::vector<AnsiString> DataLines(std::string_view text) {
  std::vector<AnsiString> lines = SplitLines(text);
  DropCommentLines(lines);
  return lines;
}

}  // namespace

std::array<std::string_view, kNumberColumnCount> ExpectedNumberNames() {
  // The result table's columns from area to ms_ultimate.
  std::array<std::string_view, kNumberColumnCount> names{};
  // The offset passes over the three leading columns of the result table, so names[0] is
  // kResultColumnNames[3].
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kResultColumnNames[3 + i];
  return names;
}

std::vector<ReferenceCase> ReadReferenceCases(std::string_view csv) {
  std::istringstream in{std::string(csv)};
  CsvReader reader(in);
  CsvRecord record;
  if (reader.Next(record) != CsvReadStatus::Record || record.Size() != kFieldCount) {
    throw std::runtime_error("the reference cases have no header of " + std::to_string(kFieldCount) + " columns");
  }
  const auto numberNames = ExpectedNumberNames();
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const std::string_view expected = i < kInputCount                       ? kInputNames[i]
                                       : i < kInputCount + kNumberColumnCount ? numberNames[i - kInputCount]
                                                                              : "result";
    if (record[i] != expected) {
      throw std::runtime_error("column " + std::to_string(i + 1) + " of the reference cases is \"" +
                               std::string(record[i]) + "\", not \"" + std::string(expected) + "\"");
    }
  }

  std::vector<ReferenceCase> cases;
  for (CsvReadStatus status; (status = reader.Next(record)) != CsvReadStatus::End;) {
    if (status == CsvReadStatus::Malformed || record.Size() != kFieldCount) {
      throw std::runtime_error("the reference case on line " + std::to_string(reader.RecordLine()) +
                               " is not a record of " + std::to_string(kFieldCount) + " fields");
    }
    ReferenceCase& reference = cases.emplace_back();
    // Fields are kept as the texts they are; nothing is converted, so a case may hold an input
    // that the check is meant to refuse.
    for (std::size_t i = 0; i < kInputCount; ++i) reference.*kInputFields[i] = record[i];
    for (std::size_t i = 0; i < kNumberColumnCount; ++i) reference.expectedNumbers[i] = record[kInputCount + i];
    reference.expectedResult = record[kFieldCount - 1];
  }
  return cases;
}

void LoadReferenceTables(BoltSizeTable& sizes, BoltMaterialTable& materials) {
  // Comments are dropped from each file by itself, then the extra rows are joined after the
  // shipped ones. One FillBoltSizes call reads them all, so the extra rows go through the same
  // reading as the shipped ones.
  std::vector<AnsiString> sizeLines = DataLines(kShippedSizes.bytes);
  const std::vector<AnsiString> extraLines = DataLines(kReferenceSizesText);
  sizeLines.insert(sizeLines.end(), extraLines.begin(), extraLines.end());
  FillBoltSizes(sizeLines, sizes);
  FillBoltMaterials(DataLines(kShippedMaterials.bytes), materials);
}

}  // namespace karnwell::loadset
