#include "karnwell-batch/CaseCheck.h"

#include <algorithm>

#include "text/Exceptions.h"
#include "text/StrictNumber.h"
#include "text/TextUtils.h"

namespace karnwell::batch {
namespace {

// The boxes behind the first ten numeric columns, in column order; the two
// margins of safety follow them.
constexpr std::array<ResultBox, 10> kBoxColumns = {
    ResultBox::BoltXSect, ResultBox::ProofStress, ResultBox::UltimateStress, ResultBox::AxialStress,
    ResultBox::ShearStress, ResultBox::P1Stress,  ResultBox::P2Stress,       ResultBox::VMStress,
    ResultBox::RFy,        ResultBox::RFu};
static_assert(kBoxColumns.size() + 2 == kNumberColumnCount);

// The number fields of a case as messages name them, in the order the
// calculation reads them.
struct NumberField {
  const char* name;
  std::string_view CaseInputs::*text;
};
constexpr NumberField kNumberFields[] = {
    {"axial load", &CaseInputs::axialLoad},
    {"shear load", &CaseInputs::shearLoad},
    {"acceleration factor", &CaseInputs::accelerationFactor},
    {"proof factor", &CaseInputs::proofFactor},
    {"ultimate factor", &CaseInputs::ultimateFactor},
};

template <typename Table>
void IndexNames(const Table& table, auto& index) {
  for (std::int32_t i = 0; i < table.Length(); ++i) index.try_emplace(table[i].name, i);
}

// Whether the strict syntax alone reads text, without the filter.
bool ReadsStrictly(std::string_view text) {
  double value = 0.0;
  if (DecimalSeparator() == '.' && ReadPlainNumber(text, value)) return true;
  try {
    return ParseStrictNumber(text, DecimalSeparator(), value) == StrictResult::Ok;
  } catch (...) {
    return false;
  }
}

const std::string& ProblemOfRow(const std::vector<std::string>& problems, std::int32_t row) {
  static const std::string none;
  return row >= 0 && static_cast<std::size_t>(row) < problems.size() ? problems[static_cast<std::size_t>(row)] : none;
}

}  // namespace

double CaseOutcome::LowestMargin() const { return std::min(numbers[10], numbers[11]); }

std::array<std::string, kNumberColumnCount> NumberTexts(const CaseOutcome& outcome) {
  std::array<std::string, kNumberColumnCount> texts;
  if (outcome.verdict == CaseVerdict::Error) return texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = NumberToText(2, outcome.numbers[i]);
  return texts;
}

std::vector<std::string> RowProblems(const std::vector<LooseDataField>& loose, std::int32_t rows,
                                     const std::string& file) {
  std::vector<std::string> problems(static_cast<std::size_t>(std::max(rows, 0)));
  for (const LooseDataField& field : loose) {
    if (field.row < 0 || field.row >= rows) continue;
    std::string& problem = problems[static_cast<std::size_t>(field.row)];
    if (!problem.empty()) continue;
    const std::string where = " on line " + std::to_string(field.line) + " of " + file;
    problem = field.text.empty() ? field.column + where + " is empty"
                                 : field.column + (" \"" + field.text + "\"") + where + " is not a number";
  }
  return problems;
}

void ResultCollector::WriteResult(ResultBox box, double value, const AnsiString& /*text*/) {
  values_[Index(box)] = value;
}

void ResultCollector::SetColour(ResultBox box, BoxColour colour) { colours_[Index(box)] = colour; }

CaseChecker::CaseChecker(const BoltSizeTable& sizes, const BoltMaterialTable& materials, StrictReading strict)
    : sizes_(sizes), materials_(materials), strict_(std::move(strict)) {
  IndexNames(sizes_, sizeIndex_);
  IndexNames(materials_, materialIndex_);
}

void CaseChecker::Fail(CaseOutcome& outcome, const std::string& reason) const {
  outcome.verdict = CaseVerdict::Error;
  outcome.result = "ERROR: " + reason;
}

std::string CaseChecker::StrictProblem(const CaseInputs& inputs, std::int32_t size, std::int32_t material) const {
  if (const std::string& problem = ProblemOfRow(strict_.sizeRowProblems, size); !problem.empty()) return problem;
  if (const std::string& problem = ProblemOfRow(strict_.materialRowProblems, material); !problem.empty()) {
    return problem;
  }
  for (const NumberField& field : kNumberFields) {
    const std::string_view text = inputs.*field.text;
    if (!text.empty() && !ReadsStrictly(text)) return field.name + (" \"" + std::string(text)) + "\" is not a number";
  }
  return {};
}

void CaseChecker::Check(const CaseInputs& inputs, CaseOutcome& outcome) {
  const auto size = sizeIndex_.find(inputs.size);
  if (size == sizeIndex_.end()) {
    Fail(outcome, inputs.size.empty() ? "No size given" : "Unknown size \"" + std::string(inputs.size) + "\"");
    return;
  }
  const auto material = materialIndex_.find(inputs.material);
  if (material == materialIndex_.end()) {
    Fail(outcome, inputs.material.empty() ? "No material given"
                                          : "Unknown material \"" + std::string(inputs.material) + "\"");
    return;
  }
  outcome.sizeRow = size->second;
  outcome.materialRow = material->second;
  if (strict_.enabled) {
    if (std::string problem = StrictProblem(inputs, size->second, material->second); !problem.empty()) {
      Fail(outcome, problem);
      return;
    }
  }

  try {
    CalculateViews({inputs.axialLoad, inputs.shearLoad, inputs.accelerationFactor, inputs.proofFactor,
                    inputs.ultimateFactor, size->second, material->second},
                   sizes_, materials_, collector_);
  } catch (const Exception& error) {
    Fail(outcome, error.Message());
    return;
  }

  for (std::size_t i = 0; i < kBoxColumns.size(); ++i) outcome.numbers[i] = collector_.Value(kBoxColumns[i]);
  outcome.numbers[10] = collector_.Value(ResultBox::RFy) - 1.0;
  outcome.numbers[11] = collector_.Value(ResultBox::RFu) - 1.0;
  // The same test as the window's red background: a reserve factor below 1.
  const bool safe =
      collector_.Colour(ResultBox::RFy) == BoxColour::Normal && collector_.Colour(ResultBox::RFu) == BoxColour::Normal;
  outcome.verdict = safe ? CaseVerdict::Ok : CaseVerdict::Fail;
  outcome.result = safe ? "OK" : "FAIL";
}

}  // namespace karnwell::batch
