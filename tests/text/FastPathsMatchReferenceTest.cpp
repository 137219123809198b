// The text functions against the reference copy of how they worked before
// their fast paths (ReferenceTextUtils.h): every result must be the same,
// bit for bit and character for character, including exact ties.
//
// Every test run compares a slice; for the full comparison over hundreds of
// millions of values set KARNWELL_REFERENCE_SAMPLES, best in a Release build:
//
//   KARNWELL_REFERENCE_SAMPLES=300000000 build-release/bin/TextTests --gtest_filter='FastPathsMatchReference*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "DecimalSeparatorScope.h"
#include "ReferenceTextUtils.h"
#include "data/BoltDataLoader.h"
#include "text/StrictNumber.h"
#include "text/TextUtils.h"

namespace karnwell {
namespace {

using test::DecimalSeparatorScope;

std::uint64_t Samples() {
  const char* set = std::getenv("KARNWELL_REFERENCE_SAMPLES");
  return set != nullptr && *set != '\0' ? std::strtoull(set, nullptr, 10) : 1'000'000;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Whether the magnitude's exact decimal expansion has exactly 19
// significant digits, the last a 5: the 18-digit rounding is then an exact
// tie. (printf writes the exact expansion.)
bool IsEighteenDigitTie(double value) {
  char text[128];
  std::snprintf(text, sizeof text, "%.60e", std::fabs(value));
  return text[19] == '5' && std::strspn(text + 20, "0") == 42;
}

// Values of every kind NumberToText meets, each kind in turn.
class ValueSource {
 public:
  static constexpr std::uint64_t kKinds = 9;

  explicit ValueSource(std::uint64_t seed) : random_(seed) {}

  double Next(std::uint64_t i) {
    double value = 0;
    switch (i % kKinds) {
      case 0:  // any double at all
        do value = FromBits(random_()); while (!std::isfinite(value));
        return value;
      case 1:  // display sizes, 1e-6 to 1e17
        return Uniform(1.0, 10.0) * std::pow(10.0, static_cast<int>(random_() % 24) - 6);
      case 2:  // exact decimal ties at some number of decimals: odd multiples of 2^-j
        return static_cast<double>(random_() % 100000000 * 2 + 1) / std::ldexp(1.0, static_cast<int>(random_() % 12) + 1);
      case 3:  // near a decimal half, (k + 0.5) / 10^d
        return (std::floor(Uniform(0.0, 1e9)) + 0.5) / std::pow(10.0, static_cast<int>(random_() % 8));
      case 4:  // exact ties of the 18-digit rounding
        return EighteenDigitTie();
      case 5:  // neighbours of powers of ten, where the digit count changes
      {
        const double power = std::pow(10.0, static_cast<int>(random_() % 40) - 10);
        const int steps = static_cast<int>(random_() % 5) - 2;
        value = power;
        for (int s = 0; s < std::abs(steps); ++s) value = std::nextafter(value, steps < 0 ? 0.0 : HUGE_VAL);
        return value;
      }
      case 6:  // the edges of the exact 128-bit range, 2^-14 and 2^50
      {
        const double edge = random_() % 2 == 0 ? std::ldexp(1.0, -14) : std::ldexp(1.0, 50);
        return edge * Uniform(0.5, 2.0);
      }
      case 7:  // a few steps from a half at 0 to 3 decimals, mostly 2, where rounding once and twice differ
      {
        const int decimals = random_() % 4 == 0 ? static_cast<int>(random_() % 4) : 2;
        value = (std::floor(Uniform(0.0, 1e10)) + 0.5) / std::pow(10.0, decimals);
        const int steps = static_cast<int>(random_() % 7) - 3;
        for (int s = 0; s < std::abs(steps); ++s) value = std::nextafter(value, steps < 0 ? 0.0 : HUGE_VAL);
        return value;
      }
      default:  // whole numbers and short decimals as typed
        return static_cast<double>(static_cast<std::int64_t>(random_() % 2000000000) - 1000000000) /
               std::pow(10.0, static_cast<int>(random_() % 4));
    }
  }

 private:
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

  // r / 2^k with r odd has an expansion ending in 5; r * 5^k with 19
  // digits makes that 5 the 19th significant digit.
  double EighteenDigitTie() {
    for (;;) {
      const int k = static_cast<int>(random_() % 25) + 3;
      const double low = std::ceil(1e18 / std::pow(5.0, k));
      const double high = std::fmin(1e19 / std::pow(5.0, k), 9007199254740991.0);
      if (high <= low) continue;
      const auto r = static_cast<std::uint64_t>(Uniform(low, high)) | 1;
      const double value = std::ldexp(static_cast<double>(r), -k);
      if (IsEighteenDigitTie(value)) return value;
    }
  }

  std::mt19937_64 random_;
};

TEST(FastPathsMatchReference, NumberToText) {
  ValueSource values(20261215);
  std::mt19937_64 random(99);
  const std::uint64_t samples = Samples();
  int mismatches = 0;
  std::uint64_t ties = 0;
  for (const char separator : {'.', ','}) {
    DecimalSeparatorScope scope(separator);
    const std::uint64_t count = separator == '.' ? samples : samples / 16;
    for (std::uint64_t i = 0; i < count && mismatches < 20; ++i) {
      double value = values.Next(i);
      if (random() % 2 == 0) value = -value;
      // Mostly the 2 decimals the program shows, but every count in turn.
      const int digits = i % 4 == 0 ? static_cast<int>(random() % 19) : 2;
      ties += i % ValueSource::kKinds == 4;
      const AnsiString expected = reference::NumberToText(digits, value);
      const AnsiString actual = NumberToText(digits, value);
      if (actual != expected) {
        ++mismatches;
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.17g", value);
        ADD_FAILURE() << exact << " with " << digits << " decimals: '" << actual << "', before '" << expected << "'";
      }
    }
  }
  EXPECT_GT(ties, 0u);
  // The special values and the extremes, at every number of decimals.
  const double specials[] = {0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                             1e15, 999999999999999.0, 999999999999999.5, 0.005, 0.0049999999999999999,
                             std::ldexp(1.0, -14), std::nextafter(std::ldexp(1.0, -14), 0.0), std::ldexp(1.0, 50),
                             std::nextafter(std::ldexp(1.0, 50), 0.0), std::ldexp(1.0, -11),
                             std::nextafter(std::ldexp(1.0, -11), 0.0), std::ldexp(1.0, 36),
                             std::nextafter(std::ldexp(1.0, 36), 0.0), 0.125, 2.675, 1.005, 0.0005, 0.9995,
                             HUGE_VAL, -HUGE_VAL, std::nan("")};
  for (const double value : specials) {
    for (int digits = -2; digits <= 20; ++digits) {
      EXPECT_EQ(NumberToText(digits, value), reference::NumberToText(digits, value)) << value << ", " << digits;
    }
  }
}

// Texts of every kind TextToNumber meets: plain numbers as programs write
// them, decimals with long digit runs and exponents, and text as typed.
class TextSource {
 public:
  explicit TextSource(std::uint64_t seed) : random_(seed) {}

  std::string Next(std::uint64_t i) {
    char buffer[128];
    switch (i % 6) {
      case 0: {  // a double with a random number of significant digits
        double value = 0;
        do value = FromBits(random_()); while (!std::isfinite(value));
        std::snprintf(buffer, sizeof buffer, "%.*g", static_cast<int>(random_() % 25) + 1, value);
        return buffer;
      }
      case 1:  // a load as typed: fixed decimals
        std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(random_() % 4),
                      std::uniform_real_distribution<double>(-1e6, 1e6)(random_));
        return buffer;
      case 2: {  // digits, a point somewhere, an exponent of 0 to 5 digits
        std::string text = Digits(static_cast<int>(random_() % 40) + 1);
        text.insert(random_() % (text.size() + 1), ".");
        if (random_() % 4 != 0) {
          text += random_() % 2 == 0 ? "e" : "E";
          const char* signs[] = {"", "+", "-"};
          text += signs[random_() % 3];
          text += Digits(static_cast<int>(random_() % 6));
        }
        if (random_() % 3 == 0) text.insert(0, "-");
        return text;
      }
      case 3: {  // at the edges of the range, and just beyond
        const char* mantissas[] = {"1", "2.4703282292062327", "2.4703282292062328", "4.9", "1.7976931348623157",
                                   "1.7976931348623159", "0.000001", "9.99999999999999999999"};
        const int exponents[] = {-400, -330, -325, -324, -323, -308, 300, 308, 309, 400};
        std::snprintf(buffer, sizeof buffer, "%s%se%d", random_() % 2 == 0 ? "-" : "", mantissas[random_() % 8],
                      exponents[random_() % 10]);
        return buffer;
      }
      default: {  // short texts over the characters that matter, as typed
        static const char kAlphabet[] = "0123456789.eE+- ,x\tinfa";
        std::string text;
        const int length = static_cast<int>(random_() % 9) + 1;
        for (int k = 0; k < length; ++k) text += kAlphabet[random_() % (sizeof kAlphabet - 1)];
        return text;
      }
    }
  }

 private:
  std::string Digits(int count) {
    std::string digits;
    for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + random_() % 10);
    return digits;
  }

