// Compares the conversions with independent, slower computations over a
// million values: NumberToText against rounding done in integer arithmetic
// on printf's digits, TextToNumber against the C library's strtod.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "DecimalSeparatorScope.h"
#include "text/TextUtils.h"

namespace {

using karnwell::test::DecimalSeparatorScope;

constexpr int kSamples = 1000000;

std::uint64_t PowerOfTen(int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// Rounds the 18-digit form held as an integer, then places the point.
std::string ReferenceNumberToText(int digits, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
  std::uint64_t mantissa = 0;
  for (const char* p = buffer; *p != 'e'; ++p) {
    if (*p != '.') mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  const int integerDigits = exponent + 1;
  const int keep = std::min(15, integerDigits + digits);
  const std::string zero = digits == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(digits), '0');
  if (keep < 0) return zero;
  std::uint64_t rounded = mantissa / PowerOfTen(18 - keep);
  if ((mantissa / PowerOfTen(17 - keep)) % 10 >= 5) ++rounded;
  if (rounded == 0) return zero;

  std::string kept = std::to_string(rounded);
  const int scale = integerDigits - keep;  // the value is rounded * 10^scale
  const int shownIntegerDigits = static_cast<int>(kept.size()) + scale;
  const std::string sign = std::signbit(value) ? "-" : "";
  if (shownIntegerDigits > 15) {
    kept.erase(kept.find_last_not_of('0') + 1);
    return sign + kept.substr(0, 1) + (kept.size() > 1 ? "." + kept.substr(1) : "") + "E" +
           std::to_string(shownIntegerDigits - 1);
  }
  std::string all = kept;
  if (scale >= 0) {
    all += std::string(static_cast<std::size_t>(scale), '0');
    return sign + all + (digits > 0 ? "." + std::string(static_cast<std::size_t>(digits), '0') : "");
  }
  const std::size_t fraction = static_cast<std::size_t>(-scale);
  if (all.size() <= fraction) all.insert(0, fraction + 1 - all.size(), '0');
  std::string text = all.substr(0, all.size() - fraction);
  std::string decimals = all.substr(all.size() - fraction);
  decimals.resize(static_cast<std::size_t>(digits), '0');
  return sign + text + (digits > 0 ? "." + decimals : "");
}

double RandomMagnitude(std::mt19937_64& random, int minExponent, int maxExponent) {
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
  return unit(random) * std::pow(10.0, exponent(random));
}

TEST(NumberConversionRandomised, NumberToTextMatchesIntegerRounding) {
  DecimalSeparatorScope scope('.');
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<int> decimals(0, 18);
  std::bernoulli_distribution negative(0.5);
  int mismatches = 0;
  for (int i = 0; i < kSamples && mismatches < 10; ++i) {
    // Mostly display-sized values with 2 decimals, some anywhere in range,
    // some exactly on a decimal half (k + 0.5) / 100.
    double value = RandomMagnitude(random, -6, 18);
    int digits = 2;
    if (i % 4 == 1) value = RandomMagnitude(random, -320, 307);
    if (i % 4 == 2) digits = decimals(random);
    if (i % 4 == 3) value = (std::floor(value) + 0.5) / 100.0;
    if (negative(random)) value = -value;
    const std::string expected = ReferenceNumberToText(digits, value);
    const std::string actual = karnwell::NumberToText(digits, value);
    if (actual != expected) {
      ++mismatches;
      ADD_FAILURE() << "value " << value << " digits " << digits << ": '" << actual << "' != '" << expected << "'";
    }
  }
}

TEST(NumberConversionRandomised, TextToNumberMatchesStrtod) {
  DecimalSeparatorScope scope('.');
  std::mt19937_64 random(42);
  std::uniform_int_distribution<int> precision(1, 25);
  std::uniform_int_distribution<int> digitCount(1, 40);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-360, 360);
  std::uniform_int_distribution<std::uint64_t> bits;
  int mismatches = 0;
  char buffer[128];
  for (int i = 0; i < kSamples && mismatches < 10; ++i) {
    std::string text;
    if (i % 2 == 0) {
      // A double written with a random number of significant digits.
      double value = 0;
      do {
        const std::uint64_t b = bits(random);
        std::memcpy(&value, &b, sizeof value);
      } while (!std::isfinite(value));
      std::snprintf(buffer, sizeof buffer, "%.*g", precision(random), value);
      text = buffer;
    } else {
      // A random decimal: digits, a point somewhere, an exponent.
      const int count = digitCount(random);
      for (int k = 0; k < count; ++k) text += static_cast<char>('0' + digit(random));
      text.insert(static_cast<std::size_t>(digit(random)) % (text.size() + 1), ".");
      text += "e" + std::to_string(exponent(random));
    }
    errno = 0;
    const double reference = std::strtod(text.c_str(), nullptr);
    const bool overflow = errno == ERANGE && std::isinf(reference);
    const double sentinel = -123.25;
    const double actual = karnwell::TextToNumber(text, sentinel);
    const bool same = overflow ? actual == sentinel
                               : (actual == reference && std::signbit(actual) == std::signbit(reference));
    if (!same) {
      ++mismatches;
      ADD_FAILURE() << "'" << text << "': " << actual << " != " << reference;
    }
  }
}

TEST(NumberConversionRandomised, WrittenWithEnoughDigitsReadsBack) {
  DecimalSeparatorScope scope('.');
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    // Values whose 15 significant digits all fall within 2 decimals.
    const double value = std::round(RandomMagnitude(random, 0, 12) * 100.0) / 100.0;
    const std::string text = karnwell::NumberToText(2, value);
    ASSERT_EQ(karnwell::TextToNumber(text, -1.0), value) << text;
  }
}

}  // namespace
