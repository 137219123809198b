/*
 * Reads number fields with the run's decimal separator and picks the advice for text that is no
 * plain number. Unscaled reading tries a quick syntax before the strict parser, while a field in a
 * column's unit goes to the scaled parser directly. The advice looks for the other decimal mark
 * first and then for a unit, whose number part must itself pass the strict reading. The separator
 * is shared state asked for on each call, so it has to be set before fields are read.
 */
#include "loadset/cases/NumberFields.h"

#include <algorithm>

#include "text/StrictNumber.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

// A plain number written with a decimal comma read as from_chars reads it
// with a point; the strict syntax gives the same value. False for any
// other text, which the strict syntax must read.
bool ReadPlainCommaNumber(std::string_view text, double& value) {
  constexpr std::size_t kLongest = 40;
  // The length test comes before the copy because swapped holds 40 characters. A point is refused
  // since the swap would leave it in place, and "1.5" would then read as one and a half in a
  // decimal-comma run.
  if (text.size() > kLongest || text.find('.') != std::string_view::npos) return false;
  char swapped[kLongest];
  for (std::size_t i = 0; i < text.size(); ++i) swapped[i] = text[i] == ',' ? '.' : text[i];
  return ReadPlainNumber(std::string_view(swapped, text.size()), value);
}

bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether text is a plain number followed by one of units, as in "12 kN" or
// "1.5g"; "1O000" (a letter O for a zero) is not.
bool IsNumberWithUnit(std::string_view text, const UnitAdvice& units) {
  // In "1.5e3 kN" the scan takes "1.5e3 " and leaves "kN". Digits within a unit, as in "mm2", stay
  // with the unit because the scan has stopped at its first letter.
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
  // A unit alone, such as "kN", leaves no digits and fails here. The rest must equal a listed unit
  // as a whole, so the "O000" left of "1O000" fails too.
  return HasDigit(number) && ReadsStrictly(number) &&
         std::find(units.units.begin(), units.units.end(), unit) != units.units.end();
}

}  // namespace

// This list is wider than the units a header accepts: "kgf" or "kn" is recognised only to give the
// advice. Matching is exact, so each spelling needs its own entry.
const UnitAdvice kLoadUnitAdvice = {{"N", "kN", "MN", "daN", "n", "kn", "lbf", "kgf", "kip", "kips", "Newton",
                                     "Newtons", "newton", "newtons"},
                                    " (write the number alone, and its unit in the header, as \"{column} [kN]\"; "
                                    "loads without one are in N)"};
const UnitAdvice kAccelerationUnitAdvice = {{"g", "gn", "G", "m/s2", "m/s^2", "m/s\xc2\xb2"},
                                            " (the acceleration factor is in gn, without a unit)"};
const UnitAdvice kLengthUnitAdvice = {{"mm", "in", "inch", "inches", "\"", "cm", "m"},
                                      " (write the number alone, and its unit in the header, as \"{column} [in]\"; "
                                      "lengths without one are in mm)"};
const UnitAdvice kAreaUnitAdvice = {{"mm2", "mm^2", "mm\xc2\xb2", "in2", "in^2", "in\xc2\xb2", "sq in"},
                                    " (write the number alone, and its unit in the header, as \"{column} [in^2]\"; "
                                    "areas without one are in mm^2)"};
const UnitAdvice kStrengthUnitAdvice = {{"MPa", "N/mm2", "N/mm^2", "N/mm\xc2\xb2", "psi", "ksi", "GPa"},
                                        " (write the number alone, and its unit in the header, as \"{column} [ksi]\"; "
                                        "strengths without one are in N/mm^2)"};
const UnitAdvice kTorqueUnitAdvice = {{"Nm", "N*m", "N.m", "N m", "Nmm", "N*mm", "lbf*in", "lbf.in", "in-lb",
                                       "in*lbf", "in.lb", "lbf*ft", "ft-lb", "ft*lbf", "ft.lb"},
                                      " (write the number alone, and its unit in the header, as "
                                      "\"{column} [lbf*in]\"; torques without one are in N*m)"};
// With no units listed nothing can match, so the empty advice is never reached.
const UnitAdvice kNoUnitAdvice = {{}, ""};

bool ReadsStrictly(std::string_view text, double& value) {
  const char separator = DecimalSeparator();
  // False from the quick reading only means that the strict parser must decide.
  if (separator == '.' ? ReadPlainNumber(text, value) : ReadPlainCommaNumber(text, value)) return true;
  try {
    return ParseStrictNumber(text, DecimalSeparator(), value) == StrictResult::Ok;
  } catch (...) {
    // An exception while parsing counts as text that does not read.
    return false;
  }
}

bool ReadsStrictly(std::string_view text) {
  double value = 0.0;
  return ReadsStrictly(text, value);
}

bool ReadsScaled(std::string_view text, const MeasureUnit& unit, double& value, bool& tooLarge) {
  // The factor and divisor go into the parser with the text, because scaling a double already read
  // would round a second time.
  const StrictResult result = ParseStrictNumberScaled(text, DecimalSeparator(), unit.toBase, unit.divisor, value);
  tooLarge = result == StrictResult::Overflow;
  return result == StrictResult::Ok;
}

std::string NotANumberAdvice(const UnitAdvice& units, std::string_view column, std::string_view text,
                             bool decimalCommaPossible) {
  const char decimal = DecimalSeparator();
  const char other = decimal == '.' ? ',' : '.';
  // The digit test keeps words that merely contain the other mark from getting advice about
  // decimals.
  if (text.find(other) != std::string_view::npos && HasDigit(text)) {
    double ignored = 0.0;
    // With a point as the mark, "1,5" in a semicolon table gets the option's advice; in a
    // comma-separated table it gets the general one below.
    if (decimal == '.' && decimalCommaPossible && ParseStrictNumber(text, ',', ignored) == StrictResult::Ok) {
      return " (a decimal comma: give --decimal-comma to read decimal commas)";
    }
    return std::string(" (write decimals with \"") + decimal + "\" and no thousands separator)";
  }
  if (IsNumberWithUnit(text, units)) {
    std::string advice = units.advice;
    // The 8 is the length of "{column}". Advice without that placeholder is returned unchanged.
    if (const std::size_t at = advice.find("{column}"); at != std::string::npos) advice.replace(at, 8, column);
    return advice;
  }
  return {};
}

}  // namespace karnwell::loadset
