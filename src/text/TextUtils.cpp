#include "text/TextUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/DoubleChars.h"
#include "text/StrictNumber.h"
#include "text/TextViews.h"

namespace karnwell {
namespace {

char currentDecimalSeparator = '.';

// Significant digits kept in a displayed number, and digits of the
// intermediate decimal form the rounding works on.
constexpr int kDisplayPrecision = 15;
constexpr int kIntermediateDigits = 18;
constexpr int kMaxDecimals = 18;

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// A magnitude rounded to 18 significant digits: significand (10^17 to
// 10^18 - 1, or 0 for zero) times ten to (exponent - 17).
struct Decimal18 {
  std::uint64_t significand = 0;
  int exponent = 0;
};

// Every magnitude: the standard library's correctly rounded scientific
// form, d.ddddddddddddddddde[+-]x, read back as digits and exponent.
Decimal18 ToDecimal18ByText(double magnitude) {
  char scientific[40];
  const auto written =
      DoubleToScientificChars(scientific, scientific + sizeof scientific, magnitude, kIntermediateDigits - 1);
  Decimal18 decimal;
  decimal.significand = static_cast<std::uint64_t>(scientific[0] - '0');
  for (int i = 2; i < kIntermediateDigits + 1; ++i) {
    decimal.significand = decimal.significand * 10 + static_cast<std::uint64_t>(scientific[i] - '0');
  }
  const char* exponentText = std::find(scientific, written.ptr, 'e') + 1;
  if (*exponentText == '+') ++exponentText;
  std::from_chars(exponentText, written.ptr, decimal.exponent);
  return decimal;
}

// KARNWELL_PORTABLE_WIDE_INTEGER builds as MSVC does, without __int128.
#if defined(__SIZEOF_INT128__) && !defined(_MSC_VER) && !defined(KARNWELL_PORTABLE_WIDE_INTEGER)
#define KARNWELL_DECIMAL18_INT128 1
__extension__ using Uint128 = unsigned __int128;

// Powers of ten up to 10^22, beyond 64 bits from 10^20 on.
constexpr std::array<Uint128, 23> kWidePowersOfTen = [] {
  std::array<Uint128, 23> powers{};
  Uint128 power = 1;
  for (Uint128& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

// Magnitudes from 2^-14 (about 6.1e-5) up to below 2^50 (about 1.1e15),
// where the displayed numbers lie: the exact binary value m * 2^-k times
// 10^p fits in 128 bits, so the 18 digits come from one multiplication and
// a shift, rounded half to even exactly as the correctly rounded text is.
// False outside that range.
bool ToDecimal18Exactly(double magnitude, Decimal18& decimal) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int binaryExponent = static_cast<int>(bits >> 52) - 1023;  // floor(log2(magnitude))
  if (binaryExponent < -14 || binaryExponent > 49) return false;
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 52 - binaryExponent;  // magnitude = mantissa / 2^shift, shift from 3 to 66
  // floor(binaryExponent * log10(2)), never above the decimal exponent and
  // at most one below it; the loop corrects it.
  int exponent = (binaryExponent * 78913) >> 18;
  for (;;) {
    const Uint128 scaled = mantissa * kWidePowersOfTen[static_cast<std::size_t>(17 - exponent)];
    Uint128 digits = scaled >> shift;
    const Uint128 remainder = scaled - (digits << shift);
    const Uint128 half = Uint128{1} << (shift - 1);
    if (remainder > half || (remainder == half && (digits & 1) != 0)) ++digits;
    if (digits < kPowersOfTen[18]) {
      decimal.significand = static_cast<std::uint64_t>(digits);
      decimal.exponent = exponent;
      return true;
    }
    ++exponent;
  }
}
#endif

Decimal18 ToDecimal18(double magnitude) {
  if (magnitude == 0.0) return {};
#ifdef KARNWELL_DECIMAL18_INT128
  Decimal18 decimal;
  if (ToDecimal18Exactly(magnitude, decimal)) return decimal;
#endif
  return ToDecimal18ByText(magnitude);
}

}  // namespace

void SetDecimalSeparator(char separator) { currentDecimalSeparator = separator; }

char DecimalSeparator() { return currentDecimalSeparator; }

std::string_view FieldBeforeView(std::string_view text, char separator) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == separator) ++start;
  const std::size_t found = text.find(separator, start);
  if (found == std::string_view::npos) return {};
  return text.substr(start, found - start);
}

std::string_view FieldAfterView(std::string_view text, char separator) {
  const std::size_t found = text.find(separator);
  if (found == std::string_view::npos) return text;
  return text.substr(found + 1);
}

AnsiString FieldBefore(AnsiString text, AnsiString separator) {
  if (separator.size() == 1) return AnsiString(FieldBeforeView(text, separator[0]));
  // Longer separators never equal a one-character prefix, so none is
  // skipped; an empty one is never found.
  if (text.empty() || separator.empty()) return {};
  const std::size_t found = text.find(separator);
  if (found == AnsiString::npos) return {};
  return text.substr(0, found);
}

