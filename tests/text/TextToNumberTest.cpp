#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "DecimalSeparatorScope.h"
#include "text/Exceptions.h"
#include "text/StrictNumber.h"
#include "text/TextUtils.h"

using karnwell::AnsiString;

namespace {

using karnwell::test::DecimalSeparatorScope;

constexpr double d = -777.0;  // a default no text reads as

struct ReadCase {
  AnsiString text;
  double expected;
};

void ExpectReads(const ReadCase& c) {
  const double value = karnwell::TextToNumber(c.text, d);
  EXPECT_EQ(value, c.expected) << "'" << c.text << "'";
  EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << "'" << c.text << "'";
}

TEST(TextToNumber, ReadsTypedTextWithFullStopSeparator) {
  DecimalSeparatorScope scope('.');
  const ReadCase cases[] = {
      {"", d}, {"12", 12}, {"  7 ", 7}, {"+5", 5}, {"-3.5", -3.5}, {".", 0}, {"-.", -0.0}, {"-0", -0.0},
      {"1e", 1}, {"1e+", 1}, {"2E3", 2000}, {"2e-3", 0.002}, {"5.", 5}, {".25", 0.25}, {"007.50", 7.5},
      // The strict attempt fails; the filtered text converts.
      {"12 kN", 12}, {"1,5", 15}, {"1,000.5", 1000.5}, {"$12.50", 12.5}, {"\t7", 7}, {"2 e 3", 2000},
      {"12 Newton", 12}, {"\xB1" "5", 5},
      // Neither attempt converts.
      {"3 meters", d}, {"abc", d}, {"-", d}, {"--5", d}, {"5-", d}, {"1.2.3", d}, {"e5", d}, {"+", d},
      {"nan", d}, {"inf", d}, {"0x10", 10}, {"1e5.5", d},
      // Range: beyond a double fails in both attempts, below reads as zero.
      {"1e400", d}, {"-1e400", d}, {"1e-400", 0}, {"-1e-400", -0.0}, {"1e-500", 0}, {"1e-5000", d},
      {"1e-0500", 0}, {"1e0500", d}, {"1e000000000001", 10}, {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"1.797693134862316e308", d}, {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
      {"2e-324", 0}, {"0.000000000000000000000000000001e30", 1}, {"100000000000000000000000e-23", 1},
  };
  for (const auto& c : cases) ExpectReads(c);
}

TEST(TextToNumber, ReadsWithCommaSeparator) {
  DecimalSeparatorScope scope(',');
  const ReadCase cases[] = {
      {"1,5", 1.5}, {"1.5", d}, {"1,5 kN", 15}, {"58.0", d}, {"58", 58}, {",", 0}, {"-,5", -0.5},
  };
  for (const auto& c : cases) ExpectReads(c);
}

TEST(TextToNumber, ReturnsTheDefaultExactlyAsPassed) {
  EXPECT_TRUE(std::signbit(karnwell::TextToNumber("", -0.0)));
  EXPECT_EQ(karnwell::TextToNumber("x", 1.5), 1.5);
}

TEST(TextToNumber, CorrectlyRoundsLongDigitRuns) {
  // Exactly halfway between two doubles, then just above: the last digit decides.
  EXPECT_EQ(karnwell::TextToNumber("9007199254740993", d), 9007199254740992.0);
  EXPECT_EQ(karnwell::TextToNumber("9007199254740993.000000000000000000000000000001", d), 9007199254740994.0);
  const std::string manyZeros = "1" + std::string(300, '0') + "." + std::string(100000, '0');
  EXPECT_EQ(karnwell::TextToNumber(manyZeros, d), 1e300);
  const std::string leadingZeros = "0." + std::string(400, '0') + "1e401";
  EXPECT_EQ(karnwell::TextToNumber(leadingZeros, d), 1.0);
  const std::string hugeMantissa = std::string(400, '9');
  EXPECT_EQ(karnwell::TextToNumber(hugeMantissa, d), d);
}

TEST(StrToFloat, RaisesConversionAndOverflowErrors) {
  EXPECT_EQ(karnwell::StrToFloat(" -2.5e1 ", '.'), -25.0);
  EXPECT_THROW(karnwell::StrToFloat("1.2.3", '.'), karnwell::EConvertError);
  EXPECT_THROW(karnwell::StrToFloat("\t1", '.'), karnwell::EConvertError);
  EXPECT_THROW(karnwell::StrToFloat("1e400", '.'), karnwell::EOverflow);
}

TEST(FilterNumberCharacters, KeepsOnlyNumberCharacters) {
  EXPECT_EQ(karnwell::FilterNumberCharacters("M12,84.3 mm2"), "1284.32");
  EXPECT_EQ(karnwell::FilterNumberCharacters("3 meters"), "3ee");
  EXPECT_EQ(karnwell::FilterNumberCharacters("\xE9\t+-xE"), "+-E");
}

}  // namespace
