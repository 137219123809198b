/*
 * Runs reference cases through the program's calculation, writes a report to a stream and turns
 * the outcome into an exit code. Both self-tests print an introduction, each case with its
 * expected and obtained texts, the state of the data files beside the program, and a verdict.
 * RunSelfTest checks its cases one by one through RunReferenceCase, while RunNasaSelfTest gets the
 * texts of all cases at once and compares them itself. A table that cannot be read ends the run
 * before the report begins. The state of the data files is shown but does not reach the verdict.
 */
#include "loadset/verification/SelfTest.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <stdexcept>

#include "data/BoltDataLoader.h"
#include "data/Sha256.h"
#include "loadset/CaseRun.h"
#include "loadset/ProgramVersion.h"
#include "loadset/verification/Nasa5020bReferenceCases.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

// Printed as it stands, so its claims must stay true of the code: the cases run on the rows of
// LoadReferenceTables, and texts are compared whole, with no tolerance.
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

constexpr const char* kNasaIntroduction =
    "Runs each reference case of the NASA-STD-5020B fastener check (--method\n"
    "nasa-std-5020b) through this program's own calculation and number texts, on the\n"
    "data rows built into it when it was made (the data files as shipped, and the\n"
    "extra rows the cases need), so that data files edited beside the program do not\n"
    "change the verdict. The expected values were derived independently, in exact\n"
    "arithmetic, and are written as the program writes them: 2 decimals, the check\n"
    "that governs, then \"OK\", \"FAIL\" (a margin of safety below 0) or the error\n"
    "message. A case PASSes when every obtained text equals the expected one, so a\n"
    "case that is meant to FAIL or give an ERROR passes when it does so.\n";

// The program's name and version: the first line of --version.
std::string_view ProgramName() {
  // If the version text is a single line, find gives npos and substr keeps all of it. The view
  // returned points into kVersionText.
  const std::string_view version = kVersionText;
  return version.substr(0, version.find('\n'));
}

// Prints the table's own texts, so an input that is meant to be refused shows exactly as the case
// gives it.
void WriteInputs(const ReferenceCase& reference, std::ostream& out) {
  out << "  size \"" << reference.size << "\", material \"" << reference.material << "\"\n  axial "
      << reference.axial << " N, shear " << reference.shear << " N, acceleration " << reference.acceleration
      << ", proof factor " << reference.proofFactor << ", ultimate factor " << reference.ultimateFactor << '\n';
}

// The expected and the obtained texts of a case on two lines, each number
// right-aligned to the wider of its two texts, and its result after them.
void WriteAligned(std::span<const std::string> wanted, std::span<const std::string> gotten,
                  const std::string& wantedResult, const std::string& gottenResult, std::ostream& out) {
  std::string expected = "  expected:";
  std::string obtained = "  obtained:";
  // The index runs over wanted but reads gotten too, so gotten must have at least as many entries.
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const std::string& want = wanted[i];
    const std::string& got = gotten[i];
    const std::size_t width = std::max(want.size(), got.size());
    // A number that is empty on both sides takes no room. Otherwise, "12.30" against "9.81" gives
    // width 5, so the first gets one space before it and the second two.
    if (width == 0) continue;
    expected += std::string(width - want.size() + 1, ' ') + want;
    obtained += std::string(width - got.size() + 1, ' ') + got;
  }
  // An ERROR case has no numbers: its message follows the label at once.
  const char* gap = wantedResult.starts_with("ERROR") ? " " : "  ";
  // Both lines use the gap chosen from the wanted result. As the numbers are padded alike, the two
  // results start in the same column even when only one of them is an error.
  out << expected << gap << wantedResult << '\n' << obtained << gap << gottenResult << '\n';
}

void WriteValues(const ReferenceCase& reference, const ReferenceOutcome& outcome, std::ostream& out) {
  WriteAligned(reference.expectedNumbers, outcome.numbers, reference.expectedResult, outcome.result, out);
}

void WriteDifferences(const ReferenceCase& reference, const ReferenceOutcome& outcome, std::ostream& out) {
  const auto names = ExpectedNumberNames();
  for (const std::string_view column : outcome.differences) {
    // The differences hold column names, not positions. A name not found among the numbers is
    // "result", whose texts are kept outside the arrays; index is then one past their end and must
    // not be used.
    const auto at = std::find(names.begin(), names.end(), column);
    const bool isResult = at == names.end();
    const std::size_t index = static_cast<std::size_t>(at - names.begin());
    const std::string& want = isResult ? reference.expectedResult : reference.expectedNumbers[index];
    const std::string& got = isResult ? outcome.result : outcome.numbers[index];
    out << "  differs: " << column << " expected \"" << want << "\", obtained \"" << got << "\"\n";
  }
}

