/*
 * Turns the texts of a case's fields into numbers and choices and refuses those outside their
 * range. ReadNasaFields walks the columns of a record and hands each text to ReadNasaField, which
 * picks the column's rule and, for numbers, calls ReadNumber to parse and convert to the base unit
 * before the range is tested. A text that fails the exact reading may get a second, lenient one
 * unless reading is strict, and such fields are counted. Messages are returned as strings, empty
 * meaning success.
 */
#include "loadset/methods/nasa5020b/Nasa5020bFields.h"

#include <cmath>

#include "loadset/cases/NumberFields.h"
#include "loadset/cases/NumberText.h"
#include "text/ScaledNumber.h"
#include "text/TextUtils.h"
#include "text/TextViews.h"

namespace karnwell::loadset {
namespace {

// Count is parsed like Number but must also be whole. Name columns are passed over here, their
// texts being looked up elsewhere.
enum class Kind { Name, Number, Count, Plane, YesNo };
// The values a number may take.
enum class Range { Any, AtLeastZero, AboveZero, AtLeastOne, FromZeroBelowOne, AboveZeroBelowOne, AboveZeroToOne };

// What one column accepts; the entry's position in kRules ties it to its column.
struct FieldRule {
  Kind kind;
  Range range;
  // Passed to NotANumberAdvice when the text cannot be read as a number.
  const UnitAdvice* advice;
  const char* note = "";  // after the range in its message
};

constexpr FieldRule kName = {Kind::Name, Range::Any, &kNoUnitAdvice};
constexpr FieldRule kFactorOfSafety = {Kind::Number, Range::AtLeastOne, &kNoUnitAdvice};
constexpr FieldRule kPositiveLoad = {Kind::Number, Range::AboveZero, &kLoadUnitAdvice};
// Zero is allowed here, unlike in kPositiveLoad: a minimum preload or a creep loss may be nothing,
// but an allowable may not.
constexpr FieldRule kLoadFromZero = {Kind::Number, Range::AtLeastZero, &kLoadUnitAdvice};
constexpr FieldRule kTorque = {Kind::Number, Range::AboveZero, &kTorqueUnitAdvice};
constexpr FieldRule kFraction = {Kind::Number, Range::FromZeroBelowOne, &kNoUnitAdvice};

// In the order of NasaColumn.
const FieldRule kRules[kNasaColumnCount] = {
    kName,
    kName,
    kName,
    {Kind::Number, Range::Any, &kLoadUnitAdvice},                                               // axial
    {Kind::Number, Range::AtLeastZero, &kLoadUnitAdvice, " (the magnitude of the shear load)"},  // shear
    {Kind::Number, Range::AboveZero, &kAccelerationUnitAdvice},                                 // acceleration
    kFactorOfSafety,                                                                             // fitting_factor
    kFactorOfSafety,                                                                             // fs_ultimate
    kFactorOfSafety,                                                                             // fs_yield
    kFactorOfSafety,                                                                             // fs_separation
    kFactorOfSafety,                                                                             // fs_slip
    {Kind::Plane, Range::Any, &kNoUnitAdvice},                                                  // shear_plane
    {Kind::Number, Range::AboveZero, &kLengthUnitAdvice},                                       // diameter
    {Kind::Number, Range::AboveZero, &kAreaUnitAdvice},                                         // minor_area
    {Kind::Number, Range::AboveZero, &kStrengthUnitAdvice},                                     // shear_strength
    kPositiveLoad,                                                                               // tension_allowable
    kPositiveLoad,                                                                               // shear_allowable
    kPositiveLoad,                                                                               // preload_max
    kLoadFromZero,                                                                               // preload_min
    kTorque,                                                                                     // torque_max
    kTorque,                                                                                     // torque_min
    {Kind::Number, Range::AboveZero, &kNoUnitAdvice},                                           // nut_factor
    kFraction,                                                                                   // preload_variation
    {Kind::Count, Range::AtLeastOne, &kNoUnitAdvice},                                           // fasteners
    {Kind::YesNo, Range::Any, &kNoUnitAdvice},                                                  // separation_critical
    kFraction,                                                                                   // relaxation
    kLoadFromZero,                                                                               // thermal_increase
    kLoadFromZero,                                                                               // thermal_decrease
    kLoadFromZero,                                                                               // creep
    {Kind::Number, Range::AboveZeroBelowOne, &kNoUnitAdvice},                                   // n_phi
    {Kind::Number, Range::AboveZeroToOne, &kNoUnitAdvice},                                      // friction
};

// Tests the value after conversion to the base unit. The ranges with a bound at 1 belong to
// columns without a unit, so no conversion shifts that bound. A NaN fails each range but Any.
bool InRange(double value, Range range) {
  switch (range) {
    case Range::Any:
      return true;
    case Range::AtLeastZero:
      return value >= 0.0;
    case Range::AboveZero:
      return value > 0.0;
    case Range::AtLeastOne:
      return value >= 1.0;
    case Range::FromZeroBelowOne:
      return value >= 0.0 && value < 1.0;
    case Range::AboveZeroBelowOne:
      return value > 0.0 && value < 1.0;
    case Range::AboveZeroToOne:
      return value > 0.0 && value <= 1.0;
  }
  return false;
}

// Must stay in step with InRange, since the user is told this text when that test fails.
const char* RangeText(Range range) {
  switch (range) {
    case Range::Any:
      return "a number";
    case Range::AtLeastZero:
      return "at least 0";
    case Range::AboveZero:
      return "above 0";
    case Range::AtLeastOne:
      return "at least 1";
    case Range::FromZeroBelowOne:
      return "at least 0 and below 1";
    case Range::AboveZeroBelowOne:
      return "above 0 and below 1";
    case Range::AboveZeroToOne:
      return "above 0 and at most 1";
  }
  return "";
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The unit a number of column is written in: the header's, or its kind's
// default; null for a number without a unit.
const MeasureUnit* UnitOf(const CaseLayout& layout, std::size_t column) {
  // A unit in the header wins over the family's default, so the same number can mean different
  // loads in two files.
  if (const MeasureUnit* unit = layout.Unit(column)) return unit;
  const UnitFamily* family = layout.Method().columns[column].units;
  return family == nullptr ? nullptr : &family->Default();
}

// The window's reading of a text it can find a number in; false when it
// finds none (it would take its default).
bool ReadsAsTheWindowDoes(std::string_view text, double& value) {
  // Reads twice with different fallbacks: a text without a number gives 0 and then 1, which
  // differ, while "0" gives 0 both times. One reading could not tell these two apart.
  value = ViewToNumber(text, 0.0);
  return value == ViewToNumber(text, 1.0);
}

// Reads a number field of input written in unit (null: a number without
// one); the message when it cannot be read.
std::string ReadNumber(const InputColumn& input, std::string_view text, const MeasureUnit* unit,
                       const FieldRule& rule, const NasaReading& reading, double& value, bool& loose) {
  // Set at once so that a strict success below reports the field as not loose.
  loose = false;
  const bool scaled = unit != nullptr && !unit->IsIdentity();
  bool tooLarge = false;
  // A unit that is the base unit itself needs no scaling and takes the plain path, as does a
  // number without a unit.
  if (scaled ? ReadsScaled(text, *unit, value, tooLarge) : ReadsStrictly(text, value)) return {};
  double windowValue = 0.0;
  // A number that is too large was already understood, so a lenient reading could not help and the
  // message below should name its size.
  if (!tooLarge && !reading.strict && ReadsAsTheWindowDoes(text, windowValue)) {
    loose = true;
    value = windowValue;
    // A number the window reads with its leniency is scaled as the
    // shortest decimal of the value it reads.
    if (!scaled || ReadsScaled(ShortestDecimalText(windowValue, DecimalSeparator()), *unit, value, tooLarge)) {
      return {};
    }
  }
  const std::string column(input.name);
  // Only scaled readings set tooLarge, so unit is not null here.
  if (tooLarge) {
    return column + " " + Quoted(text) + " " + std::string(unit->name) + " is too large a number in " +
           std::string(input.units->base);
  }
  return column + " " + Quoted(text) + " is not a number" +
         NotANumberAdvice(*rule.advice, column, text, reading.layout->Separator() != ',');
}

}  // namespace

// Serves both a record's field and a value given for the whole run. It stores the result in fields
// but leaves the given flags to the caller, which is also expected to have dealt with empty texts
// of a record.
std::string ReadNasaField(std::size_t column, std::string_view text, const NasaReading& reading, NasaFields& fields) {
  const FieldRule& rule = kRules[column];
  const InputColumn& input = reading.layout->Method().columns[column];
  const std::string_view name = input.name;
  switch (rule.kind) {
    case Kind::Name:
      return {};
    case Kind::Plane:
      // Exact comparison: "Body" or "body " is refused.
      if (text == "body" || text == "threads") {
        fields.plane = text == "body" ? ShearPlane::Body : ShearPlane::Threads;
        return {};
      }
      return std::string(name) + " must be body or threads, not " + Quoted(text);
    case Kind::YesNo:
      if (text == "yes" || text == "no") {
        fields.separationCritical = text == "yes";
        return {};
      }
      return std::string(name) + " must be yes or no, not " + Quoted(text);
    case Kind::Number:
    case Kind::Count:
      break;
  }
  // A reference into fields, so the array may already be changed when an error is returned; after
  // a message the value is not to be used.
  double& value = fields.value[column];
  bool loose = false;
  if (std::string problem = ReadNumber(input, text, UnitOf(*reading.layout, column), rule, reading, value, loose);
      !problem.empty()) {
    return problem;
  }
  // The old count is tested, so the first loose column is kept: with columns 5 and 12 read
  // loosely, the count is 2 and firstLooseField stays 5. A field that then fails its range is
  // counted too.
  if (loose && fields.looseFields++ == 0) fields.firstLooseField = column;
  if (rule.kind == Kind::Count) {
    // 4 equals its floor and passes, 4.5 does not, and 0 fails the first test.
    if (value >= 1.0 && std::floor(value) == value) return {};
    return std::string(name) + " must be a whole number, at least 1, not " + Quoted(text);
  }
  // The message quotes the text as written, not the converted value that was tested.
  if (InRange(value, rule.range)) return {};
  return std::string(name) + " must be " + RangeText(rule.range) + rule.note + ", not " + Quoted(text);
}

// Returns the first problem but still visits the remaining columns to set their given flags.
// fields is reused from case to case, so whatever is not reset here carries over.
std::string ReadNasaFields(const CsvRecord& record, const NasaReading& reading, NasaFields& fields) {
  // firstLooseField is not reset and has a meaning only when this count is above 0.
  fields.looseFields = 0;
  std::string problem;
  const CaseLayout& layout = *reading.layout;
  for (std::size_t column = Index(NasaColumn::Axial); column < kNasaColumnCount; ++column) {
    // Run values were read and range-checked once in SetLayout, so they are copied without
    // parsing. When runValues is null, they go through the normal reading below.
    if (reading.runValues != nullptr && layout.FromRunValue(column)) {
      fields.given[column] = true;
      fields.value[column] = reading.runValues->value[column];
      continue;
    }
    const std::string_view text = layout.Field(record, column);
    fields.given[column] = !text.empty();
    // Wipes the number left by the case before, so that an empty field holds 0 and given tells it
    // from a written 0.
    fields.value[column] = 0.0;
    if (text.empty() || !problem.empty()) continue;
    problem = ReadNasaField(column, text, reading, fields);
  }
  if (reading.runValues != nullptr) {
    // The two word columns are kept outside the value array, so the copy in the loop does not
    // cover them.
    if (layout.FromRunValue(Index(NasaColumn::ShearPlane))) fields.plane = reading.runValues->plane;
    if (layout.FromRunValue(Index(NasaColumn::SeparationCritical))) {
      fields.separationCritical = reading.runValues->separationCritical;
    }
  }
  return problem;
}

// Shows the lenient reading before any unit conversion, so the number can be compared with the
// text beside it. The fallback 0.0 does not matter for a field counted as loose, in which a number
// was found.
std::string NasaLooseFieldText(const CsvRecord& record, const CaseLayout& layout, std::size_t column) {
  const std::string_view text = layout.Field(record, column);
  return std::string(layout.Method().columns[column].name) + " " + Quoted(text) + " read as " +
         ShortestNumberText(ViewToNumber(text, 0.0));
}

}  // namespace karnwell::loadset
