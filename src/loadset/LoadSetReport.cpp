#include "loadset/LoadSetReport.h"

#include "data/BoltDataLoader.h"
#include "data/Sha256.h"
#include "loadset/HelpText.h"
#include "loadset/ReportPage.h"

namespace karnwell::batch {
namespace {

// A data file as the report names it: as given, or by its name alone when
// it is the default beside the program (where the program lies differs
// from machine to machine, and the page should not).
ReportInputFile DataFile(const char* role, const std::optional<std::string>& given, const std::string& toolDirectory,
                         const char* defaultName) {
  const std::string path = given.value_or(PathInDirectory(toolDirectory, defaultName));
  return {role, given ? *given : std::string(defaultName) + " (beside karnwell-batch)", FileSha256Hex(path)};
}

std::string ProgramName() {
  std::string program = kVersionText;
  while (!program.empty() && program.back() == '\n') program.pop_back();
  return program;
}

}  // namespace

LoadSetReport::LoadSetReport(const BatchOptions& options, std::string toolDirectory)
    : options_(options), toolDirectory_(std::move(toolDirectory)), file_(options.reportPath.value_or("")) {}

std::istream& LoadSetReport::Cases(std::istream& source) {
  hashing_ = std::make_unique<HashingInput>(*source.rdbuf());
  cases_ = std::make_unique<std::istream>(hashing_.get());
  return *cases_;
}

bool LoadSetReport::Write(const CaseCounts& counts) {
  ReportHeading heading;
  heading.title = options_.title.value_or("");
  heading.program = ProgramName();
  heading.reading = reading_;
  const bool fromInput = options_.casesPath == kStandardInputName;
  heading.inputs.push_back({"Cases", fromInput ? "standard input" : options_.casesPath,
                            hashing_ ? std::optional<std::string>(hashing_->HexDigest()) : std::nullopt});
  heading.inputs.push_back(DataFile("Sizes", options_.sizesPath, toolDirectory_, kBoltSizeFileName));
  heading.inputs.push_back(DataFile("Materials", options_.materialsPath, toolDirectory_, kBoltMaterialFileName));
  return file_.Commit(ReportPage(heading, counts, collector_));
}

}  // namespace karnwell::batch
