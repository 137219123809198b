#include "text/ScaledNumber.h"

#include <cfloat>
#include <charconv>
#include <string>

#include "text/DoubleChars.h"

namespace karnwell {
namespace {

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kLargestExactInteger = std::uint64_t{1} << 53;

// The common case in one step: when the product of the text's digits and
// the factor's is an integer a double holds exactly, and the power of ten
// that scales it is one too, a single multiplication or division rounds the
// exact product correctly. Needs arithmetic done in double itself.
bool ScaleShortDecimal(const StrictDecimal& decimal, DecimalFactor factor, double& value) {
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
  if (decimal.intDigits.size() + decimal.fracDigits.size() > 15) return false;
  std::uint64_t mantissa = 0;
  for (const char c : decimal.intDigits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
  for (const char c : decimal.fracDigits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
  if (mantissa != 0 && factor.digits > kLargestExactInteger / mantissa) return false;
  const long scale = decimal.exponent - static_cast<long>(decimal.fracDigits.size()) + factor.exponent;
  if (scale < -22 || scale > 22) return false;
  const double magnitude = static_cast<double>(mantissa * factor.digits);
  const double result = scale >= 0 ? magnitude * kExactPowersOfTen[scale] : magnitude / kExactPowersOfTen[-scale];
  value = decimal.negative ? -result : result;
  return true;
#else
  (void)decimal;
  (void)factor;
  (void)value;
  return false;
#endif
}

// The decimal digits of digits times factor (below 10^18), by long
// multiplication from the last digit; every step stays below 10 * 10^18,
// inside 64 bits, and the product has at most 18 digits more than digits.
std::string MultiplyDigits(std::string_view digits, std::uint64_t factor) {
  std::string product(digits.size() + 18, '0');
  std::uint64_t carry = 0;
  std::size_t out = product.size();
  for (std::size_t i = digits.size(); i-- > 0;) {
    const std::uint64_t step = static_cast<std::uint64_t>(digits[i] - '0') * factor + carry;
    product[--out] = static_cast<char>('0' + step % 10);
    carry = step / 10;
  }
  while (carry != 0) {
    product[--out] = static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
  const std::size_t first = product.find_first_not_of('0');
  return first == std::string::npos ? std::string() : product.substr(first);
}

// Places of the quotient computed beyond the dividend's last digit. A
// double's rounding boundaries (the midpoints between neighbouring doubles)
// are decimals of at most 767 significant digits, so no boundary lies
// strictly between an inexact quotient and the quotient cut after this
// many digits with a last digit 1 added for the remainder: both round
// alike.
constexpr std::size_t kQuotientPlaces = 800;

// The decimal digits of digits divided by divisor, with kQuotientPlaces
// more places; a remainder left adds a last digit 1. places tells how many
// digits stand after the dividend's last one.
std::string DivideDigits(std::string_view digits, std::uint64_t divisor, std::size_t& places) {
  std::string quotient;
  quotient.reserve(digits.size() + kQuotientPlaces + 1);
  std::uint64_t remainder = 0;
  for (std::size_t i = 0; i < digits.size() + kQuotientPlaces; ++i) {
    const std::uint64_t next = remainder * 10 + (i < digits.size() ? static_cast<std::uint64_t>(digits[i] - '0') : 0);
    if (next >= divisor || !quotient.empty()) quotient += static_cast<char>('0' + next / divisor);
    remainder = next % divisor;
  }
  places = kQuotientPlaces;
  if (remainder != 0) {
    quotient += '1';
    ++places;
  }
  return quotient;
}

StrictResult ScaleDecimal(const StrictDecimal& decimal, DecimalFactor factor, std::uint64_t divisor, double& value) {
  std::string digits(decimal.intDigits);
  digits += decimal.fracDigits;
  const std::string product = MultiplyDigits(digits, factor.digits);
  long exponent = decimal.exponent - static_cast<long>(decimal.fracDigits.size()) + factor.exponent;
  if (divisor == 1 || product.empty()) return RoundStrictDecimal(decimal.negative, product, {}, exponent, value);
  std::size_t places = 0;
  const std::string quotient = DivideDigits(product, divisor, places);
  exponent -= static_cast<long>(places);
  return RoundStrictDecimal(decimal.negative, quotient, {}, exponent, value);
}

}  // namespace

StrictResult ParseStrictNumberScaled(std::string_view text, char decimalSeparator, DecimalFactor factor,
                                     double& value) {
  return ParseStrictNumberScaled(text, decimalSeparator, factor, 1, value);
}

StrictResult ParseStrictNumberScaled(std::string_view text, char decimalSeparator, DecimalFactor factor,
                                     std::uint64_t divisor, double& value) {
  StrictDecimal decimal;
  if (!SplitStrictNumber(text, decimalSeparator, decimal)) return StrictResult::Invalid;
  if (divisor == 1 && ScaleShortDecimal(decimal, factor, value)) return StrictResult::Ok;
  return ScaleDecimal(decimal, factor, divisor, value);
}

std::string ShortestDecimalText(double value, char decimalSeparator) {
  char buffer[64];
  const auto [end, error] = DoubleToChars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, error == std::errc() ? end : buffer);
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  return text;
}

}  // namespace karnwell
