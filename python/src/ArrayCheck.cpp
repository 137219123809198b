#include "ArrayCheck.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "text/ScaledNumber.h"
#include "text/TextUtils.h"

namespace karnwell::python {
namespace {

using loadset::CaseChecker;
using loadset::CaseInputs;
using loadset::CaseOutcome;
using loadset::CaseVerdict;

// The name of the one row of a table whose values the caller gives.
constexpr const char* kGivenRow = "given";
constexpr std::string_view kErrorPrefix = "ERROR: ";

// A number as the text a cases file would hold for it: the shortest that
// reads back to exactly that double ("nan" and "inf" for those, which the
// strict reading refuses as the tool does).
std::string CaseText(double value) { return ShortestDecimalText(value, '.'); }

// A value given in place of a data-file row that is no finite number.
std::string NotANumber(const char* name, double value) {
  return std::string(name) + " \"" + CaseText(value) + "\" is not a number";
}

// Sets row to the values of case i given directly, or says why it cannot.
std::string TakeGivenSize(const SizeColumn& column, std::size_t i, boltsize& row) {
  const double area = column.area[i];
  if (!std::isfinite(area)) return NotANumber("area", area);
  row.area = area;
  return {};
}
std::string TakeGivenMaterial(const MaterialColumn& column, std::size_t i, boltmaterial& row) {
  const double proof = column.proof[i];
  const double ultimate = column.ultimate[i];
  if (!std::isfinite(proof)) return NotANumber("proof", proof);
  if (!std::isfinite(ultimate)) return NotANumber("ultimate", ultimate);
  row.proof = proof;
  row.ultimate = ultimate;
  return {};
}

template <typename Table>
Table GivenRowTable() {
  Table table;
  table.SetLength(1);
  table[0].name = kGivenRow;
  return table;
}

}  // namespace

void CheckArrays(const ArrayCheckJob& job, const loadset::LoadSetTables& tables, ArrayCheckOutput& output) {
  // The cases' numbers are written with ".", as the texts above are.
  SetDecimalSeparator('.');
  const bool sizesGiven = job.size.area != nullptr;
  const bool materialsGiven = job.material.proof != nullptr;
  // The checker shares these tables' rows: a given row is set for each case
  // before it is checked.
  BoltSizeTable givenSizes = GivenRowTable<BoltSizeTable>();
  BoltMaterialTable givenMaterials = GivenRowTable<BoltMaterialTable>();
  CaseChecker checker(sizesGiven ? givenSizes : tables.sizes, materialsGiven ? givenMaterials : tables.materials,
                      loadset::StrictReading{job.strict,
                                             sizesGiven ? std::vector<std::string>{} : tables.sizeRowProblems,
                                             materialsGiven ? std::vector<std::string>{} : tables.materialRowProblems});
  std::array<std::string, 5> texts;
  CaseOutcome outcome;
  for (std::size_t i = 0; i < job.count; ++i) {
    std::string problem;
    if (sizesGiven) problem = TakeGivenSize(job.size, i, givenSizes[0]);
    if (problem.empty() && materialsGiven) problem = TakeGivenMaterial(job.material, i, givenMaterials[0]);
    if (problem.empty()) {
      texts[0] = CaseText(job.axial[i]);
      texts[1] = CaseText(job.shear[i]);
      texts[2] = CaseText(job.acceleration[i]);
      texts[3] = CaseText(job.proofFactor[i]);
      texts[4] = CaseText(job.ultimateFactor[i]);
      const CaseInputs inputs{sizesGiven ? std::string_view(kGivenRow)
                                         : std::string_view(job.size.names.at(static_cast<std::size_t>(job.size.codes[i]))),
                              materialsGiven ? std::string_view(kGivenRow)
                                             : std::string_view(job.material.names.at(
                                                   static_cast<std::size_t>(job.material.codes[i]))),
                              texts[0], texts[1], texts[2], texts[3], texts[4]};
      checker.Check(inputs, outcome);
      if (outcome.verdict == CaseVerdict::Error) problem = outcome.result.substr(kErrorPrefix.size());
    }
    if (!problem.empty()) {
      for (double* column : output.numbers) column[i] = std::numeric_limits<double>::quiet_NaN();
      output.verdicts[i] = static_cast<std::int8_t>(CaseVerdict::Error);
      output.errors.emplace_back(i, std::move(problem));
      continue;
    }
    for (std::size_t column = 0; column < output.numbers.size(); ++column) {
      output.numbers[column][i] = outcome.numbers[column];
    }
    output.verdicts[i] = static_cast<std::int8_t>(outcome.verdict);
  }
}

}  // namespace karnwell::python
