// The units of lengths, areas and torques: found by name, listed for
// messages, and each factor the exact product of the definitions.
#include "loadset/cases/MeasureUnits.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "loadset/cases/LoadUnits.h"

namespace karnwell::loadset::test {
namespace {

// The factor's value as digits over a power of ten, compared exactly.
bool SameFactor(DecimalFactor factor, std::uint64_t digits, int exponent) {
  while (factor.exponent > exponent) {
    factor.digits *= 10;
    --factor.exponent;
  }
  while (exponent > factor.exponent) {
    digits *= 10;
    --exponent;
  }
  return factor.digits == digits;
}

TEST(MeasureUnitsTest, FindsUnitsByTheirExactNames) {
  EXPECT_EQ(FindMeasureUnit(kLengthUnits, "in"), &kLengthUnits[1]);
  EXPECT_EQ(FindMeasureUnit(kTorqueUnits, "lbf*ft"), &kTorqueUnits[3]);
  EXPECT_EQ(FindMeasureUnit(kLengthUnits, "IN"), nullptr);
  EXPECT_EQ(FindMeasureUnit(kTorqueUnits, "lbf*in "), nullptr);
  EXPECT_EQ(FindMeasureUnit(kAreaUnits, "mm2"), nullptr);
  EXPECT_EQ(FindLoadUnit("kip"), &kLoadUnits[5]);
  EXPECT_EQ(MeasureUnitNames(kLengthUnits), "mm or in");
  EXPECT_EQ(MeasureUnitNames(kTorqueUnits), "N*m, N*mm, lbf*in or lbf*ft");
  EXPECT_EQ(LoadUnitNames(), "N, daN, kN, MN, lbf or kip");
}

// The inch is 25.4 mm and the pound-force 4.4482216152605 N by definition:
// every other factor follows from them without rounding.
TEST(MeasureUnitsTest, FactorsFollowExactlyFromTheInchAndThePoundForce) {
  const DecimalFactor inch = FindMeasureUnit(kLengthUnits, "in")->toBase;
  const DecimalFactor poundForce = FindLoadUnit("lbf")->toBase;
  EXPECT_TRUE(SameFactor(inch, 254, -1));
  EXPECT_TRUE(SameFactor(FindMeasureUnit(kAreaUnits, "in^2")->toBase, inch.digits * inch.digits, 2 * inch.exponent));
  const DecimalFactor poundInch = FindMeasureUnit(kTorqueUnits, "lbf*in")->toBase;
  EXPECT_TRUE(SameFactor(poundInch, poundForce.digits * inch.digits, poundForce.exponent + inch.exponent));
  EXPECT_TRUE(SameFactor(FindMeasureUnit(kTorqueUnits, "lbf*ft")->toBase, 12 * poundForce.digits * inch.digits,
                         poundForce.exponent + inch.exponent));
  EXPECT_TRUE(SameFactor(FindMeasureUnit(kTorqueUnits, "N*m")->toBase, 1000, 0));
  EXPECT_TRUE(SameFactor(FindMeasureUnit(kTorqueUnits, "N*mm")->toBase, 1, 0));
  // The psi is the pound-force over the square inch: 4.4482216152605 N /
  // 645.16 mm^2, kept as a decimal over a whole number, both divided by 4.
  const MeasureUnit& psi = *FindMeasureUnit(kStrengthUnits, "psi");
  const MeasureUnit& ksi = *FindMeasureUnit(kStrengthUnits, "ksi");
  EXPECT_TRUE(SameFactor(DecimalFactor{psi.toBase.digits * 4, psi.toBase.exponent}, poundForce.digits,
                         poundForce.exponent + 2));
  EXPECT_EQ(psi.divisor * 4, FindMeasureUnit(kAreaUnits, "in^2")->toBase.digits);
  EXPECT_TRUE(SameFactor(ksi.toBase, psi.toBase.digits * 1000, psi.toBase.exponent));
  EXPECT_EQ(ksi.divisor, psi.divisor);
  EXPECT_TRUE(FindMeasureUnit(kStrengthUnits, "MPa")->IsIdentity());
  EXPECT_FALSE(FindMeasureUnit(kTorqueUnits, "N*m")->IsIdentity());
}

}  // namespace
}  // namespace karnwell::loadset::test
