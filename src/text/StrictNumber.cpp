#include "text/StrictNumber.h"

#include <charconv>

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

StrictResult ParseStrictNumber(std::string_view text, char decimalSeparator, double& value) {
  std::size_t i = SkipSpaces(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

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
  if (intDigits.empty() && !hasSeparator) return StrictResult::Invalid;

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
  if (SkipSpaces(text, i) != text.size()) return StrictResult::Invalid;

  // Normalise to "<int>.<frac>e<exp>" without leading zeros, so that the
  // magnitude's decimal order is known when the conversion reports a range
  // error: the value is 0.<significant digits> times ten to this order.
  const std::string_view significantInt = StripLeadingZeros(intDigits);
  std::string_view significantFrac = fracDigits;
  if (significantInt.empty()) {
    significantFrac = StripLeadingZeros(fracDigits);
    if (significantFrac.empty()) {
      value = negative ? -0.0 : 0.0;
      return StrictResult::Ok;
    }
    exponent -= static_cast<long>(fracDigits.size() - significantFrac.size());
  }
  const long order = static_cast<long>(significantInt.size()) + exponent;

  std::string normal;
  normal.reserve(significantInt.size() + significantFrac.size() + 16);
  if (negative) normal += '-';
  normal += significantInt.empty() ? std::string_view("0") : significantInt;
  normal += '.';
  normal += significantFrac;
  normal += 'e';
  normal += std::to_string(exponent);

  double parsed = 0.0;
  const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
  if (error == std::errc::result_out_of_range) {
    if (order > 0) return StrictResult::Overflow;
    value = negative ? -0.0 : 0.0;  // too small for a double
    return StrictResult::Ok;
  }
  if (error != std::errc() || end != normal.data() + normal.size()) return StrictResult::Invalid;
  value = parsed;
  return StrictResult::Ok;
}

bool ReadPlainNumber(std::string_view text, double& value) noexcept {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes no "+" and no spaces, but also reads "inf" and "nan",
  // which the strict syntax refuses: the first character after the sign
  // must be a digit or the point.
  const char first = *begin == '-' && text.size() > 1 ? begin[1] : *begin;
  if (!IsDigit(first) && first != '.') return false;
  double parsed = 0.0;
  const auto [stop, error] = std::from_chars(begin, end, parsed);
  if (error != std::errc() || stop != end) return false;
  // The strict syntax stops reading exponent digits once the exponent has
  // reached 500, so "0e5000" is no number there; three digits are always
  // read whole.
  // Only a text ending in four digits or more can hold such an exponent.
  const char* digitRun = end;
  while (digitRun > begin && end - digitRun < 4 && IsDigit(digitRun[-1])) --digitRun;
  if (end - digitRun == 4) {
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
