#include "loadset/LoadSetRun.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "loadset/HashingInput.h"
#include "loadset/methods/nasa5020b/Nasa5020bCheck.h"
#include "loadset/methods/vonmises/VonMisesMethod.h"
#include "loadset/cases/DecimalSeparatorKept.h"
#include "loadset/report/LoadSetReport.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

constexpr const char* kReportFailure = "Cannot write the report";
constexpr std::string_view kZipSignature("PK\x03\x04", 4);
// A workbook is read whole; a million load cases take some tens of MB.
constexpr std::size_t kLargestWorkbook = std::size_t{1} << 30;
constexpr std::size_t kWorkbookChunk = 64 * 1024;
constexpr const char* kWorkbookTooLarge = "the workbook is larger than 1 GiB, more than any table of load cases needs";
constexpr const char* kSheetOfTextFile = "--sheet picks a worksheet of an Excel workbook, but this is a text file";
constexpr const char* kDecimalCommaInWorkbook =
    "--decimal-comma is for text files: a workbook stores its numbers without a decimal mark of its own";
constexpr const char* kValuesOfNasaOnly = "--value gives inputs of --method nasa-std-5020b only";

std::string CancelledMessage(std::uint64_t cases) {
  return "karnwell-batch: cancelled after " + std::to_string(cases) + (cases == 1 ? " case" : " cases") +
         ": the results hold only those, and no summary or report follows";
}

// Everything one run works with: its inputs, the cases stream counted (and
// digested for the report), and the front end's watcher.
class Run final : public CaseProgress {
 public:
  Run(const LoadSetTables& tables, const LoadSetCases& cases, const LoadSetOptions& options,
      const LoadSetOutputs& outputs, LoadSetWatcher* watcher)
      : tables_(tables),
        cases_(cases),
        options_(options),
        outputs_(outputs),
        watcher_(watcher),
        counted_(std::make_unique<HashingInput>(*cases.bytes.rdbuf(), outputs.report != nullptr)),
        input_(counted_.get()) {
    if (outputs.report != nullptr) report_.emplace(options.title);
  }

  LoadSetResult Go();

  bool Continue(std::uint64_t casesChecked) override {
    if (watcher_ == nullptr) return true;
    watcher_->Progress(Figures(casesChecked));
    cancelled_ = watcher_->CancelRequested();
    return !cancelled_;
  }

 private:
  LoadSetProgress Figures(std::uint64_t casesChecked) const { return {casesChecked, counted_->BytesRead(), cases_.size}; }
  // A message that stops the run, after the cases file's name.
  LoadSetResult Stop(const std::string& message) {
    outputs_.messages << cases_.name << ": " << message << '\n';
    return {};
  }
  // The end of a cancelled run: the message in place of the summary.
  LoadSetResult Cancelled(LoadSetResult result) {
    result.cancelled = true;
    outputs_.messages << CancelledMessage(result.counts.cases) << '\n' << std::flush;
    return result;
  }
  LoadSetResult CheckWorkbook(std::string bytes);
  // Why the run cannot check by its method at all, or empty.
  std::string MethodProblem() const;

  template <typename Reader>
  LoadSetResult CheckAll(Reader& reader, const CaseLayout& layout);

  const LoadSetTables& tables_;
  const LoadSetCases& cases_;
  const LoadSetOptions& options_;
  const LoadSetOutputs& outputs_;
  LoadSetWatcher* watcher_;
  // On the heap: its buffer is larger than some stacks like.
  std::unique_ptr<HashingInput> counted_;
  std::istream input_;
  std::optional<LoadSetReport> report_;
  bool cancelled_ = false;
};

