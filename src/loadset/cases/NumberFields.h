// Reading the number fields of a case table, for every method: the strict
// syntax with the run's decimal mark, a number in a column's unit, and the
// advice a message adds for a field that is no plain number.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "loadset/cases/LoadUnits.h"

namespace karnwell::loadset {

// Units a user may write after a number, and what to tell them then, with
// {column} standing for the column's name.
struct UnitAdvice {
  std::initializer_list<std::string_view> units;
  const char* advice;
};

// What a user may write after a load, an acceleration factor, a length, an
// area, a strength or a torque, and what to tell them then; kNoUnitAdvice
// for a number that takes no unit.
extern const UnitAdvice kLoadUnitAdvice;
extern const UnitAdvice kAccelerationUnitAdvice;
extern const UnitAdvice kLengthUnitAdvice;
extern const UnitAdvice kAreaUnitAdvice;
extern const UnitAdvice kStrengthUnitAdvice;
extern const UnitAdvice kTorqueUnitAdvice;
extern const UnitAdvice kNoUnitAdvice;

// Whether the strict syntax alone reads text with the current decimal
// separator, without the filter; then value is what TextToNumber reads it as.
bool ReadsStrictly(std::string_view text, double& value);
bool ReadsStrictly(std::string_view text);

// Reads text as the exact quotient of its number times unit's factor by
// its divisor. False when text is no number in the strict syntax; tooLarge
// tells when it is one, but the result is beyond the double range.
bool ReadsScaled(std::string_view text, const MeasureUnit& unit, double& value, bool& tooLarge);

// Advice for a field of column that is no plain number, where it is clear
// what went wrong: a decimal mark or thousands separator, or a unit after
// the number; empty when nothing is clear. decimalCommaPossible: the
// table's separator leaves room for decimal commas (";" or tab).
std::string NotANumberAdvice(const UnitAdvice& units, std::string_view column, std::string_view text,
                             bool decimalCommaPossible);

}  // namespace karnwell::loadset
