/*
 * Turns one load case given as text into twelve numbers, a verdict and a result text. Check finds
 * the size and material rows by name, then reads the number fields either strictly, where the
 * first problem ends the case, or leniently, where odd fields are counted. The calculation writes
 * into the checker's one ResultCollector, from which Check copies values and colours. Number
 * fields go by their index in kNumberFields, so its order ties together UnitOf, the values arrays
 * and firstLooseField.
 */
#include "loadset/methods/vonmises/VonMisesCheck.h"

#include <algorithm>

#include "loadset/cases/NumberFields.h"
#include "loadset/cases/NumberText.h"
#include "loadset/methods/RowIndex.h"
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
// Ten boxes and two margins fill the 12 columns; a box added without its column would shift the
// margins at indexes 10 and 11.
static_assert(kBoxColumns.size() + 2 == kNumberColumnCount);

// The number fields of a case, in the order the calculation reads them: as
// messages name them, their column, the value of an empty or unreadable
// field, and the units a user may have written after the number.
struct NumberField {
  const char* name;
  const char* column;
  // A pointer to member, so that one loop can read each field in turn from whichever case it is
  // given.
  std::string_view CaseInputs::*text;
  double fallback;
  const UnitAdvice& units;
};
constexpr std::size_t kNumberFieldCount = 5;
const NumberField kNumberFields[kNumberFieldCount] = {
    {"axial load", "axial", &CaseInputs::axialLoad, 0.0, kLoadUnitAdvice},
    {"shear load", "shear", &CaseInputs::shearLoad, 0.0, kLoadUnitAdvice},
    {"acceleration factor", "acceleration", &CaseInputs::accelerationFactor, 1.5, kAccelerationUnitAdvice},
    {"proof factor", "proof_factor", &CaseInputs::proofFactor, 2.0, kNoUnitAdvice},
    {"ultimate factor", "ultimate_factor", &CaseInputs::ultimateFactor, 3.0, kNoUnitAdvice},
};

}  // namespace

// field must be an index into kNumberFields and is not checked. The value shown is the number as
// read, before any scaling from a load unit; an unreadable proof factor shows its fallback, 2.
std::string LooseFieldText(const CaseInputs& inputs, std::size_t field) {
  const NumberField& number = kNumberFields[field];
  const std::string_view text = inputs.*number.text;
  return std::string(number.column) + " \"" + std::string(text) + "\" read as " +
         ShortestNumberText(TextToNumber(AnsiString(text), number.fallback));
}

// Indexes 10 and 11 are ms_proof and ms_ultimate: reserve factors of 1.25 and 1.10 give margins of
// 0.25 and 0.10, so 0.10.
double CaseOutcome::LowestMargin() const { return std::min(numbers[10], numbers[11]); }

std::array<std::string, kNumberColumnCount> NumberTexts(const CaseOutcome& outcome) {
  std::array<std::string, kNumberColumnCount> texts;
  if (outcome.verdict == CaseVerdict::Error) return texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = NumberToText(2, outcome.numbers[i]);
  return texts;
}

