#include <gtest/gtest.h>

#include <limits>

#include "DecimalSeparatorScope.h"
#include "text/TextUtils.h"

using karnwell::AnsiString;

namespace {

using karnwell::test::DecimalSeparatorScope;

struct FormatCase {
  int digits;
  double value;
  AnsiString expected;
};

TEST(NumberToText, FormatsWithTwoDecimals) {
  DecimalSeparatorScope scope('.');
  const FormatCase cases[] = {
      {2, 0.0, "0.00"}, {2, -0.0, "0.00"}, {2, -0.004, "0.00"}, {2, -0.005, "-0.01"}, {2, 0.006, "0.01"},
      {2, 0.125, "0.13"}, {2, 2.675, "2.67"}, {2, 1234.5, "1234.50"}, {2, 1000000, "1000000.00"},
      {2, 12345678901234.567, "12345678901234.60"}, {2, 999999999999999, "999999999999999.00"},
      {2, 1e15, "1E15"}, {2, 1234567890123456789.0, "1.23456789012346E18"}, {2, -1e300, "-1E300"},
      {2, 999999999999999.5, "1E15"}, {2, 99.996, "100.00"}, {2, -99.996, "-100.00"}, {2, 9.995, "9.99"},
      {2, 114.0312195418814, "114.03"}, {2, -14.031219541881399, "-14.03"}, {2, 0.9959839357429718, "1.00"},
      {2, std::numeric_limits<double>::denorm_min(), "0.00"}, {2, 1.7976931348623157e308, "1.79769313486232E308"},
  };
  for (const auto& c : cases) EXPECT_EQ(karnwell::NumberToText(c.digits, c.value), c.expected) << c.value;
}

TEST(NumberToText, OtherDecimalCounts) {
  DecimalSeparatorScope scope('.');
  const FormatCase cases[] = {
      {0, 0.5, "1"}, {0, -0.4, "0"}, {0, 2.5, "3"}, {0, 123.0, "123"}, {1, 0.05, "0.1"},
      {5, 0.001234, "0.00123"}, {18, 1e-20, "0.000000000000000000"}, {18, 0.1, "0.100000000000000000"},
      {3, 1.0005, "1.000"},  // the double lies just below 1.0005
      {-3, 2.5, "3"}, {40, 0.5, "0.500000000000000000"},  // decimals are held to 0..18
  };
  for (const auto& c : cases) EXPECT_EQ(karnwell::NumberToText(c.digits, c.value), c.expected) << c.value;
}

TEST(NumberToText, UsesTheCurrentSeparator) {
  DecimalSeparatorScope scope(',');
  EXPECT_EQ(karnwell::NumberToText(2, 1.5), "1,50");
  EXPECT_EQ(karnwell::NumberToText(2, 1.5e20), "1,5E20");
  EXPECT_EQ(karnwell::NumberToText(2, 0), "0,00");
}

TEST(NumberToText, NonFiniteValuesHaveNames) {
  EXPECT_EQ(karnwell::NumberToText(2, std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(karnwell::NumberToText(2, -std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(karnwell::NumberToText(2, std::numeric_limits<double>::quiet_NaN()), "NAN");
}

}  // namespace
