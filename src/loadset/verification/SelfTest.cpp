#include "loadset/verification/SelfTest.h"

#include <algorithm>
#include <stdexcept>

#include "data/BoltDataLoader.h"
#include "data/Sha256.h"
#include "loadset/CaseRun.h"
#include "loadset/ProgramVersion.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

constexpr const char* kIntroduction =
    "Runs each reference case of the manual's chapter \"Verification\" through this\n"
    "program's own calculation and number texts, on the data rows built into it when\n"
    "it was made (the data files as shipped, and the extra rows the cases need), so\n"
    "that data files edited beside the program do not change the verdict. The\n"
    "expected values were derived independently, in exact arithmetic, and are\n"
    "written as the program writes them: 2 decimals, then \"OK\", \"FAIL\" (a reserve\n"
    "factor below 1) or the error message. A case PASSes when every obtained text\n"
    "equals the expected one, so a case that is meant to FAIL or give an ERROR\n"
    "passes when it does so.\n";

// The program's name and version: the first line of --version.
std::string_view ProgramName() {
  const std::string_view version = kVersionText;
  return version.substr(0, version.find('\n'));
}

void WriteInputs(const ReferenceCase& reference, std::ostream& out) {
  out << "  size \"" << reference.size << "\", material \"" << reference.material << "\"\n  axial "
      << reference.axial << " N, shear " << reference.shear << " N, acceleration " << reference.acceleration
      << ", proof factor " << reference.proofFactor << ", ultimate factor " << reference.ultimateFactor << '\n';
}

// The expected and the obtained texts of a case on two lines, each number
// right-aligned to the wider of its two texts.
void WriteValues(const ReferenceCase& reference, const ReferenceOutcome& outcome, std::ostream& out) {
  std::string expected = "  expected:";
  std::string obtained = "  obtained:";
  for (std::size_t i = 0; i < kNumberColumnCount; ++i) {
    const std::string& want = reference.expectedNumbers[i];
    const std::string& got = outcome.numbers[i];
    const std::size_t width = std::max(want.size(), got.size());
    if (width == 0) continue;
    expected += std::string(width - want.size() + 1, ' ') + want;
    obtained += std::string(width - got.size() + 1, ' ') + got;
  }
  // An ERROR case has no numbers: its message follows the label at once.
  const char* gap = reference.expectedResult.starts_with("ERROR") ? " " : "  ";
  out << expected << gap << reference.expectedResult << '\n' << obtained << gap << outcome.result << '\n';
}

void WriteDifferences(const ReferenceCase& reference, const ReferenceOutcome& outcome, std::ostream& out) {
  const auto names = ExpectedNumberNames();
  for (const std::string_view column : outcome.differences) {
    const auto at = std::find(names.begin(), names.end(), column);
    const bool isResult = at == names.end();
    const std::size_t index = static_cast<std::size_t>(at - names.begin());
    const std::string& want = isResult ? reference.expectedResult : reference.expectedNumbers[index];
    const std::string& got = isResult ? outcome.result : outcome.numbers[index];
    out << "  differs: " << column << " expected \"" << want << "\", obtained \"" << got << "\"\n";
  }
}

void WriteDataFiles(const std::string& toolDirectory, const std::optional<std::string>& place, std::ostream& out) {
  if (place) {
    out << '\n' << *place;
  } else {
    out << "\nData files beside the program, in " << toolDirectory << "\n"
        << "(the window and karnwell-batch read these; the self-test does not):\n";
  }
  for (const ShippedDataFile* shipped : {&kShippedSizes, &kShippedMaterials}) {
    std::string sha256;
    out << "  " << shipped->name << ": ";
    switch (CheckDataFile(*shipped, toolDirectory, sha256)) {
      case DataFileState::Shipped:
        out << "as shipped\n    SHA-256 " << sha256 << '\n';
        break;
      case DataFileState::Edited:
        out << "EDITED\n    SHA-256 " << sha256 << "\n    shipped " << shipped->sha256 << '\n';
        break;
      case DataFileState::Missing:
        out << "MISSING or unreadable\n    shipped " << shipped->sha256 << '\n';
        break;
    }
  }
  out << "An edited or missing data file does not fail the self-test, but the results\n"
         "of the window and of karnwell-batch then rest on the rows it holds.\n";
}

}  // namespace

