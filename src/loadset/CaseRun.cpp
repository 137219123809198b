#include "loadset/CaseRun.h"

#include "loadset/LoadSetWatcher.h"
#include "loadset/methods/vonmises/VonMisesMethod.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

// The reason a record cannot be checked at all, or empty when it can.
std::string RecordProblem(CsvReadStatus status, const CsvReader& reader, const CsvRecord& record,
                          const CaseLayout& layout) {
  return CsvRecordProblem(status, reader, record, layout.FieldCount());
}

std::string RecordProblem(CsvReadStatus status, const WorkbookReader& reader, const CsvRecord& record,
                          const CaseLayout& layout) {
  if (status == CsvReadStatus::Malformed) return reader.Problem();
  for (std::size_t i = layout.FieldCount(); i < record.Size(); ++i) {
    if (!record[i].empty()) {
      return "cell " + CellName({static_cast<std::uint32_t>(reader.RecordLine()), static_cast<std::uint32_t>(i + 1)}) +
             " holds a value right of the header's last column";
    }
  }
  return {};
}

const char* RecordNoun(const CsvReader&) { return "line"; }
const char* RecordNoun(const WorkbookReader&) { return "row"; }

// The loop over the records of any source that reads like CsvReader, with
// a RecordProblem for it.
template <typename Source>
CaseCounts CheckRecords(Source& reader, const CaseLayout& layout, CheckMethod& method, CsvWriter& writer,
                        CaseProgress* progress, ReportCollector* report) {
  CaseCounts counts;
  counts.recordNoun = RecordNoun(reader);
  CsvRecord record;
  for (CsvReadStatus status; (status = reader.Next(record)) != CsvReadStatus::End && writer.Good();) {
    const auto field = [&](CaseColumn column) { return layout.Field(record, column); };
    if (std::string problem = RecordProblem(status, reader, record, layout); !problem.empty()) {
      method.Refuse(problem);
    } else {
      method.Check(record);
    }
    const CheckOutcome outcome = method.Outcome();
    if (outcome.looseFields != 0) {
      if (counts.looseFields == 0) {
        counts.firstLooseField = "line " + std::to_string(reader.RecordLine()) + ", " +
                                 method.LooseFieldText(record, outcome.firstLooseField);
      }
      counts.looseFields += outcome.looseFields;
    }

    writer.Field(field(CaseColumn::Case));
    writer.Field(field(CaseColumn::Size));
    writer.Field(field(CaseColumn::Material));
    method.WriteResults(writer);
    writer.EndRecord();

    ++counts.cases;
    if (outcome.verdict == CaseVerdict::Fail) ++counts.failed;
    if (outcome.verdict == CaseVerdict::Error) {
      ++counts.errors;
      if (counts.firstErrorLine == 0) counts.firstErrorLine = reader.RecordLine();
    } else if (!counts.worst || outcome.lowestMargin < counts.worst->margin) {
      // Only a lower margin replaces the worst case: of equal ones the
      // first in the file stays.
      counts.worst = WorstCase{std::string(field(CaseColumn::Case)), std::string(field(CaseColumn::Size)),
                               std::string(field(CaseColumn::Material)), outcome.lowestMargin,
                               outcome.lowestMarginColumn};
    }
    if (report != nullptr) {
      method.AddToReport(
          {field(CaseColumn::Case), field(CaseColumn::Size), field(CaseColumn::Material), reader.RecordLine()},
          *report);
    }
    if (progress != nullptr && counts.cases % kCasesPerProgressReport == 0 && !progress->Continue(counts.cases)) {
      break;
    }
  }
  counts.notes = method.SummaryNotes();
  return counts;
}

// The von Mises check of checker as the method of a run on layout.
template <typename Source>
CaseCounts CheckRecordsByVonMises(Source& reader, const CaseLayout& layout, CaseChecker& checker, CsvWriter& writer,
                                  CaseProgress* progress, ReportCollector* report) {
  VonMisesMethod method(checker);
  method.SetLayout(layout);
  return CheckRecords(reader, layout, method, writer, progress, report);
}

}  // namespace

ExitStatus ExitStatusFor(const CaseCounts& counts) {
  if (counts.errors > 0) return kExitErrorOrCannotRun;
  return counts.failed > 0 ? kExitSomeFailed : kExitAllOk;
}

std::optional<CaseLayout> ReadCaseHeader(CsvReader& reader, std::string& error) {
  return ReadCaseHeader(reader, kVonMisesColumns, {}, error);
}