void WriteDataFiles(std::initializer_list<const ShippedDataFile*> files, const std::string& toolDirectory,
                    const std::optional<std::string>& place, std::ostream& out) {
  // The given text replaces only this heading; the files are still looked up in toolDirectory. No
  // line end is added after it, so the text must bring its own.
  if (place) {
    out << '\n' << *place;
  } else {
    out << "\nData files beside the program, in " << toolDirectory << "\n"
        << "(the window and karnwell-batch read these; the self-test does not):\n";
  }
  for (const ShippedDataFile* shipped : files) {
    std::string sha256;
    out << "  " << shipped->name << ": ";
    // CheckDataFile fills sha256 for a file it could read and leaves it empty for a missing one,
    // which is why that case shows only the shipped digest.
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

// The inputs a NASA-STD-5020B case gives, as name=text, on lines of at
// most 80 columns.
void WriteNasaInputs(const std::vector<std::string>& columns, const std::vector<std::string>& inputs,
                     std::ostream& out) {
  // One space here and one before each input make an indent of two.
  std::string line = " ";
  for (std::size_t i = 0; i < columns.size() && i < inputs.size(); ++i) {
    if (inputs[i].empty()) continue;
    std::string input(" ");
    input.append(columns[i]).append("=");
    // Quotes show where a text with spaces ends, since spaces also separate the inputs.
    const bool quoted = inputs[i].find(' ') != std::string::npos;
    if (quoted) input.append("\"");
    input.append(inputs[i]);
    if (quoted) input.append("\"");
    // A line of 70 takes an input of 10 characters but not one of 11. The first test keeps an
    // input too long for any line from leaving an empty line before it.
    if (line.size() > 1 && line.size() + input.size() > 80) {
      out << line << '\n';
      line.resize(1);  // the indent alone
    }
    line += input;
  }
  if (line.size() > 1) out << line << '\n';
}

int WriteVerdict(std::size_t cases, const std::vector<std::string_view>& failed, std::ostream& out) {
  if (failed.empty()) {
    out << "\nSelf-test PASSED: all " << cases << " reference cases give their expected values.\n";
  } else {
    out << "\nSelf-test FAILED: " << failed.size() << " of " << cases
        << (failed.size() == 1 ? " reference cases does not give its" : " reference cases do not give their")
        << " expected values:";
    for (const std::string_view id : failed) out << ' ' << id;
    out << "\nDo not use this installation's results; reinstall the program.\n";
  }
  // Flushing first brings out write errors that buffering would hide, such as a full disk. If the
  // report could not be written, the exit code says so whatever the cases gave.
  out << std::flush;
  if (!out) return kExitErrorOrCannotRun;
  return failed.empty() ? kExitAllOk : kExitSomeFailed;
}

}  // namespace

ReferenceOutcome RunReferenceCase(const ReferenceCase& reference, CaseChecker& checker) {
  CaseOutcome outcome;
  checker.Check(reference.Inputs(), outcome);
  ReferenceOutcome result;
  result.numbers = NumberTexts(outcome);
  result.result = outcome.result;
  // Differences are collected in column order with the result last. They are views of the texts in
  // kResultColumnNames, so they stay valid after this local array is gone.
  const auto names = ExpectedNumberNames();
  for (std::size_t i = 0; i < kNumberColumnCount; ++i) {
    if (result.numbers[i] != reference.expectedNumbers[i]) result.differences.push_back(names[i]);
  }
  if (result.result != reference.expectedResult) result.differences.push_back("result");
  return result;
}

DataFileState CheckDataFile(const ShippedDataFile& shipped, const std::string& directory, std::string& sha256) {
  const std::optional<std::string> digest = FileSha256Hex(PathInDirectory(directory, shipped.name));
  // Set on every path, so a digest from an earlier call cannot remain in the caller's string.
  sha256 = digest.value_or(std::string());
  if (!digest) return DataFileState::Missing;
  // Compares the characters of the digests, so both must be in lowercase hex.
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
  // The tables are filled before the checker is made from them, and this one checker serves all
  // the cases.
  LoadReferenceTables(sizes, materials);
  CaseChecker checker(sizes, materials);

  out << "Self-test of " << ProgramName() << ": " << cases.size() << " reference cases\n"
      << kIntroduction << "\nValues, in this order:";
  // Two lines of names, so that the heading fits a terminal of 80 columns.
  const auto names = ExpectedNumberNames();
  // With twelve names the line breaks before the seventh, at i == 6.
  for (std::size_t i = 0; i < names.size(); ++i) out << (i == names.size() / 2 ? "\n  " : " ") << names[i];
  out << ", result\n";

  // Holds views of the ids inside cases, so cases must stay unchanged until the verdict is
  // written.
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

  // Only sizes and materials are listed, as LoadReferenceTables takes no geometry.
  WriteDataFiles({&kShippedSizes, &kShippedMaterials}, toolDirectory, dataFilesPlace, out);
  return WriteVerdict(cases.size(), failed, out);
}

int RunNasaSelfTest(std::string_view casesCsv, const std::string& toolDirectory, std::ostream& out,
                    const std::optional<std::string>& dataFilesPlace) {
  NasaReferenceTable table;
  std::vector<std::vector<std::string>> obtained;
  // The expected texts are written with "." for decimals.
  SetDecimalSeparator('.');
  // Running the cases is inside the try as well, because the check can refuse the table's columns.
  // The decimal separator has to be set before this, since the result texts are made here and not
  // while printing.
  try {
    table = ReadNasaReferenceCases(casesCsv);
    obtained = RunNasaReferenceCases(table);
  } catch (const std::runtime_error& error) {
    out << "Self-test cannot run: " << error.what() << '\n' << std::flush;
    return kExitErrorOrCannotRun;
  }
  out << "Self-test of " << ProgramName() << ", --method nasa-std-5020b: " << table.cases.size()
      << " reference cases\n"
      << kNasaIntroduction << "\nValues, in this order:";
  // On lines of at most 80 columns.
  std::size_t width = std::string_view("Values, in this order:").size();
  // Stops before the last name, which is written as ", result" after the loop. At width 75 a name
  // of 4 characters still fits, 75 + 1 + 4 = 80; one of 5 wraps, and width becomes 2 + 5 = 7.
  for (std::size_t i = 0; i + 1 < kNasaResultColumns.size(); ++i) {
    const std::string_view name = kNasaResultColumns[i];
    const bool wrap = width + 1 + name.size() > 80;
    out << (wrap ? "\n  " : " ") << name;
    width = (wrap ? 2 : width + 1) + name.size();
  }
  out << ", result\n";

  std::vector<std::string_view> failed;
  for (std::size_t c = 0; c < table.cases.size(); ++c) {
    const NasaReferenceCase& reference = table.cases[c];
    // A case for which no row came back gets an empty list. The conditional makes a temporary,
    // which the const reference keeps alive for this pass of the loop.
    const std::vector<std::string>& got = c < obtained.size() ? obtained[c] : std::vector<std::string>();
    out << '\n' << reference.id << ": " << reference.covers << '\n';
    WriteNasaInputs(table.inputColumns, reference.inputs, out);
    const std::size_t last = kNasaResultColumns.size() - 1;
    // Reads a text past the end of a list as empty, so a short row is compared like one with empty
    // fields and is never indexed out of range.
    const auto text = [](const std::vector<std::string>& texts, std::size_t i) {
      return i < texts.size() ? texts[i] : std::string();
    };
    std::vector<std::string> wanted;
    std::vector<std::string> gotten;
    // Both lists get exactly last entries, as WriteAligned needs; the result is handed over
    // separately.
    for (std::size_t i = 0; i < last; ++i) {
      wanted.push_back(text(reference.expected, i));
      gotten.push_back(text(got, i));
    }
    WriteAligned(wanted, gotten, text(reference.expected, last), text(got, last), out);
    bool passed = true;
    // Runs up to and including last, so the result counts too. An ERROR case with no row therefore
    // still fails: its numbers match as empty, but its message does not.
    for (std::size_t i = 0; i <= last; ++i) {
      if (text(reference.expected, i) == text(got, i)) continue;
      passed = false;
      out << "  differs: " << kNasaResultColumns[i] << " expected \"" << text(reference.expected, i)
          << "\", obtained \"" << text(got, i) << "\"\n";
    }
    out << "  " << (passed ? "PASS" : "FAIL") << ' ' << reference.id << '\n';
    if (!passed) failed.push_back(reference.id);
  }
  // Geometry is listed here as well, because NasaReferenceTables also reads the shipped geometry
  // rows.
  WriteDataFiles({&kShippedSizes, &kShippedMaterials, &kShippedGeometry}, toolDirectory, dataFilesPlace, out);
  return WriteVerdict(table.cases.size(), failed, out);
}

}  // namespace karnwell::loadset
