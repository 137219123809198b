#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "text/ScaledNumber.h"

namespace {

using karnwell::DecimalFactor;
using karnwell::StrictResult;

constexpr DecimalFactor kNewton{1, 0};
constexpr DecimalFactor kKilonewton{1, 3};
constexpr DecimalFactor kPoundForce{44482216152605, -13};
constexpr DecimalFactor kKip{44482216152605, -10};
// 18 digits, the most a factor may have.
constexpr DecimalFactor kLongFactor{999999999999999999, -17};

double Read(std::string_view text) {
  double value = 0.0;
  EXPECT_EQ(karnwell::ParseStrictNumber(text, '.', value), StrictResult::Ok) << text;
  return value;
}

double ReadScaled(std::string_view text, DecimalFactor factor, char separator = '.') {
  double value = -777.0;
  EXPECT_EQ(karnwell::ParseStrictNumberScaled(text, separator, factor, value), StrictResult::Ok) << text;
  return value;
}

// Each value must be the exact product rounded once: the products were
// worked out in decimal arithmetic beforehand.
TEST(ScaledNumber, GivesTheExactProductRoundedOnce) {
  const struct {
    const char* text;
    DecimalFactor factor;
    const char* product;
  } cases[] = {
      {"1", kPoundForce, "4.4482216152605"},
      {"1.1", kPoundForce, "4.89304377678655"},
      {"12.5", kPoundForce, "55.60277019075625"},
      {"-3.7", kPoundForce, "-16.45841997646385"},
      {"1e-5", kPoundForce, "0.000044482216152605"},
      {"123456789.123456789", kPoundForce, "549163157.9296178859149547285345"},
      {"123456789.123456789", kKip, "549163157929.6178859149547285345"},
      {"3.3e-320", kPoundForce, "1.467913133035965E-319"},
      {"0.1", kKip, "444.82216152605"},
      {"12.5", kKilonewton, "12500"},
      {"0.001", kKilonewton, "1"},
      {"  +7.25E2 ", kKilonewton, "725000"},
      {"-0", kPoundForce, "-0"},
      {"0.000", kKip, "0"},
      {"1e-400", kKip, "0"},
      {"99999999999999999999", kLongFactor, "999999999999999998990.00000000000000001"},
      {"9.87654321", kLongFactor, "98.7654320999999999012345679"},
  };
  for (const auto& c : cases) {
    const double value = ReadScaled(c.text, c.factor);
    const double expected = Read(c.product);
    EXPECT_EQ(value, expected) << c.text << " -> " << c.product;
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << c.text;
  }
}

// A factor with a divisor, as psi and ksi in N/mm^2 (4.4482216152605 /
// 645.16 and 1000 times that): the exact quotient rounded once, worked out
// beforehand in exact rational arithmetic.
TEST(ScaledNumber, DividesExactlyByADivisorAndRoundsOnce) {
  constexpr DecimalFactor kPsiNumerator{1112055403815125, -13};  // 4.4482216152605 * 25
  constexpr DecimalFactor kKsiNumerator{1112055403815125, -10};
  constexpr std::uint64_t kDivisor = 16129;                       // 645.16 * 25
  const struct {
    const char* text;
    DecimalFactor factor;
    double expected;
  } cases[] = {
      {"1", kPsiNumerator, 0.006894757293168362},
      {"150000", kPsiNumerator, 1034.2135939752543},
      {"-2.5", kPsiNumerator, -0.017236893232920904},
      {"160", kKsiNumerator, 1103.1611669069378},
      {"0.001", kKsiNumerator, 0.006894757293168362},
      {"1e-310", kPsiNumerator, 6.89475729315e-313},
      {"16129", kPsiNumerator, 111.2055403815125},  // exact: no remainder
      {"3.3e300", kKsiNumerator, 2.2752699067455594e+301},
      {"-0", kPsiNumerator, -0.0},
  };
  for (const auto& c : cases) {
    double value = -777.0;
    ASSERT_EQ(karnwell::ParseStrictNumberScaled(c.text, '.', c.factor, kDivisor, value), StrictResult::Ok) << c.text;
    EXPECT_EQ(value, c.expected) << c.text;
    EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << c.text;
  }
  double value = 0.0;
  EXPECT_EQ(karnwell::ParseStrictNumberScaled("1e308", '.', kKsiNumerator, kDivisor, value), StrictResult::Overflow);
  EXPECT_EQ(karnwell::ParseStrictNumberScaled("12 psi", '.', kPsiNumerator, kDivisor, value), StrictResult::Invalid);
  // A divisor of 1 is the plain product.
  EXPECT_EQ(karnwell::ParseStrictNumberScaled("1.1", '.', kPoundForce, 1, value), StrictResult::Ok);
  EXPECT_EQ(value, Read("4.89304377678655"));
}

TEST(ScaledNumber, ReadsLongTextsDigitByDigit) {
  // 60 digits: too many for the one-step path.
  const std::string text = "1.00000000000000000000000000000000000000000000000000000000001";
  EXPECT_EQ(ReadScaled(text, kPoundForce), Read("4.44822161526050000000000000000000000000000000000000000000044482216152605"));
  const std::string zeros = "0." + std::string(400, '0') + "25e401";
  EXPECT_EQ(ReadScaled(zeros, kKilonewton), 2500.0);
}

// A unit of a power of ten reads a number exactly as the same digits with
// the exponent moved: "12.5" in kN is "12.5e3" in N, for any digits.
TEST(ScaledNumber, PowersOfTenMoveOnlyTheExponent) {
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<int> digit(0, 9), length(1, 25), point(0, 25), exponent(-330, 310), scale(-9, 9);
  for (int i = 0; i < 20000; ++i) {
    std::string digits;
    const int count = length(random);
    for (int d = 0; d < count; ++d) digits += static_cast<char>('0' + digit(random));
    if (const int at = point(random); at < count) digits.insert(static_cast<std::size_t>(at), ".");
    const int written = exponent(random);
    const int by = scale(random);
    const std::string text = digits + "e" + std::to_string(written);
    const std::string shifted = digits + "e" + std::to_string(written + by);
    double expected = 0.0;
    double scaled = 0.0;
    const StrictResult plain = karnwell::ParseStrictNumber(shifted, '.', expected);
    ASSERT_EQ(karnwell::ParseStrictNumberScaled(text, '.', DecimalFactor{1, by}, scaled), plain) << text << " " << by;
    if (plain == StrictResult::Ok) {
      ASSERT_EQ(scaled, expected) << text << " scale " << by;
    }
  }
}

TEST(ScaledNumber, KeepsTheStrictSyntaxAndRange) {
  double value = 0.0;
  const struct {
    const char* text;
    char separator;
    DecimalFactor factor;
    StrictResult result;
  } cases[] = {
      {"12,5", '.', kKilonewton, StrictResult::Invalid},  {"12 kN", '.', kKilonewton, StrictResult::Invalid},
      {"", '.', kKilonewton, StrictResult::Invalid},      {"1e308", '.', kKilonewton, StrictResult::Overflow},
      {"-1e305", '.', kKip, StrictResult::Overflow},      {"1.7e308", '.', kNewton, StrictResult::Ok},
      {"12,5", ',', kKilonewton, StrictResult::Ok},       {"12.5", ',', kKilonewton, StrictResult::Invalid},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(karnwell::ParseStrictNumberScaled(c.text, c.separator, c.factor, value), c.result) << c.text;
  }
  EXPECT_EQ(ReadScaled("12,5", kKilonewton, ','), 12500.0);
}

TEST(ScaledNumber, ShortestTextReadsBackAsTheValue) {
  for (const double value : {0.1, -2.5, 1e300, 5e-324, 123456.789, 0.0}) {
    for (const char separator : {'.', ','}) {
      const std::string text = karnwell::ShortestDecimalText(value, separator);
      EXPECT_EQ(ReadScaled(text, kNewton, separator), value) << text;
    }
  }
  EXPECT_EQ(karnwell::ShortestDecimalText(0.1, ','), "0,1");
}

}  // namespace