std::optional<CaseLayout> ReadCaseHeader(CsvReader& reader, const MethodColumns& method,
                                         std::span<const RunValue> values, std::string& error) {
  // The header names known columns, so it shows how the file separates
  // its fields; every record is then read with that separator.
  reader.SetSeparator(HeaderSeparator(std::string(reader.PeekLine())));
  CsvRecord header;
  switch (reader.Next(header)) {
    case CsvReadStatus::End:
      error = "No header line: the first line must name the columns (" + AcceptedCaseColumns(method) + ")";
      return std::nullopt;
    case CsvReadStatus::Malformed:
      error = "Malformed header line: " + reader.Problem();
      return std::nullopt;
    case CsvReadStatus::Record:
      break;
  }
  return CaseLayout::FromHeader(header, reader.Separator(), method, values, error);
}

std::string Summary(const CaseCounts& counts) {
  std::string summary = "karnwell-batch: " + std::to_string(counts.cases) + (counts.cases == 1 ? " case: " : " cases: ") +
                        std::to_string(counts.Ok()) + " OK, " + std::to_string(counts.failed) + " FAIL, " +
                        std::to_string(counts.errors) + " ERROR\n";
  if (counts.worst) {
    const WorstCase& worst = *counts.worst;
    summary += "Lowest margin of safety: " + NumberToText(2, worst.margin) + " (" + std::string(worst.column) +
               "), case \"" + worst.name + "\", size \"" + worst.size + "\", material \"" + worst.material + "\"\n";
  } else {
    summary += "Lowest margin of safety: none, no case was checked without an error\n";
  }
  if (counts.firstErrorLine != 0) {
    summary += "First ERROR: " + std::string(counts.recordNoun) + " " + std::to_string(counts.firstErrorLine) + "\n";
  }
  if (counts.looseFields != 0) {
    summary += std::to_string(counts.looseFields) +
               (counts.looseFields == 1 ? " field was not a plain number and was read as the window reads it"
                                        : " fields were not plain numbers and were read as the window reads them") +
               "; first: " + counts.firstLooseField + "\n";
  }
  return summary + counts.notes;
}

std::optional<CaseLayout> ReadCaseHeader(WorkbookReader& reader, std::string& error) {
  return ReadCaseHeader(reader, kVonMisesColumns, {}, error);
}

std::optional<CaseLayout> ReadCaseHeader(WorkbookReader& reader, const MethodColumns& method,
                                         std::span<const RunValue> values, std::string& error) {
  CsvRecord header;
  switch (reader.Next(header)) {
    case CsvReadStatus::End:
      error = reader.Failure().empty() ? "The worksheet \"" + reader.SheetName() +
                                             "\" is empty: its first row must name the columns (" +
                                             AcceptedCaseColumns(method) + ")"
                                       : reader.Failure();
      return std::nullopt;
    case CsvReadStatus::Malformed:
      error = "The header row " + std::to_string(reader.RecordLine()) + ": " + reader.Problem();
      return std::nullopt;
    case CsvReadStatus::Record:
      break;
  }
  // The results of a workbook's cases are written as a plain CSV table.
  return CaseLayout::FromHeader(header, ',', method, values, error);
}

void WriteResultHeader(CsvWriter& writer) {
  for (std::string_view name : kResultColumnNames) writer.Field(name);
  writer.EndRecord();
}

void WriteResultHeader(CsvWriter& writer, const CheckMethod& method) {
  for (const CaseColumn column : {CaseColumn::Case, CaseColumn::Size, CaseColumn::Material}) {
    writer.Field(kCaseColumnNames[static_cast<std::size_t>(column)]);
  }
  for (std::string_view name : method.ResultColumns()) writer.Field(name);
  writer.EndRecord();
}

CaseCounts CheckCases(CsvReader& reader, const CaseLayout& layout, CaseChecker& checker, CsvWriter& writer,
                      CaseProgress* progress, ReportCollector* report) {
  return CheckRecordsByVonMises(reader, layout, checker, writer, progress, report);
}

CaseCounts CheckCases(WorkbookReader& reader, const CaseLayout& layout, CaseChecker& checker, CsvWriter& writer,
                      CaseProgress* progress, ReportCollector* report) {
  return CheckRecordsByVonMises(reader, layout, checker, writer, progress, report);
}

CaseCounts CheckCases(CsvReader& reader, const CaseLayout& layout, CheckMethod& method, CsvWriter& writer,
                      CaseProgress* progress, ReportCollector* report) {
  return CheckRecords(reader, layout, method, writer, progress, report);
}

CaseCounts CheckCases(WorkbookReader& reader, const CaseLayout& layout, CheckMethod& method, CsvWriter& writer,
                      CaseProgress* progress, ReportCollector* report) {
  return CheckRecords(reader, layout, method, writer, progress, report);
}

}  // namespace karnwell::loadset