ReferenceOutcome RunReferenceCase(const ReferenceCase& reference, CaseChecker& checker) {
  CaseOutcome outcome;
  checker.Check(reference.Inputs(), outcome);
  ReferenceOutcome result;
  result.numbers = NumberTexts(outcome);
  result.result = outcome.result;
  const auto names = ExpectedNumberNames();
  for (std::size_t i = 0; i < kNumberColumnCount; ++i) {
    if (result.numbers[i] != reference.expectedNumbers[i]) result.differences.push_back(names[i]);
  }
  if (result.result != reference.expectedResult) result.differences.push_back("result");
  return result;
}

DataFileState CheckDataFile(const ShippedDataFile& shipped, const std::string& directory, std::string& sha256) {
  const std::optional<std::string> digest = FileSha256Hex(PathInDirectory(directory, shipped.name));
  sha256 = digest.value_or(std::string());
  if (!digest) return DataFileState::Missing;
  return *digest == shipped.sha256 ? DataFileState::Shipped : DataFileState::Edited;
}

int RunSelfTest(std::string_view casesCsv, const std::string& toolDirectory, std::ostream& out,
                const std::optional<std::string>& dataFilesPlace) {
  std::vector<ReferenceCase> cases;
  try {
    cases = ReadReferenceCases(casesCsv);
  } catch (const std::runtime_error& error) {
    out << "Self-test cannot run: " << error.what() << '\n' << std::flush;
    return kExitErrorOrCannotRun;
  }
  // The expected texts are written with "." for decimals.
  SetDecimalSeparator('.');
  BoltSizeTable sizes;
  BoltMaterialTable materials;
  LoadReferenceTables(sizes, materials);
  CaseChecker checker(sizes, materials);

  out << "Self-test of " << ProgramName() << ": " << cases.size() << " reference cases\n"
      << kIntroduction << "\nValues, in this order:";
  // Two lines of names, so that the heading fits a terminal of 80 columns.
  const auto names = ExpectedNumberNames();
  for (std::size_t i = 0; i < names.size(); ++i) out << (i == names.size() / 2 ? "\n  " : " ") << names[i];
  out << ", result\n";

  std::vector<std::string_view> failed;
  for (const ReferenceCase& reference : cases) {
    const ReferenceOutcome outcome = RunReferenceCase(reference, checker);
    out << '\n' << reference.id << ": " << reference.covers << '\n';
    WriteInputs(reference, out);
    WriteValues(reference, outcome, out);
    WriteDifferences(reference, outcome, out);
    out << "  " << (outcome.Passed() ? "PASS" : "FAIL") << ' ' << reference.id << '\n';
    if (!outcome.Passed()) failed.push_back(reference.id);
  }

  WriteDataFiles(toolDirectory, dataFilesPlace, out);
  if (failed.empty()) {
    out << "\nSelf-test PASSED: all " << cases.size() << " reference cases give their expected values.\n";
  } else {
    out << "\nSelf-test FAILED: " << failed.size() << " of " << cases.size()
        << (failed.size() == 1 ? " reference cases does not give its" : " reference cases do not give their")
        << " expected values:";
    for (const std::string_view id : failed) out << ' ' << id;
    out << "\nDo not use this installation's results; reinstall the program.\n";
  }
  out << std::flush;
  if (!out) return kExitErrorOrCannotRun;
  return failed.empty() ? kExitAllOk : kExitSomeFailed;
}

}  // namespace karnwell::loadset