// Checks every case left in reader under layout, writes the results in the
// table's own dialect, then the summary and the report.
template <typename Reader>
LoadSetResult Run::CheckAll(Reader& reader, const CaseLayout& layout) {
  std::ostream& messages = outputs_.messages;
  const StrictReading strict{options_.strict, tables_.sizeRowProblems, tables_.materialRowProblems};
  std::optional<CaseChecker> checker;
  std::unique_ptr<CheckMethod> method;
  if (options_.method == MethodKind::VonMises) {
    checker.emplace(tables_.sizes, tables_.materials, strict);
    checker->SetReading({layout.Unit(CaseColumn::Axial), layout.Unit(CaseColumn::Shear), layout.Separator() != ','});
    method = std::make_unique<VonMisesMethod>(*checker);
  } else {
    method = std::make_unique<Nasa5020bMethod>(NasaTables{tables_.sizes, tables_.materials,
                                                          tables_.geometry.value_or(BoltSizeTable()), strict,
                                                          tables_.geometryRowProblems,
                                                          tables_.geometryDefaultProblems, tables_.geometryName});
  }
  if (std::string problem = method->SetLayout(layout); !problem.empty()) return Stop(problem);
  if (report_) report_->SetLayout(layout);
  CsvWriter results(outputs_.results, layout.Separator());
  WriteResultHeader(results, *method);
  LoadSetResult result;
  result.counts = CheckCases(reader, layout, *method, results, this, report_ ? &report_->Collector() : nullptr);
  result.cancelled = cancelled_;
  if (watcher_ != nullptr) watcher_->CheckingEnded(Figures(result.counts.cases));
  if (!results.Flush()) {
    // After lost output a summary would mislead, so none is given.
    messages << kOutputFailure << '\n';
    return result;
  }
  if constexpr (std::is_same_v<Reader, WorkbookReader>) {
    if (!cancelled_ && !reader.Failure().empty()) {
      // The rows before the damage are out; what they add up to is not.
      messages << cases_.name << ": " << reader.Failure() << '\n';
      return result;
    }
  }
  if (cancelled_) return Cancelled(std::move(result));
  // The summary goes only to the messages, so that the results stay a
  // clean table.
  messages << Summary(result.counts) << std::flush;
  if (report_) {
    std::vector<ReportInputFile> inputs = {{"Cases", cases_.name, counted_->HexDigest()}, tables_.sizesFile,
                                           tables_.materialsFile};
    // The diameters of the sizes, which only this method reads.
    if (options_.method == MethodKind::Nasa5020b) inputs.push_back(tables_.geometryFile);
    if (!report_->Write(result.counts, inputs, *outputs_.report)) {
      messages << kReportFailure << '\n';
      return result;
    }
    result.reportWritten = true;
  }
  result.exitStatus = ExitStatusFor(result.counts);
  return result;
}

std::string Run::MethodProblem() const {
  if (options_.method == MethodKind::VonMises) return options_.values.empty() ? std::string() : kValuesOfNasaOnly;
  return {};
}

// Reads the rest of a workbook whose first bytes are bytes, opens its sheet
// and checks its cases.
LoadSetResult Run::CheckWorkbook(std::string bytes) {
  if (options_.decimalComma) return Stop(kDecimalCommaInWorkbook);
  std::unique_ptr<char[]> chunk(new char[kWorkbookChunk]);
  for (std::streamsize got;
       (got = input_.rdbuf()->sgetn(chunk.get(), static_cast<std::streamsize>(kWorkbookChunk))) > 0;) {
    bytes.append(chunk.get(), static_cast<std::size_t>(got));
    if (bytes.size() > kLargestWorkbook) return Stop(kWorkbookTooLarge);
    if (!Continue(0)) {
      if (watcher_ != nullptr) watcher_->CheckingEnded(Figures(0));
      return Cancelled({});
    }
  }
  std::string error;
  const std::unique_ptr<WorkbookReader> reader =
      WorkbookReader::Open(std::move(bytes), options_.sheet.value_or(""), error);
  if (!reader) return Stop(error);
  const std::optional<CaseLayout> layout = ReadCaseHeader(*reader, ColumnsOf(options_.method), options_.values, error);
  if (!layout) return Stop(error);
  // A workbook stores its numbers with ".", whatever its user's locale.
  SetDecimalSeparator('.');
  if (report_) report_->SetReading(WorkbookReadingDescription(*layout, reader->SheetName()));
  return CheckAll(*reader, *layout);
}

LoadSetResult Run::Go() {
  if (std::string problem = MethodProblem(); !problem.empty()) return Stop(problem);
  // A workbook is a ZIP archive, whose first bytes are "PK\3\4"; any other
  // file is read as CSV, those bytes first.
  std::string start(kZipSignature.size(), '\0');
  start.resize(static_cast<std::size_t>(
      input_.rdbuf()->sgetn(start.data(), static_cast<std::streamsize>(start.size()))));
  if (start == kZipSignature) return CheckWorkbook(std::move(start));
  if (options_.sheet) return Stop(kSheetOfTextFile);
  CsvReader reader(input_);
  reader.Prepend(start);
  std::string error;
  const std::optional<CaseLayout> layout = ReadCaseHeader(reader, ColumnsOf(options_.method), options_.values, error);
  if (!layout) return Stop(error);
  if (options_.decimalComma && layout->Separator() == ',') return Stop(kDecimalCommaInCommaFile);
  // The cases are read, and their results written, with the decimal mark
  // the user declared; the data files were read with ".".
  SetDecimalSeparator(options_.decimalComma ? ',' : '.');
  if (report_) report_->SetReading(ReadingDescription(*layout, DecimalSeparator()));
  return CheckAll(reader, *layout);
}

}  // namespace

LoadSetResult RunLoadSet(const LoadSetTables& tables, const LoadSetCases& cases, const LoadSetOptions& options,
                         const LoadSetOutputs& outputs, LoadSetWatcher* watcher) {
  const DecimalSeparatorKept separator;
  return Run(tables, cases, options, outputs, watcher).Go();
}

}  // namespace karnwell::loadset
