// loadset/verification: the reference cases with their answers, built into
// the program, and the self-test that runs them and checks the data files.
//
// karnwell-batch --self-test: the reference cases run through this
// program's own calculation and number texts on the data rows built into
// it, each shown with its expected and obtained values, then whether the
// data files beside the program are the ones shipped.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "loadset/methods/vonmises/VonMisesCheck.h"
#include "loadset/verification/ReferenceCases.h"
#include "loadset/verification/ReferenceData.h"

namespace karnwell::loadset {

// What one reference case gave.
struct ReferenceOutcome {
  std::array<std::string, kNumberColumnCount> numbers;  // empty for an ERROR
  std::string result;
  // The columns (ExpectedNumberNames, then "result") whose text differs
  // from the expected one, in column order.
  std::vector<std::string_view> differences;

  bool Passed() const { return differences.empty(); }
};

ReferenceOutcome RunReferenceCase(const ReferenceCase& reference, CaseChecker& checker);

enum class DataFileState { Shipped, Edited, Missing };

// Whether the file of that name in directory holds the shipped bytes; the
// SHA-256 of what it holds goes to sha256 (empty when it cannot be read).
DataFileState CheckDataFile(const ShippedDataFile& shipped, const std::string& directory, std::string& sha256);

// Runs every case of the table casesCsv (laid out as ReferenceCases.csv) on
// the built-in data rows and reports the data files in toolDirectory, all
// to out. Returns 0 when every case gives its expected texts, 1 when one
// does not, 2 when the table cannot be read or out fails. Edited or
// missing data files are reported but change no status.
// dataFilesPlace, when given, heads the report of the data files in place
// of "Data files beside the program, in DIR" and the line after it: a
// front end whose data files are not files beside a program (the page's,
// opened from a user's disk) says where they came from, whole lines each
// ending in a newline, the last in ":".
int RunSelfTest(std::string_view casesCsv, const std::string& toolDirectory, std::ostream& out,
                const std::optional<std::string>& dataFilesPlace = std::nullopt);

// The same for the NASA-STD-5020B check (--self-test --method
// nasa-std-5020b): its cases, from a table laid out as
// Nasa5020bReferenceCases.csv, on the built-in rows and the shipped
// geometry, and BoltGeometry.csv among the data files reported.
int RunNasaSelfTest(std::string_view casesCsv, const std::string& toolDirectory, std::ostream& out,
                    const std::optional<std::string>& dataFilesPlace = std::nullopt);
inline int RunNasaSelfTest(const std::string& toolDirectory, std::ostream& out) {
  return RunNasaSelfTest(kNasaReferenceCasesCsv, toolDirectory, out);
}

}  // namespace karnwell::loadset
