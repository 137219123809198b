#include "karnwell-batch/BatchTool.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "data/BoltDataLoader.h"
#include "data/FilePath.h"
#include "karnwell-batch/BatchOptions.h"
#include "karnwell-batch/HelpText.h"
#include "karnwell-batch/ProgressLine.h"
#include "karnwell-batch/ReplacingFile.h"
#include "karnwell-batch/RowListing.h"
#include "loadset/LoadSetRun.h"
#include "loadset/ProgramVersion.h"
#include "loadset/methods/nasa5020b/TorqueTension.h"
#include "loadset/verification/SelfTest.h"
#include "text/Exceptions.h"

namespace karnwell::batch {

// The command line is built on the load-set engine and names its parts as
// the engine does.
using namespace karnwell::loadset;
namespace {

// A data file as the command line names it: the path given, or the file of
// that name beside the program, which the report names by its name alone
// (where the program lies differs from machine to machine, and the page
// should not).
LoadSetDataFile DataFile(const std::optional<std::string>& given, const std::string& toolDirectory,
                         const char* defaultName) {
  if (given) return {*given, std::nullopt, *given};
  return {PathInDirectory(toolDirectory, defaultName), std::nullopt, NameBesideTool(defaultName)};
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

// The size of a cases file, when it is a regular file that can tell.
std::optional<std::uint64_t> CasesSize(const std::string& path) {
  if (path == kStandardInputName) return std::nullopt;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(NativePath(path), error);
  if (error) return std::nullopt;
  return static_cast<std::uint64_t>(size);
}

int Finish(CsvWriter& writer, int status, std::ostream& err) {
  if (writer.Flush()) return status;
  err << kOutputFailure << '\n';
  return kExitErrorOrCannotRun;
}

// The progress line on a terminal, from the engine's reports.
class TerminalWatcher final : public LoadSetWatcher {
 public:
  explicit TerminalWatcher(std::ostream& terminal) : line_(terminal, ProgressLine::Clock::now()) {}
  void Progress(const LoadSetProgress& progress) override {
    if (progress.cases > 0) line_.Update(progress.cases, ProgressLine::Clock::now());
  }
  void CheckingEnded(const LoadSetProgress& /*progress*/) override { line_.Finish(); }

 private:
  ProgressLine line_;
};

// --torque-tension FILE: the preload figures of the tests in FILE.
int RunTorqueTensionTests(const std::string& path, bool decimalComma, BatchStreams& streams) {
  std::ifstream file;
  std::istream* tests = OpenCases(path, streams.standardInput, file);
  if (tests == nullptr) {
    streams.standardError << EFOpenError(path).Message() << '\n';
    return kExitErrorOrCannotRun;
  }
  return RunTorqueTension(*tests, path == kStandardInputName ? "standard input" : path, decimalComma,
                          streams.standardOutput, streams.standardError);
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

  const bool nasa = options->method == MethodKind::Nasa5020b;
  if (options->selfTest) {
    if (nasa) return RunNasaSelfTest(toolDirectory, streams.standardOutput);
    return RunSelfTest(kReferenceCasesCsv, toolDirectory, streams.standardOutput);
  }
  if (options->torqueTensionPath) {
    return RunTorqueTensionTests(*options->torqueTensionPath, options->decimalComma, streams);
  }

  std::optional<LoadSetTables> tables =
      ReadLoadSetTables(DataFile(options->sizesPath, toolDirectory, kBoltSizeFileName),
                        DataFile(options->materialsPath, toolDirectory, kBoltMaterialFileName), error);
  // The window's check reads no geometry: a run of it does not need the file.
  if (!tables || (nasa && !ReadGeometryTable(DataFile(options->geometryPath, toolDirectory, kBoltGeometryFileName),
                                             *tables, error))) {
    err << error << '\n';
    return kExitErrorOrCannotRun;
  }

  if (options->list) {
    CsvWriter writer(streams.standardOutput);
    if (nasa) {
      WriteRowListing(tables->sizes, tables->materials, *tables->geometry, writer);
    } else {
      WriteRowListing(tables->sizes, tables->materials, writer);
    }
    return Finish(writer, kExitAllOk, err);
  }

  std::ifstream casesFile;
  std::istream* cases = OpenCases(options->casesPath, streams.standardInput, casesFile);
  if (cases == nullptr) {
    err << EFOpenError(options->casesPath).Message() << '\n';
    return kExitErrorOrCannotRun;
  }
  // The report's file is made ready before any case is read, so that a
  // report that cannot be written stops the run at once; the page replaces
  // it when the run is complete.
  std::optional<ReplacingFile> reportFile;
  std::ostringstream reportPage;
  if (options->reportPath) {
    reportFile.emplace(*options->reportPath);
    if (!reportFile->IsOpen()) {
      err << reportFile->Problem() << '\n';
      return kExitErrorOrCannotRun;
    }
  }

  const LoadSetCases run{*cases,
                         options->casesPath == kStandardInputName ? "standard input" : options->casesPath,
                         CasesSize(options->casesPath)};
  const LoadSetOptions reading{options->strict,  options->decimalComma, options->sheet, options->title.value_or(""),
                               options->method, options->values};
  const LoadSetOutputs outputs{streams.standardOutput, err, reportFile ? &reportPage : nullptr};
  std::optional<TerminalWatcher> watcher;
  if (streams.errorIsTerminal) watcher.emplace(err);
  const LoadSetResult result = RunLoadSet(*tables, run, reading, outputs, watcher ? &*watcher : nullptr);
  if (result.reportWritten && !reportFile->Commit(reportPage.str())) {
    err << reportFile->Problem() << '\n';
    return kExitErrorOrCannotRun;
  }
  return result.exitStatus;
}

}  // namespace karnwell::batch
