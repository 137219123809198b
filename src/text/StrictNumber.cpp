#include "text/StrictNumber.h"

#include <cfloat>
#include <charconv>
#include <cstdint>

#include "text/DoubleChars.h"
#include "text/Exceptions.h"

namespace karnwell {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reading stops at the digit that brings the exponent to this value.
constexpr int kExponentDigitLimit = 500;

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

std::string_view StripLeadingZeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

}  // namespace

bool SplitStrictNumber(std::string_view text, char decimalSeparator, StrictDecimal& decimal) {
  std::size_t i = SkipSpaces(text, 0);
  decimal.negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) decimal.negative = text[i++] == '-';

  const std::size_t intStart = i;
  i = SkipDigits(text, i);
  const std::string_view intDigits = text.substr(intStart, i - intStart);

  std::string_view fracDigits;
  bool hasSeparator = false;
  if (i < text.size() && text[i] == decimalSeparator) {
    hasSeparator = true;
    const std::size_t fracStart = ++i;
    i = SkipDigits(text, i);
    fracDigits = text.substr(fracStart, i - fracStart);
  }
  if (intDigits.empty() && !hasSeparator) return false;

  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < text.size() && IsDigit(text[i]) && exponent < kExponentDigitLimit) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (SkipSpaces(text, i) != text.size()) return false;

  // Without leading zeros, so that the magnitude's decimal order is known.
  decimal.intDigits = StripLeadingZeros(intDigits);
  decimal.fracDigits = fracDigits;
  if (decimal.intDigits.empty()) {
    decimal.fracDigits = StripLeadingZeros(fracDigits);
    exponent -= static_cast<long>(fracDigits.size() - decimal.fracDigits.size());
  }
  decimal.exponent = exponent;
  return true;
}

StrictResult RoundStrictDecimal(bool negative, std::string_view intDigits, std::string_view fracDigits, long exponent,
                                double& value) {
  if (intDigits.empty() && fracDigits.empty()) {
    value = negative ? -0.0 : 0.0;
    return StrictResult::Ok;
  }
  // The value is 0.<digits> times ten to this order.
  const long order = static_cast<long>(intDigits.size()) + exponent;

  std::string normal;
  normal.reserve(intDigits.size() + fracDigits.size() + 16);
  if (negative) normal += '-';
  normal += intDigits.empty() ? std::string_view("0") : intDigits;
  normal += '.';
  normal += fracDigits;
  normal += 'e';
  normal += std::to_string(exponent);

  double parsed = 0.0;
  const auto [end, error] = DoubleFromChars(normal.data(), normal.data() + normal.size(), parsed);
  if (error == std::errc::result_out_of_range) {
    if (order > 0) return StrictResult::Overflow;
    value = negative ? -0.0 : 0.0;  // too small for a double
    return StrictResult::Ok;
  }
  if (error != std::errc() || end != normal.data() + normal.size()) return StrictResult::Invalid;
  value = parsed;
  return StrictResult::Ok;
}

StrictResult ParseStrictNumber(std::string_view text, char decimalSeparator, double& value) {
  StrictDecimal decimal;
  if (!SplitStrictNumber(text, decimalSeparator, decimal)) return StrictResult::Invalid;
  return RoundStrictDecimal(decimal.negative, decimal.intDigits, decimal.fracDigits, decimal.exponent, value);
}

namespace {

// Exact powers of ten as doubles: 10^22 is the last one a double holds.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The short plain numbers that most texts are: at most 15 digits, whose
// value is an integer below 2^53 times or divided by a power of ten up to
// 10^22. Both are exact doubles, so one multiplication or division rounds
// the written number correctly, as from_chars does (Clinger's fast path).
// Needs arithmetic done in double itself, not in a wider format.
bool ReadShortPlainNumber(std::string_view text, double& value) noexcept {
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = *p == '-';
  if (negative) ++p;
  std::uint64_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  for (; p < end && IsDigit(*p); ++p, ++digits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  if (p < end && *p == '.') {
    for (++p; p < end && IsDigit(*p); ++p, ++digits, ++decimals) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
  }
  if (digits == 0 || digits > 15) return false;
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativeExponent = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    const char* const exponentStart = p;
    for (; p < end && IsDigit(*p) && p - exponentStart < 3; ++p) exponent = exponent * 10 + (*p - '0');
    if (p == exponentStart) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end) return false;
  const int scale = exponent - decimals;
  if (scale < -22 || scale > 22) return false;
  const double magnitude = static_cast<double>(mantissa);
  const double result = scale >= 0 ? magnitude * kExactPowersOfTen[scale] : magnitude / kExactPowersOfTen[-scale];
  value = negative ? -result : result;
  return true;
#else
  (void)text;
  (void)value;
  return false;
#endif
}

}  // namespace

bool ReadPlainNumber(std::string_view text, double& value) noexcept {
  if (text.empty()) return false;
  if (ReadShortPlainNumber(text, value)) return true;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes no "+" and no spaces, but also reads "inf" and "nan",
  // which the strict syntax refuses: the first character after the sign
  // must be a digit or the point.
  const char first = *begin == '-' && text.size() > 1 ? begin[1] : *begin;
  if (!IsDigit(first) && first != '.') return false;
  double parsed = 0.0;
  const auto [stop, error] = DoubleFromChars(begin, end, parsed);
  if (error != std::errc() || stop != end) return false;
  // The strict syntax stops reading exponent digits once the exponent has
  // reached 500, so "0e5000" is no number there; three digits are always
  // read whole.
  // Only a text ending in four digits or more can hold such an exponent.
  const char* digitRun = end;
  while (end - digitRun < 4 && digitRun > begin && IsDigit(digitRun[-1])) --digitRun;
  if (end - digitRun == 4 && text.size() > 5) {
    while (digitRun > begin && IsDigit(digitRun[-1])) --digitRun;
    if (digitRun > begin && (digitRun[-1] == '+' || digitRun[-1] == '-')) --digitRun;
    if (digitRun > begin && (digitRun[-1] == 'e' || digitRun[-1] == 'E')) return false;
  }
  value = parsed;
  return true;
}

double StrToFloat(std::string_view text, char decimalSeparator) {
  double value = 0.0;
  switch (ParseStrictNumber(text, decimalSeparator, value)) {
    case StrictResult::Ok:
      return value;
    case StrictResult::Overflow:
      throw EOverflow();
    case StrictResult::Invalid:
      break;
  }
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

std::string FilterNumberCharacters(std::string_view text) {
  static constexpr std::string_view kNumberCharacters = "1234567890.eE+-";
  std::string filtered;
  filtered.reserve(text.size());
  for (char c : text) {
    if (kNumberCharacters.find(c) != std::string_view::npos) filtered += c;
  }
  return filtered;
}

}  // namespace karnwell