  std::mt19937_64 random_;
};

TEST(FastPathsMatchReference, TextToNumberAndDataTextToNumber) {
  TextSource texts(42);
  const std::uint64_t samples = Samples();
  int mismatches = 0;
  const double sentinel = -123.25;
  for (const char separator : {'.', ','}) {
    DecimalSeparatorScope scope(separator);
    const std::uint64_t count = separator == '.' ? samples : samples / 4;
    for (std::uint64_t i = 0; i < count && mismatches < 20; ++i) {
      const std::string text = texts.Next(i);
      const double expected = reference::TextToNumber(text, sentinel);
      const double actual = TextToNumber(text, sentinel);
      const double expectedData = reference::DataTextToNumber(text, sentinel);
      const double actualData = DataTextToNumber(text, sentinel);
      if (!SameBits(actual, expected) || !SameBits(actualData, expectedData)) {
        ++mismatches;
        ADD_FAILURE() << "'" << text << "' under '" << separator << "': " << actual << " / " << actualData
                      << ", before " << expected << " / " << expectedData;
      }
    }
  }
  // Texts the plain reading must leave to the strict conversion.
  for (const char* text : {"0e5000", "1e0005", "1e-0005", "1e+0400", "inf", "-nan", "+5", " 5", "5 ", "1e", "1e+",
                           ".", "-.", "-", "1.5e-400", "1e400", "0x10", "1_0", "١"}) {
    DecimalSeparatorScope scope('.');
    EXPECT_TRUE(SameBits(TextToNumber(text, sentinel), reference::TextToNumber(text, sentinel))) << text;
  }
}

TEST(FastPathsMatchReference, FieldsAndPrefixes) {
  std::mt19937_64 random(5);
  static const char kAlphabet[] = ",,ab #";
  const AnsiString separators[] = {",", ",,", "", "a", "#"};
  for (int i = 0; i < 200000; ++i) {
    AnsiString text;
    const int length = static_cast<int>(random() % 8);
    for (int k = 0; k < length; ++k) text += kAlphabet[random() % (sizeof kAlphabet - 1)];
    const AnsiString& separator = separators[random() % std::size(separators)];
    ASSERT_EQ(FieldBefore(text, separator), reference::FieldBefore(text, separator)) << text << " | " << separator;
    ASSERT_EQ(FieldAfter(text, separator), reference::FieldAfter(text, separator)) << text << " | " << separator;
    const int count = static_cast<int>(random() % 12) - 2;
    ASSERT_EQ(LeftText(text, count), reference::LeftText(text, count)) << text << " | " << count;
  }
}

}  // namespace
}  // namespace karnwell
