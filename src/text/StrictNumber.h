// The strict text-to-number conversion behind TextToNumber, and the
// character filter of its lenient fallback.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace karnwell {

enum class StrictResult { Ok, Invalid, Overflow };

// Reads the whole text as: spaces, optional sign, digits, optional separator
// and digits (at least one of the two), optional exponent ("e"/"E", optional
// sign, digits read until the exponent reaches 500), spaces. The value is
// the written decimal rounded to the nearest double; a magnitude beyond the
// double range is an overflow, one too small for a double reads as zero.
StrictResult ParseStrictNumber(std::string_view text, char decimalSeparator, double& value);

// A text in the strict syntax taken apart: its value is
// (negative ? -1 : 1) times <intDigits>.<fracDigits> times ten to exponent,
// with no leading zeros in intDigits, nor in fracDigits when intDigits is
// empty; both are empty for a zero. The digits are views into the text.
struct StrictDecimal {
  bool negative = false;
  std::string_view intDigits;
  std::string_view fracDigits;
  long exponent = 0;
};
// False when the text is not in the strict syntax.
bool SplitStrictNumber(std::string_view text, char decimalSeparator, StrictDecimal& decimal);
// The decimal rounded once to the nearest double, with ParseStrictNumber's
// range rules.
StrictResult RoundStrictDecimal(bool negative, std::string_view intDigits, std::string_view fracDigits, long exponent,
                                double& value);

// Reads a plain number, "-" (optional), digits and "." (at least one
// digit), an exponent of at most three digits: the form that programs write
// and std::from_chars reads. True, with the value, when the whole text is
// such a number and lies within the double range; then ParseStrictNumber
// with "." gives exactly that value. False for every other text, which
// ParseStrictNumber must then read.
bool ReadPlainNumber(std::string_view text, double& value) noexcept;

// Throwing form: EConvertError for invalid text, EOverflow beyond the range.
double StrToFloat(std::string_view text, char decimalSeparator);

// The characters of text that belong to "1234567890.eE+-", in their order.
std::string FilterNumberCharacters(std::string_view text);

}  // namespace karnwell
