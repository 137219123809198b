// The main loop of a batch run: a header line, then one result row for
// each case record, written as the records are read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "loadset/cases/CaseColumns.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/cases/CsvWriter.h"
#include "loadset/methods/CheckMethod.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"
#include "loadset/report/ReportCollector.h"
#include "loadset/workbook/WorkbookReader.h"

namespace karnwell::loadset {

// The result column a lowest margin stands in: the von Mises check's
// ms_ultimate or ms_proof, told by whether it is ms_ultimate as that check
// has always told it, or any method's column by its name.
struct MarginColumn {
  MarginColumn() = default;
  MarginColumn(bool ofUltimate) : name(ofUltimate ? "ms_ultimate" : "ms_proof") {}
  MarginColumn(std::string_view column) : name(column) {}
  MarginColumn(const char* column) : name(column) {}
  operator std::string_view() const { return name; }

  std::string_view name = "ms_proof";
};

// The case with the lowest margin of safety.
struct WorstCase {
  std::string name;
  std::string size;
  std::string material;
  double margin = 0.0;  // the case's lowest margin: of the von Mises check, the lower of its two
  MarginColumn column;  // the result column it stands in
};

struct CaseCounts {
  std::uint64_t cases = 0;
  std::uint64_t failed = 0;
  std::uint64_t errors = 0;
  // Among the OK and FAIL cases, the first in file order of those with
  // the lowest margin; none when every case is an ERROR.
  std::optional<WorstCase> worst;
  // Line of the cases file on which the first ERROR record begins (its row,
  // for a worksheet); 0 for none.
  std::size_t firstErrorLine = 0;
  // What the numbers of records are: "line" of a text file, "row" of a sheet.
  const char* recordNoun = "line";
  // Read leniently: the number fields that were not plain numbers, and
  // where the first of them stood ("line 7, axial "12 kN" read as 12").
  std::uint64_t looseFields = 0;
  std::string firstLooseField;
  // Whole lines the method adds at the summary's end (CheckMethod::SummaryNotes).
  std::string notes;

  std::uint64_t Ok() const { return cases - failed - errors; }
};

// Told how many cases have been checked, after every
// kCasesPerProgressReport cases (LoadSetWatcher.h); its answer says whether
// to go on.
class CaseProgress {
 public:
  virtual bool Continue(std::uint64_t casesChecked) = 0;

 protected:
  ~CaseProgress() = default;
};

enum ExitStatus : int {
  kExitAllOk = 0,
  kExitSomeFailed = 1,
  kExitErrorOrCannotRun = 2,
};

// 0 when every case is OK, 1 when some failed and none had an error, 2 when
// some had an error.
ExitStatus ExitStatusFor(const CaseCounts& counts);

// Reads the header line of a case table of the von Mises check, or of
// method's columns with the run's values, and sets reader to the separator
// the header shows. On failure, error says why.
std::optional<CaseLayout> ReadCaseHeader(CsvReader& reader, std::string& error);
std::optional<CaseLayout> ReadCaseHeader(CsvReader& reader, const MethodColumns& method,
                                         std::span<const RunValue> values, std::string& error);

// Reads the header row of a worksheet's case table. On failure, error says why.
std::optional<CaseLayout> ReadCaseHeader(WorkbookReader& reader, std::string& error);
std::optional<CaseLayout> ReadCaseHeader(WorkbookReader& reader, const MethodColumns& method,
                                         std::span<const RunValue> values, std::string& error);

// The header of the results: the von Mises check's, or method's.
void WriteResultHeader(CsvWriter& writer);
void WriteResultHeader(CsvWriter& writer, const CheckMethod& method);

// The summary for standard error: the counts of OK, FAIL and ERROR cases,
// the case with the lowest margin of safety, the first ERROR's line and,
// when any field was read leniently, how many and the first.
std::string Summary(const CaseCounts& counts);

// Checks every record left in reader and writes its row. A record that is
// malformed, or whose field count differs from the header's, gives an error
// row. Stops early when the output stream fails, or when progress (which
// may be null) says not to go on; report, when given, sees every case as it
// is checked.
CaseCounts CheckCases(CsvReader& reader, const CaseLayout& layout, CaseChecker& checker, CsvWriter& writer,
                      CaseProgress* progress, ReportCollector* report = nullptr);
// The same for the rows of a worksheet: a row may end before the header's
// last column (its cells there are empty), but a value right of it, or an
// error cell, makes its case an ERROR.
CaseCounts CheckCases(WorkbookReader& reader, const CaseLayout& layout, CaseChecker& checker, CsvWriter& writer,
                      CaseProgress* progress, ReportCollector* report = nullptr);
// The same with any method, already told layout (CheckMethod::SetLayout).
CaseCounts CheckCases(CsvReader& reader, const CaseLayout& layout, CheckMethod& method, CsvWriter& writer,
                      CaseProgress* progress, ReportCollector* report = nullptr);
CaseCounts CheckCases(WorkbookReader& reader, const CaseLayout& layout, CheckMethod& method, CsvWriter& writer,
                      CaseProgress* progress, ReportCollector* report = nullptr);

}  // namespace karnwell::loadset