AnsiString FieldAfter(AnsiString text, AnsiString separator) {
  if (separator.size() == 1) return AnsiString(FieldAfterView(text, separator[0]));
  if (text.empty() || separator.empty()) return text;
  const std::size_t found = text.find(separator);
  if (found == AnsiString::npos) return text;
  return text.substr(found + separator.size());
}

AnsiString LeftText(AnsiString text, int count) {
  if (count <= 0) return {};
  if (static_cast<std::size_t>(count) < text.size()) text.resize(static_cast<std::size_t>(count));
  return text;
}

double TextToNumber(AnsiString text, double defaultValue) {
  // The plain number first, without a further call in between.
  double value = 0.0;
  if (currentDecimalSeparator == '.' && ReadPlainNumber(text, value)) return value;
  return ViewToNumber(text, defaultValue);
}

double ViewToNumber(std::string_view text, double defaultValue) {
  if (text.empty()) return defaultValue;
  double value = 0.0;
  // Most texts are plain numbers, which from_chars reads exactly as the
  // strict conversion would.
  if (currentDecimalSeparator == '.' && ReadPlainNumber(text, value)) return value;
  try {
    if (ParseStrictNumber(text, currentDecimalSeparator, value) == StrictResult::Ok) return value;
    if (ParseStrictNumber(FilterNumberCharacters(text), currentDecimalSeparator, value) == StrictResult::Ok) {
      return value;
    }
  } catch (...) {
    // A failed conversion, whatever the cause, yields the default.
  }
  return defaultValue;
}

AnsiString NumberToText(int digits, double value) {
  char text[kNumberTextCapacity];
  return AnsiString(text, WriteNumberText(text, digits, value));
}

void AppendNumberText(std::string& text, int digits, double value) {
  char written[kNumberTextCapacity];
  text.append(written, WriteNumberText(written, digits, value));
}

std::size_t WriteNumberText(char* out, int digits, double value) {
  digits = std::clamp(digits, 0, kMaxDecimals);
  char* o = out;
  const auto put = [&o](std::string_view text) {
    for (char c : text) *o++ = c;
  };
  if (std::isnan(value)) {
    put("NAN");
    return static_cast<std::size_t>(o - out);
  }
  if (std::isinf(value)) {
    put(value < 0 ? "-INF" : "INF");
    return static_cast<std::size_t>(o - out);
  }

  // The magnitude with 18 significant digits, as the integer significand
  // times ten to (exponent - 17).
  const Decimal18 decimal = ToDecimal18(std::fabs(value));

  // The value is 0.<significand> times ten to integerDigits. Keep the digits
  // up to the last decimal shown, at most 15, rounding half away from zero
  // on the first digit dropped.
  int integerDigits = decimal.exponent + 1;
  const int keep = std::min(kDisplayPrecision, integerDigits + digits);
  std::uint64_t kept = 0;
  int keptLength = 0;
  if (keep >= 0) {
    // One division gives the digits kept and the first one dropped.
    const std::uint64_t withDropped = decimal.significand / kPowersOfTen[kIntermediateDigits - 1 - keep];
    kept = withDropped / 10;
    keptLength = keep;
    if (withDropped % 10 >= 5 && ++kept == kPowersOfTen[keep]) {
      // A carry out of all nines adds a leading 1.
      ++keptLength;
      ++integerDigits;
    }
  }
  const auto zeros = [&o](int count) {
    for (int i = 0; i < count; ++i) *o++ = '0';
  };
  if (kept == 0) {
    *o++ = '0';
    if (digits > 0) {
      *o++ = currentDecimalSeparator;
      zeros(digits);
    }
    return static_cast<std::size_t>(o - out);
  }

  char keptDigits[kDisplayPrecision + 1];
  for (int i = keptLength - 1; i >= 0; --i) {
    keptDigits[i] = static_cast<char>('0' + kept % 10);
    kept /= 10;
  }
  if (std::signbit(value)) *o++ = '-';
  if (integerDigits > kDisplayPrecision) {
    while (keptLength > 1 && keptDigits[keptLength - 1] == '0') --keptLength;
    *o++ = keptDigits[0];
    if (keptLength > 1) {
      *o++ = currentDecimalSeparator;
      put(std::string_view(keptDigits + 1, static_cast<std::size_t>(keptLength - 1)));
    }
    *o++ = 'E';
    return static_cast<std::size_t>(std::to_chars(o, out + kNumberTextCapacity, integerDigits - 1).ptr - out);
  }

  // The fixed form: digit i of the number (0 the first integer digit,
  // negative ones before it) is keptDigits[i] where that exists, else 0.
  // The kept digits never reach beyond the last decimal shown.
  const auto keptFrom = [&](int first, int count) {
    const int from = std::max(first, 0);
    const int to = std::min(first + count, keptLength);
    zeros(std::min(from, first + count) - first);
    if (to > from) put(std::string_view(keptDigits + from, static_cast<std::size_t>(to - from)));
    zeros(first + count - std::max(to, std::min(from, first + count)));
  };
  if (integerDigits <= 0) {
    *o++ = '0';
  } else {
    keptFrom(0, integerDigits);
  }
  if (digits > 0) {
    *o++ = currentDecimalSeparator;
    keptFrom(integerDigits, digits);
  }
  return static_cast<std::size_t>(o - out);
}

}  // namespace karnwell