std::vector<std::string> RowProblems(const std::vector<LooseDataField>& loose, std::int32_t rows,
                                     const std::string& file) {
  // A negative count becomes 0 first, since the cast to size_t would turn it into a huge size.
  std::vector<std::string> problems(static_cast<std::size_t>(std::max(rows, 0)));
  for (const LooseDataField& field : loose) {
    if (field.row < 0 || field.row >= rows) continue;
    std::string& problem = problems[static_cast<std::size_t>(field.row)];
    // The first loose field of a row gives its reason; later ones of the same row are passed over.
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

// The indexes are built from the members, not the parameters, so the row numbers they give belong
// to the tables later passed to the calculation.
CaseChecker::CaseChecker(const BoltSizeTable& sizes, const BoltMaterialTable& materials, StrictReading strict)
    : sizes_(sizes), materials_(materials), strict_(std::move(strict)) {
  IndexNames(sizes_, sizeIndex_);
  IndexNames(materials_, materialIndex_);
}

// Sets only the verdict and the text. Numbers and table rows keep what an earlier case left there,
// so readers must look at the verdict first.
void CaseChecker::Fail(CaseOutcome& outcome, const std::string& reason) const {
  outcome.verdict = CaseVerdict::Error;
  outcome.result = "ERROR: " + reason;
}

// Stops at the first problem, so values is complete only when the returned text is empty.
std::string CaseChecker::StrictProblem(const CaseInputs& inputs, std::int32_t size, std::int32_t material,
                                       std::array<double, kNumberFieldCount>& values) const {
  if (const std::string& problem = ProblemOfRow(strict_.sizeRowProblems, size); !problem.empty()) return problem;
  if (const std::string& problem = ProblemOfRow(strict_.materialRowProblems, material); !problem.empty()) {
    return problem;
  }
  for (std::size_t i = 0; i < kNumberFieldCount; ++i) {
    const NumberField& field = kNumberFields[i];
    const std::string_view text = inputs.*field.text;
    // Set before the empty test, so that an empty field passes with its default, such as 1.5 for
    // the acceleration factor.
    values[i] = field.fallback;
    if (text.empty()) continue;
    const LoadUnit* unit = UnitOf(i);
    bool tooLarge = false;
    if (unit == nullptr ? ReadsStrictly(text, values[i]) : ReadsScaled(text, *unit, values[i], tooLarge)) continue;
    // Only ReadsScaled can set tooLarge, so unit is not null here.
    if (tooLarge) {
      return field.name + (" \"" + std::string(text)) + "\" " + std::string(unit->name) + " is too large a number in N";
    }
    return field.name + (" \"" + std::string(text)) + "\" is not a number" +
           NotANumberAdvice(field.units, field.column, text, reading_.decimalCommaPossible);
  }
  return {};
}

const LoadUnit* CaseChecker::UnitOf(std::size_t index) const {
  // Indexes 0 and 1 are the axial and shear loads of kNumberFields; the three factors after them
  // have no unit.
  const LoadUnit* unit = index == 0 ? reading_.axialUnit : index == 1 ? reading_.shearUnit : nullptr;
  // N needs no scaling.
  return unit != nullptr && unit->IsIdentity() ? nullptr : unit;
}

std::array<double, kNumberFieldCount> CaseChecker::LenientValues(const CaseInputs& inputs) const {
  std::array<double, kNumberFieldCount> values;
  for (std::size_t i = 0; i < kNumberFieldCount; ++i) {
    const NumberField& field = kNumberFields[i];
    const std::string_view text = inputs.*field.text;
    values[i] = ViewToNumber(text, field.fallback);
    const LoadUnit* unit = UnitOf(i);
    // An empty field keeps its default unscaled.
    if (unit == nullptr || text.empty()) continue;
    // A plain number is scaled as written; a text the window reads with
    // its leniency, as the shortest decimal of the value it reads.
    double scaled = 0.0;
    bool tooLarge = false;
    // The second reading runs only when the first failed for its syntax; a number too large in N
    // must not be tried again.
    if (!ReadsScaled(text, *unit, scaled, tooLarge) && !tooLarge &&
        !ReadsScaled(ShortestDecimalText(values[i], DecimalSeparator()), *unit, scaled, tooLarge)) {
      scaled = values[i];  // the window's default for an unreadable text
    }
    // Thrown inside Check's try block, where it becomes the error text of the case.
    if (tooLarge) throw EOverflow();
    values[i] = scaled;
  }
  return values;
}

void CaseChecker::CountLooseFields(const CaseInputs& inputs, CaseOutcome& outcome) const {
  for (std::size_t i = 0; i < std::size(kNumberFields); ++i) {
    const std::string_view text = inputs.*kNumberFields[i].text;
    if (text.empty() || ReadsStrictly(text)) continue;
    // The old count is compared before it goes up, so only the first loose field sets the index:
    // with loose fields at 1 and 3 the count ends at 2 and the index stays 1.
    if (outcome.looseFields++ == 0) outcome.firstLooseField = i;
  }
}

void CaseChecker::Check(const CaseInputs& inputs, CaseOutcome& outcome) {
  // Reset before any return, since the caller may pass the outcome of the case before.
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
  // An exception from the reading or the calculation ends this case alone, as an error row, and
  // the caller can go on to the next.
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
      // With no unit set the texts go to the calculation as they are; only a scaled load needs the
      // numbers read here first.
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

  // Reached only when the calculation has returned normally. The collector is not cleared between
  // cases, so after an exception it could still hold values of an earlier one.
  for (std::size_t i = 0; i < kBoxColumns.size(); ++i) outcome.numbers[i] = collector_.Value(kBoxColumns[i]);
  // A margin of safety is the reserve factor less 1, so a factor of 0.8 gives -0.2.
  outcome.numbers[10] = collector_.Value(ResultBox::RFy) - 1.0;
  outcome.numbers[11] = collector_.Value(ResultBox::RFu) - 1.0;
  // The same test as the window's red background: a reserve factor below 1.
  const bool safe =
      collector_.Colour(ResultBox::RFy) == BoxColour::Normal && collector_.Colour(ResultBox::RFu) == BoxColour::Normal;
  // The verdict comes from the colours the calculation set, not from the numbers rounded to 2
  // decimals, and both boxes must be normal for OK.
  outcome.verdict = safe ? CaseVerdict::Ok : CaseVerdict::Fail;
  outcome.result = safe ? "OK" : "FAIL";
}

}  // namespace karnwell::loadset
