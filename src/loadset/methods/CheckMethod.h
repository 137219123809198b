// One way of checking a load case, as the run sees it: the columns it
// reads, the result columns it writes, and the check of one record. The
// run around it (the CSV and workbook readers, the dialects, the units,
// the summary and the exit status) is the same for every method.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "loadset/cases/CaseColumns.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/cases/CsvWriter.h"

namespace karnwell::loadset {

enum class CaseVerdict { Ok, Fail, Error };

// What a run counts and names of each case, whatever its method.
struct CheckOutcome {
  CaseVerdict verdict = CaseVerdict::Error;
  // "OK", "FAIL" or "ERROR: " and the reason.
  std::string_view result;
  // OK and FAIL cases: the lowest margin of safety and its result column.
  double lowestMargin = 0.0;
  std::string_view lowestMarginColumn;
  // Read leniently: how many fields were neither empty nor plain numbers,
  // and the first of them (a column for LooseFieldText).
  std::uint32_t looseFields = 0;
  std::size_t firstLooseField = 0;
};

// The outcome of a case of verdict and result, with the loose fields of a
// lenient reading; an OK or FAIL case also gives its lowest margin.
inline CheckOutcome OutcomeOf(CaseVerdict verdict, std::string_view result, std::uint32_t looseFields,
                              std::size_t firstLooseField, double lowestMargin, std::string_view lowestMarginColumn) {
  CheckOutcome outcome{verdict, result, 0.0, {}, looseFields, firstLooseField};
  if (verdict != CaseVerdict::Error) {
    outcome.lowestMargin = lowestMargin;
    outcome.lowestMarginColumn = lowestMarginColumn;
  }
  return outcome;
}

struct CaseNames;
class ReportCollector;

class CheckMethod {
 public:
  virtual ~CheckMethod() = default;

  // The columns it reads, case, size and material first, and its name.
  virtual const MethodColumns& Columns() const = 0;
  // The result columns it writes after case, size and material, result last.
  virtual std::span<const std::string_view> ResultColumns() const = 0;
  // The layout of the table, before its first case is checked; it stays
  // valid while cases are checked. A message when the run cannot go on
  // (a value given for the whole run that cannot be read), else empty.
  virtual std::string SetLayout(const CaseLayout& layout) = 0;

  // Checks the case of record, laid out as SetLayout said.
  virtual void Check(const CsvRecord& record) = 0;
  // Makes the outcome an ERROR with reason: a record that cannot be
  // checked at all (malformed, or of the wrong width).
  virtual void Refuse(const std::string& reason) = 0;
  // The last case's outcome.
  virtual CheckOutcome Outcome() const = 0;
  // Writes the last case's result fields after case, size and material,
  // its result last; empty fields for what an ERROR case does not have.
  virtual void WriteResults(CsvWriter& writer) const = 0;
  // A loose field of record (Outcome().firstLooseField) as the summary
  // names it: its column, its text and the value it was read as, as in
  // axial "12 kN" read as 12.
  virtual std::string LooseFieldText(const CsvRecord& record, std::size_t column) const = 0;
  // What the summary adds at its end for the cases checked so far, whole
  // lines; empty for nothing.
  virtual std::string SummaryNotes() const { return {}; }
  // Gives the last case to the load-set report.
  virtual void AddToReport(const CaseNames& names, ReportCollector& report) const = 0;
};

}  // namespace karnwell::loadset
