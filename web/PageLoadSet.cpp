#include "web/PageLoadSet.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <sstream>
#include <streambuf>
#include <vector>

#include "data/BoltDataLoader.h"
#include "loadset/LoadSetRun.h"
#include "loadset/LoadSetTables.h"
#include "text/Exceptions.h"
#include "web/ShippedData.h"

// Hands bytes the engine wrote to the worker's script, which posts a copy
// to the page.
EM_JS(void, karnwell_page_results_out, (const char* bytes, int length), {
  Module["onResults"](HEAPU8.subarray(bytes, bytes + length));
});

// Tells the worker's script how far the run is: the bytes of the cases file
// read (a double holds any file size exactly) and the text to show.
EM_JS(void, karnwell_page_progress_out, (double bytesRead, const char* text), {
  Module["onProgress"](bytesRead, UTF8ToString(text));
});

namespace karnwell::page {
namespace {

constexpr std::size_t kCasesPiece = std::size_t{4} << 20;
constexpr std::size_t kResultsPiece = std::size_t{1} << 20;

// Gathers what the engine writes into pieces of 1 MiB for the page: each
// piece costs a copy and a message, whatever its size.
class ResultsOut final : public std::streambuf {
 public:
  ResultsOut() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

 protected:
  int_type overflow(int_type character) override {
    Pass();
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(character);
      pbump(1);
    }
    return traits_type::not_eof(character);
  }
  int sync() override {
    Pass();
    return 0;
  }

 private:
  void Pass() {
    const auto count = static_cast<int>(pptr() - pbase());
    if (count > 0) karnwell_page_results_out(pbase(), count);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  std::vector<char> buffer_ = std::vector<char>(kResultsPiece);
};

// The page shows how many cases are checked; Cancel ends the worker, so
// the engine is never asked to stop.
class ProgressOut final : public loadset::LoadSetWatcher {
 public:
  void Progress(const loadset::LoadSetProgress& progress) override { Tell(progress); }
  void CheckingEnded(const loadset::LoadSetProgress& progress) override { Tell(progress); }

 private:
  static void Tell(const loadset::LoadSetProgress& progress) {
    const std::string text = std::to_string(progress.cases) + (progress.cases == 1 ? " case" : " cases") + " checked";
    karnwell_page_progress_out(static_cast<double>(progress.bytesRead), text.c_str());
  }
};

// A data file as karnwell-batch names it: the user's by the name given on
// its command line, the shipped one as lying beside the program.
loadset::LoadSetDataFile DataFile(const std::optional<PageDataFile>& opened, const char* shippedName,
                                std::string_view shippedBytes) {
  if (opened) return {opened->name, opened->bytes, opened->name};
  return {shippedName, std::string(shippedBytes), loadset::NameBesideTool(shippedName)};
}

// The values of the lines of text, each NAME=TEXT; none, with error set,
// at the first line that is not.
std::optional<std::vector<loadset::RunValue>> ValuesOf(std::string_view text, std::string& error) {
  std::vector<loadset::RunValue> values;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    std::optional<loadset::RunValue> value = loadset::ReadRunValue(line, error);
    if (!value) return std::nullopt;
    values.push_back(std::move(*value));
  }
  return values;
}

PageLoadSetRun Run(const PageLoadSetJob& job) {
  PageLoadSetRun run;
  std::ostringstream messages;
  std::string error;
  const auto stop = [&run](const std::string& message) {
    run.status = loadset::kExitErrorOrCannotRun;
    run.summary = message + '\n';
    return run;
  };
  const std::optional<std::vector<loadset::RunValue>> values = ValuesOf(job.values, error);
  if (!values) return stop(error);
  std::optional<loadset::LoadSetTables> tables =
      loadset::ReadLoadSetTables(DataFile(job.sizes, kBoltSizeFileName, kShippedSizesText),
                                 DataFile(job.materials, kBoltMaterialFileName, kShippedMaterialsText), error);
  if (!tables) return stop(error);
  if (job.method == loadset::MethodKind::Nasa5020b &&
      !loadset::ReadGeometryTable(DataFile(job.geometry, loadset::kBoltGeometryFileName, kShippedGeometryText),
                                  *tables, error)) {
    return stop(error);
  }
  // Each read of the worker's file system is a read of the File through
  // FileReaderSync, which costs about a millisecond whatever its size: the
  // cases are read in pieces of 4 MiB.
  std::vector<char> casesBuffer(kCasesPiece);
  std::ifstream casesFile;
  casesFile.rdbuf()->pubsetbuf(casesBuffer.data(), static_cast<std::streamsize>(casesBuffer.size()));
  casesFile.open(job.casesName, std::ios::binary);
  if (!casesFile.is_open()) return stop(EFOpenError(job.casesName).Message());
  ResultsOut resultsOut;
  std::ostream results(&resultsOut);
  std::ostringstream report;
  ProgressOut progress;
  const loadset::LoadSetResult result =
      loadset::RunLoadSet(*tables, {casesFile, job.casesName, job.casesSize},
                          {job.strict, job.decimalComma, job.sheet, job.title, job.method, *values},
                          {results, messages, &report}, &progress);
  results.flush();
  run.status = result.exitStatus;
  run.summary = messages.str();
  if (result.reportWritten) run.report = report.str();
  return run;
}

}  // namespace

PageLoadSetRun RunPageLoadSet(const PageLoadSetJob& job) {
  try {
    return Run(job);
  } catch (const std::bad_alloc&) {
    PageLoadSetRun run;
    run.status = loadset::kExitErrorOrCannotRun;
    run.summary = job.casesName + ": the page ran out of memory checking it (its WebAssembly has at most 2 GiB); "
                  "karnwell-batch can check it\n";
    return run;
  }
}

}  // namespace karnwell::page
