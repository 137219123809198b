#include "loadset/methods/vonmises/VonMisesCheck.h"

#include <algorithm>

#include "loadset/cases/NumberText.h"
#include "text/Exceptions.h"
#include "text/ScaledNumber.h"
#include "text/StrictNumber.h"
#include "text/TextUtils.h"
#include "text/TextViews.h"

namespace karnwell::loadset {
namespace {

// The boxes behind the first ten numeric columns, in column order; the two
// margins of safety follow them.
constexpr std::array<ResultBox, 10> kBoxColumns = {
    ResultBox::BoltXSect, ResultBox::ProofStress, ResultBox::UltimateStress, ResultBox::AxialStress,
    ResultBox::ShearStress, ResultBox::P1Stress,  ResultBox::P2Stress,       ResultBox::VMStress,
    ResultBox::RFy,        ResultBox::RFu};
static_assert(kBoxColumns.size() + 2 == kNumberColumnCount);

// Units a user may write after a number, and what to tell them then.
struct UnitAdvice {
  std::initializer_list<std::string_view> units;
  const char* advice;
};
const UnitAdvice kLoadUnits = {{"N", "kN", "MN", "daN", "n", "kn", "lbf", "kgf", "kip", "kips", "Newton", "Newtons",
                                "newton", "newtons"},
                               " (write the number alone, and its unit in the header, as \"{column} [kN]\"; "
                               "loads without one are in N)"};
const UnitAdvice kAccelerationUnits = {{"g", "gn", "G", "m/s2", "m/s^2", "m/s\xc2\xb2"},
                                       " (the acceleration factor is in gn, without a unit)"};
const UnitAdvice kNoUnits = {{}, ""};

// The number fields of a case, in the order the calculation reads them: as
// messages name them, their column, the value of an empty or unreadable
// field, and the units a user may have written after the number.
struct NumberField {
  const char* name;
  const char* column;
  std::string_view CaseInputs::*text;
  double fallback;
  const UnitAdvice& units;
};
constexpr std::size_t kNumberFieldCount = 5;
const NumberField kNumberFields[kNumberFieldCount] = {
    {"axial load", "axial", &CaseInputs::axialLoad, 0.0, kLoadUnits},
    {"shear load", "shear", &CaseInputs::shearLoad, 0.0, kLoadUnits},
    {"acceleration factor", "acceleration", &CaseInputs::accelerationFactor, 1.5, kAccelerationUnits},
    {"proof factor", "proof_factor", &CaseInputs::proofFactor, 2.0, kNoUnits},
    {"ultimate factor", "ultimate_factor", &CaseInputs::ultimateFactor, 3.0, kNoUnits},
};

template <typename Table>
void IndexNames(const Table& table, auto& index) {
  for (std::int32_t i = 0; i < table.Length(); ++i) index.try_emplace(table[i].name, i);
}

// A plain number written with a decimal comma read as from_chars reads it
// with a point; the strict syntax gives the same value. False for any
// other text, which the strict syntax must read.
bool ReadPlainCommaNumber(std::string_view text, double& value) {
  constexpr std::size_t kLongest = 40;
  if (text.size() > kLongest || text.find('.') != std::string_view::npos) return false;
  char swapped[kLongest];
  for (std::size_t i = 0; i < text.size(); ++i) swapped[i] = text[i] == ',' ? '.' : text[i];
  return ReadPlainNumber(std::string_view(swapped, text.size()), value);
}

// Whether the strict syntax alone reads text, without the filter; then
// value is what TextToNumber reads it as.
bool ReadsStrictly(std::string_view text, double& value) {
  const char separator = DecimalSeparator();
  if (separator == '.' ? ReadPlainNumber(text, value) : ReadPlainCommaNumber(text, value)) return true;
  try {
    return ParseStrictNumber(text, DecimalSeparator(), value) == StrictResult::Ok;
  } catch (...) {
    return false;
  }
}

bool ReadsStrictly(std::string_view text) {
  double value = 0.0;
  return ReadsStrictly(text, value);
}

bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether text is a plain number followed by one of units, as in "12 kN" or
// "1.5g"; "1O000" (a letter O for a zero) is not.
bool IsNumberWithUnit(std::string_view text, const UnitAdvice& units) {
  std::size_t end = 0;
  while (end < text.size()) {
    const char c = text[end];
    const bool numberCharacter = (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '.';
    // An exponent letter belongs to the number only when digits follow it.
    const bool exponent = (c == 'e' || c == 'E') && end + 1 < text.size() &&
                          (HasDigit(text.substr(end + 1, 1)) ||
                           ((text[end + 1] == '+' || text[end + 1] == '-') && HasDigit(text.substr(end + 2, 1))));
    if (!numberCharacter && !exponent) break;
    ++end;
  }
  const std::string_view number = text.substr(0, end);
  std::string_view unit = text.substr(end);
  while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
  return HasDigit(number) && ReadsStrictly(number) &&
         std::find(units.units.begin(), units.units.end(), unit) != units.units.end();
}

// Advice for a field that is no plain number, where it is clear what went
// wrong: a decimal mark or thousands separator, or a unit.
std::string NotANumberAdvice(const NumberField& field, std::string_view text, bool decimalCommaPossible) {
  const char decimal = DecimalSeparator();
  const char other = decimal == '.' ? ',' : '.';
  if (text.find(other) != std::string_view::npos && HasDigit(text)) {
    double ignored = 0.0;
    if (decimal == '.' && decimalCommaPossible && ParseStrictNumber(text, ',', ignored) == StrictResult::Ok) {
      return " (a decimal comma: give --decimal-comma to read decimal commas)";
    }
    return std::string(" (write decimals with \"") + decimal + "\" and no thousands separator)";
  }
  if (IsNumberWithUnit(text, field.units)) {
    std::string advice = field.units.advice;
    if (const std::size_t at = advice.find("{column}"); at != std::string::npos) advice.replace(at, 8, field.column);
    return advice;
  }
  return {};
}

// Reads text as the exact product of its number and unit's factor to N.
// False when text is no number in the strict syntax; tooLarge tells when
// it is one, but the product is beyond the double range.
bool ReadsScaled(std::string_view text, const LoadUnit& unit, double& value, bool& tooLarge) {
  const StrictResult result = ParseStrictNumberScaled(text, DecimalSeparator(), unit.toBase, value);
  tooLarge = result == StrictResult::Overflow;
  return result == StrictResult::Ok;
}

const std::string& ProblemOfRow(const std::vector<std::string>& problems, std::int32_t row) {
  static const std::string none;
  return row >= 0 && static_cast<std::size_t>(row) < problems.size() ? problems[static_cast<std::size_t>(row)] : none;
}

}  // namespace

std::string LooseFieldText(const CaseInputs& inputs, std::size_t field) {
  const NumberField& number = kNumberFields[field];
  const std::string_view text = inputs.*number.text;
  return std::string(number.column) + " \"" + std::string(text) + "\" read as " +
         ShortestNumberText(TextToNumber(AnsiString(text), number.fallback));
}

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

std::string CaseChecker::StrictProblem(const CaseInputs& inputs, std::int32_t size, std::int32_t material,
                                       std::array<double, kNumberFieldCount>& values) const {
  if (const std::string& problem = ProblemOfRow(strict_.sizeRowProblems, size); !problem.empty()) return problem;
  if (const std::string& problem = ProblemOfRow(strict_.materialRowProblems, material); !problem.empty()) {
    return problem;
  }
  for (std::size_t i = 0; i < kNumberFieldCount; ++i) {
    const NumberField& field = kNumberFields[i];
    const std::string_view text = inputs.*field.text;
    values[i] = field.fallback;
    if (text.empty()) continue;
    const LoadUnit* unit = UnitOf(i);
    bool tooLarge = false;
    if (unit == nullptr ? ReadsStrictly(text, values[i]) : ReadsScaled(text, *unit, values[i], tooLarge)) continue;
    if (tooLarge) {
      return field.name + (" \"" + std::string(text)) + "\" " + std::string(unit->name) + " is too large a number in N";
    }
    return field.name + (" \"" + std::string(text)) + "\" is not a number" +
           NotANumberAdvice(field, text, reading_.decimalCommaPossible);
  }
  return {};
}

const LoadUnit* CaseChecker::UnitOf(std::size_t index) const {
  const LoadUnit* unit = index == 0 ? reading_.axialUnit : index == 1 ? reading_.shearUnit : nullptr;
  // N needs no scaling.
  return unit != nullptr && unit->toBase.digits == 1 && unit->toBase.exponent == 0 ? nullptr : unit;
}

std::array<double, kNumberFieldCount> CaseChecker::LenientValues(const CaseInputs& inputs) const {
  std::array<double, kNumberFieldCount> values;
  for (std::size_t i = 0; i < kNumberFieldCount; ++i) {
    const NumberField& field = kNumberFields[i];
    const std::string_view text = inputs.*field.text;
    values[i] = ViewToNumber(text, field.fallback);
    const LoadUnit* unit = UnitOf(i);
    if (unit == nullptr || text.empty()) continue;
    // A plain number is scaled as written; a text the window reads with
    // its leniency, as the shortest decimal of the value it reads.
    double scaled = 0.0;
    bool tooLarge = false;
    if (!ReadsScaled(text, *unit, scaled, tooLarge) && !tooLarge &&
        !ReadsScaled(ShortestDecimalText(values[i], DecimalSeparator()), *unit, scaled, tooLarge)) {
      scaled = values[i];  // the window's default for an unreadable text
    }
    if (tooLarge) throw EOverflow();
    values[i] = scaled;
  }
  return values;
}

void CaseChecker::CountLooseFields(const CaseInputs& inputs, CaseOutcome& outcome) const {
  for (std::size_t i = 0; i < std::size(kNumberFields); ++i) {
    const std::string_view text = inputs.*kNumberFields[i].text;
    if (text.empty() || ReadsStrictly(text)) continue;
    if (outcome.looseFields++ == 0) outcome.firstLooseField = i;
  }
}

void CaseChecker::Check(const CaseInputs& inputs, CaseOutcome& outcome) {
  outcome.looseFields = 0;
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
  try {
    if (strict_.enabled) {
      // Each field is read once: the strict syntax's value is the one the
      // window's reading gives a plain number.
      std::array<double, kNumberFieldCount> values;
      if (std::string problem = StrictProblem(inputs, size->second, material->second, values); !problem.empty()) {
        Fail(outcome, problem);
        return;
      }
      CalculateNumbers({values[0], values[1], values[2], values[3], values[4], size->second, material->second},
                       sizes_, materials_, collector_);
    } else {
      CountLooseFields(inputs, outcome);
      if (reading_.axialUnit == nullptr && reading_.shearUnit == nullptr) {
        CalculateViews({inputs.axialLoad, inputs.shearLoad, inputs.accelerationFactor, inputs.proofFactor,
                        inputs.ultimateFactor, size->second, material->second},
                       sizes_, materials_, collector_);
      } else {
        const std::array<double, kNumberFieldCount> values = LenientValues(inputs);
        CalculateNumbers({values[0], values[1], values[2], values[3], values[4], size->second, material->second},
                         sizes_, materials_, collector_);
      }
    }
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

}  // namespace karnwell::loadset
