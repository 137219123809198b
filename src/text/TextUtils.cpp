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

// Each thread reads and writes numbers with its own separator, so that a
// host running load sets on several threads (the Python package) can read
// one with "," while another reads with ".".
thread_local char currentDecimalSeparator = '.';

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

// "00" to "99", for writing two digits at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes value, below 10^20, as its decimal digits at out; returns the end.
char* WriteUnsigned(char* out, std::uint64_t value) {
  int length = 1;
  while (length < 20 && value >= kPowersOfTen[static_cast<std::size_t>(length)]) ++length;
  char* o = out + length;
  while (value >= 100) {
    o -= 2;
    std::memcpy(o, &kDigitPairs[static_cast<std::size_t>(value % 100) * 2], 2);
    value /= 100;
  }
  if (value >= 10) {
    // Below 100 here, so the index fits a 32-bit size_t (WebAssembly).
    std::memcpy(o - 2, &kDigitPairs[static_cast<std::size_t>(value) * 2], 2);
  } else {
    o[-1] = static_cast<char>('0' + value);
  }
  return out + length;
}

// Up to three decimals of a magnitude below about 6.9e10, the numbers the
// window and the batch tool show: the value times 10^Digits, exact in 64
// bits, is rounded half up once. The general path first rounds to 18
// significant digits and then half up at the last decimal; in this range it
// keeps every decimal shown, and the 18-digit rounding moves the value by
// less than 10^-17 of itself, so both give the same digits unless the value
// lies that close to a half, which is left to the general path. Writes the
// text and returns its length, or 0 when the general path must decide.
template <int Digits>
std::size_t WriteFewDecimals(char* out, double value, char separator) {
  static_assert(Digits >= 0 && Digits <= 3);
  constexpr std::uint64_t kScale = kPowersOfTen[Digits];
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biasedExponent = static_cast<int>((bits >> 52) & 0x7ff);
  // 2^-11 to below 2^36: the scaled value m * 10^Digits / 2^shift has shift
  // from 17 to 63 and fits in 64 bits.
  if (biasedExponent < 1023 - 11 || biasedExponent > 1023 + 35) return 0;
  const int shift = 52 - (biasedExponent - 1023);
  const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const std::uint64_t scaled = mantissa * kScale;
  std::uint64_t units = scaled >> shift;
  const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t fromHalf = remainder > half ? remainder - half : half - remainder;
  // The 18-digit rounding moves scaled by less than scaled / 10^17.
  if (fromHalf <= scaled / kPowersOfTen[17]) return 0;
  if (remainder > half) ++units;

  char* o = out;
  // A value that rounds to zero is written without a sign.
  if (units != 0 && (bits >> 63) != 0) *o++ = '-';
  o = WriteUnsigned(o, units / kScale);
  if constexpr (Digits > 0) {
    *o++ = separator;
    std::uint64_t fraction = units % kScale;
    for (int i = Digits - 1; i >= 0; --i) {
      o[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    o += Digits;
  }
  return static_cast<std::size_t>(o - out);
}

std::size_t WriteFewDecimals(char* out, int digits, double value, char separator) {
  switch (digits) {
    case 0: return WriteFewDecimals<0>(out, value, separator);
    case 1: return WriteFewDecimals<1>(out, value, separator);
    case 2: return WriteFewDecimals<2>(out, value, separator);
    case 3: return WriteFewDecimals<3>(out, value, separator);
    default: return 0;
  }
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
  // Most numbers shown: finite, with few decimals, of moderate size.
  if (const std::size_t written = WriteFewDecimals(out, digits, value, currentDecimalSeparator); written != 0) {
    return written;
  }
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
