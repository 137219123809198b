#include "karnwell-batch/BatchTool.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "data/BoltDataLoader.h"
#include "data/FilePath.h"
#include "loadset/BatchOptions.h"
#include "loadset/CaseRun.h"
#include "loadset/HelpText.h"
#include "loadset/LoadSetReport.h"
#include "loadset/RowListing.h"
#include "loadset/SelfTest.h"
#include "text/Exceptions.h"
#include "text/TextUtils.h"

namespace karnwell::batch {
namespace {

constexpr const char* kOutputFailure = "Cannot write the results to standard output";
constexpr std::string_view kZipSignature("PK\x03\x04", 4);
// A workbook is read whole; a million load cases take some tens of MB.
constexpr std::size_t kLargestWorkbook = std::size_t{1} << 30;
constexpr const char* kWorkbookTooLarge = "the workbook is larger than 1 GiB, more than any table of load cases needs";
constexpr const char* kSheetOfTextFile = "--sheet picks a worksheet of an Excel workbook, but this is a text file";
constexpr const char* kDecimalCommaInWorkbook =
    "--decimal-comma is for text files: a workbook stores its numbers without a decimal mark of its own";
constexpr const char* kDecimalCommaInCommaFile =
    "--decimal-comma needs a file separated by \";\" or tabs: in a comma-separated file a decimal comma would split "
    "the number into two fields";

// Both tables, loaded as the window loads them; false (with the message on
// standard error) when a file cannot be opened. With strict reading, notes
// which rows hold a field that was not read strictly.
bool LoadTables(const BatchOptions& options, const std::string& toolDirectory, BoltSizeTable& sizes,
                BoltMaterialTable& materials, StrictReading& strict, std::ostream& err) {
  const std::string sizesPath = options.sizesPath.value_or(PathInDirectory(toolDirectory, kBoltSizeFileName));
  const std::string materialsPath =
      options.materialsPath.value_or(PathInDirectory(toolDirectory, kBoltMaterialFileName));
  std::vector<LooseDataField> looseSizes;
  std::vector<LooseDataField> looseMaterials;
  try {
    LoadBoltSizes(sizesPath, sizes, options.strict ? &looseSizes : nullptr);
    LoadBoltMaterials(materialsPath, materials, options.strict ? &looseMaterials : nullptr);
  } catch (const Exception& error) {
    err << error.Message() << '\n';
    return false;
  }
  strict.enabled = options.strict;
  if (options.strict) {
    strict.sizeRowProblems = RowProblems(looseSizes, sizes.Length(), sizesPath);
    strict.materialRowProblems = RowProblems(looseMaterials, materials.Length(), materialsPath);
  }
  return true;
}

// The cases stream: standard input for "-", else the named file, opened as
// bytes so that line breaks reach the reader unchanged. Null when the file
// cannot be opened.
std::istream* OpenCases(const std::string& path, std::istream& standardInput, std::ifstream& file) {
  if (path == kStandardInputName) return &standardInput;
  std::error_code ignored;
  if (std::filesystem::is_directory(NativePath(path), ignored)) return nullptr;
  file.open(NativePath(path), std::ios::binary);
  return file.is_open() ? &file : nullptr;
}

int Finish(CsvWriter& writer, int status, std::ostream& err) {
  if (writer.Flush()) return status;
  err << kOutputFailure << '\n';
  return kExitErrorOrCannotRun;
}

// What checking the cases of one run needs besides their source.
struct RunContext {
  const BatchOptions& options;
  StrictReading strict;
  const BoltSizeTable& sizes;
  const BoltMaterialTable& materials;
  std::string source;  // the cases file as messages name it
  BatchStreams& streams;
  LoadSetReport* report;
};

// Checks every case left in reader under layout, writes the results in the
// table's own dialect, then the summary and the report.
template <typename Reader>
int CheckAll(const RunContext& run, Reader& reader, const CaseLayout& layout) {
  std::ostream& err = run.streams.standardError;
  CsvWriter results(run.streams.standardOutput, layout.Separator());
  WriteResultHeader(results);
  CaseChecker checker(run.sizes, run.materials, run.strict);
  checker.SetReading({layout.Unit(CaseColumn::Axial), layout.Unit(CaseColumn::Shear), layout.Separator() != ','});
  std::optional<ProgressLine> progress;
  if (run.streams.errorIsTerminal) progress.emplace(err, ProgressLine::Clock::now());
  const CaseCounts counts = CheckCases(reader, layout, checker, results, progress ? &*progress : nullptr,
                                       run.report != nullptr ? &run.report->Collector() : nullptr);
  if (!results.Flush()) {
    // After lost output a summary would mislead, so none is given.
    err << kOutputFailure << '\n';
    return kExitErrorOrCannotRun;
  }
  if constexpr (std::is_same_v<Reader, WorkbookReader>) {
    if (!reader.Failure().empty()) {
      // The rows before the damage are out; what they add up to is not.
      err << run.source << ": " << reader.Failure() << '\n';
      return kExitErrorOrCannotRun;
    }
  }
  // The summary goes only to standard error, so that the results stay a
  // clean table.
  err << Summary(counts) << std::flush;
  if (run.report != nullptr && !run.report->Write(counts)) {
    err << run.report->Problem() << '\n';
    return kExitErrorOrCannotRun;
  }
  return ExitStatusFor(counts);
}

// Reads the rest of a workbook whose first bytes are start, opens its sheet
// and checks its cases.
int CheckWorkbook(const RunContext& run, std::string bytes, std::istream& rest) {
  std::ostream& err = run.streams.standardError;
  if (run.options.decimalComma) {
    err << run.source << ": " << kDecimalCommaInWorkbook << '\n';
    return kExitErrorOrCannotRun;
  }
  char chunk[64 * 1024];
  for (std::streamsize got; (got = rest.rdbuf()->sgetn(chunk, sizeof chunk)) > 0;) {
    bytes.append(chunk, static_cast<std::size_t>(got));
    if (bytes.size() > kLargestWorkbook) {
      err << run.source << ": " << kWorkbookTooLarge << '\n';
      return kExitErrorOrCannotRun;
    }
  }
  std::string error;
  const std::unique_ptr<WorkbookReader> reader =
      WorkbookReader::Open(std::move(bytes), run.options.sheet.value_or(""), error);
  if (!reader) {
    err << run.source << ": " << error << '\n';
    return kExitErrorOrCannotRun;
  }
  const std::optional<CaseLayout> layout = ReadCaseHeader(*reader, error);
  if (!layout) {
    err << run.source << ": " << error << '\n';
    return kExitErrorOrCannotRun;
  }
  // A workbook stores its numbers with ".", whatever its user's locale.
  SetDecimalSeparator('.');
  if (run.report != nullptr) run.report->SetReading(WorkbookReadingDescription(*layout, reader->SheetName()));
  return CheckAll(run, *reader, *layout);
}

}  // namespace

int RunBatchTool(const std::vector<std::string>& arguments, const std::string& toolDirectory, BatchStreams streams) {
  std::ostream& err = streams.standardError;
  std::string error;
  const std::optional<BatchOptions> options = ParseBatchOptions(arguments, error);
  if (!options) {
    err << error << "\nTry \"karnwell-batch --help\".\n";
    return kExitErrorOrCannotRun;
  }
  if (options->help) {
    streams.standardOutput << kHelpText << std::flush;
    return streams.standardOutput ? kExitAllOk : kExitErrorOrCannotRun;
  }
  if (options->version) {
    streams.standardOutput << kVersionText << std::flush;
    return streams.standardOutput ? kExitAllOk : kExitErrorOrCannotRun;
  }

  if (options->selfTest) return RunSelfTest(kReferenceCasesCsv, toolDirectory, streams.standardOutput);

  // Loads and reads use "." for decimals, whatever the user's locale says.
  SetDecimalSeparator('.');
  BoltSizeTable sizes;
  BoltMaterialTable materials;
  StrictReading strict;
  if (!LoadTables(*options, toolDirectory, sizes, materials, strict, err)) return kExitErrorOrCannotRun;

  CsvWriter writer(streams.standardOutput);
  if (options->list) {
    WriteRowListing(sizes, materials, writer);
    return Finish(writer, kExitAllOk, err);
  }

  std::ifstream casesFile;
  std::istream* cases = OpenCases(options->casesPath, streams.standardInput, casesFile);
  if (cases == nullptr) {
    err << EFOpenError(options->casesPath).Message() << '\n';
    return kExitErrorOrCannotRun;
  }
  // The report's file is made ready before any case is read; the cases
  // reach the reader through the report, which digests them.
  std::optional<LoadSetReport> report;
  if (options->reportPath) {
    report.emplace(*options, toolDirectory);
    if (!report->Ready()) {
      err << report->Problem() << '\n';
      return kExitErrorOrCannotRun;
    }
    cases = &report->Cases(*cases);
  }
  const std::string source = options->casesPath == kStandardInputName ? "standard input" : options->casesPath;
  const RunContext run{*options, std::move(strict), sizes, materials, source, streams, report ? &*report : nullptr};

  // A workbook is a ZIP archive, whose first bytes are "PK\3\4"; any other
  // file is read as CSV, those bytes first.
  std::string start(kZipSignature.size(), '\0');
  start.resize(static_cast<std::size_t>(cases->rdbuf()->sgetn(start.data(), static_cast<std::streamsize>(start.size()))));
  if (start == kZipSignature) return CheckWorkbook(run, std::move(start), *cases);
  if (options->sheet) {
    err << source << ": " << kSheetOfTextFile << '\n';
    return kExitErrorOrCannotRun;
  }
  CsvReader reader(*cases);
  reader.Prepend(start);
  const std::optional<CaseLayout> layout = ReadCaseHeader(reader, error);
  if (!layout) {
    err << source << ": " << error << '\n';
    return kExitErrorOrCannotRun;
  }
  if (options->decimalComma && layout->Separator() == ',') {
    err << source << ": " << kDecimalCommaInCommaFile << '\n';
    return kExitErrorOrCannotRun;
  }
  // The cases are read, and their results written, with the decimal mark
  // the user declared; the data files were read with ".".
  SetDecimalSeparator(options->decimalComma ? ',' : '.');
  if (report) report->SetReading(ReadingDescription(*layout, DecimalSeparator()));
  return CheckAll(run, reader, *layout);
}

}  // namespace karnwell::batch
