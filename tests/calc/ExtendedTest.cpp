// The extended-precision type: exact values that hold on every platform,
// and, where long double is the x87 format, every operation against the
// processor's own on a large set of random and boundary operands, bit for
// bit. For a longer run set KARNWELL_EXTENDED_SAMPLES (default 1000000 per
// operation), best in a Release build.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "SampleCount.h"
#include "calc/Extended.h"
#include "calc/StressSteps.h"
#include "text/Exceptions.h"

namespace karnwell {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Describe(const Extended& x) {
  char text[80];
  std::snprintf(text, sizeof text, "%c0x%016llx*2^(%d-63)", x.IsNegative() ? '-' : '+',
                static_cast<unsigned long long>(x.Significand()), static_cast<int>(x.Exponent()));
  return text;
}

void ExpectParts(const Extended& x, bool negative, std::uint64_t significand, std::int32_t exponent) {
  EXPECT_EQ(Describe(x), Describe(Extended::FromParts(negative, significand, exponent)));
}

TEST(Extended, RoundsEachOperationToNearestEven) {
  const Extended one(1.0);
  // 1 + 2^-64 lies halfway between 1 and its successor: the even one wins.
  ExpectParts(one + Extended::FromParts(false, kTop, -64), false, kTop, 0);
  ExpectParts(Extended::FromParts(false, kTop + 1, 0) + Extended::FromParts(false, kTop, -64), false, kTop + 2, 0);
  // Just above halfway rounds up, also when the excess lies far below.
  ExpectParts(one + Extended::FromParts(false, kTop + 1, -64), false, kTop + 1, 0);
  ExpectParts(one + Extended::FromParts(false, kTop, -64) + Extended::FromParts(false, kTop, -500), false, kTop, 0);
  // A carry out of all ones moves the exponent.
  ExpectParts(Extended::FromParts(false, ~std::uint64_t{0}, 0) + Extended::FromParts(false, kTop, -64), false, kTop,
              1);
  // Below 1 the subtraction loses its top bit: 1 - 2^-64 is exact, 1 - 2^-65
  // a tie (up to 1), and a bit far below the tie tips it down.
  ExpectParts(one - Extended::FromParts(false, kTop, -64), false, ~std::uint64_t{0}, -1);
  ExpectParts(one - Extended::FromParts(false, kTop, -65), false, kTop, 0);
  ExpectParts(one - Extended::FromParts(false, kTop + 1, -65), false, ~std::uint64_t{0}, -1);
  ExpectParts(one - Extended::FromParts(false, kTop + 1, -200), false, kTop, 0);
  ExpectParts(Extended(1.0) / Extended(3.0), false, 0xaaaaaaaaaaaaaaab, -2);
  ExpectParts(Extended(2.0) / Extended(3.0), false, 0xaaaaaaaaaaaaaaab, -1);
  ExpectParts(Extended(1.0) / Extended(10.0), false, 0xcccccccccccccccd, -4);
  ExpectParts(Extended(-1.0) / Extended(10.0), true, 0xcccccccccccccccd, -4);
  ExpectParts(Sqrt(Extended(2.0)), false, 0xb504f333f9de6484, 0);
  ExpectParts(Sqrt(Extended(3.0)), false, 0xddb3d742c265539e, 0);
  ExpectParts(Sqrt(Extended(0x1p-1074)), false, kTop, -537);
  // (2^32 + 1)^2 = 2^64 + 2^33 + 1 needs 65 bits: the last one is a tie to
  // even, down.
  const Extended wide = Extended(0x1p32 + 1);
  ExpectParts(wide * wide, false, kTop + (std::uint64_t{1} << 32), 64);
}

TEST(Extended, ZerosKeepTheirSigns) {
  const Extended plus(0.0);
  const Extended minus(-0.0);
  const Extended one(1.0);
  EXPECT_FALSE((plus + minus).IsNegative());
  EXPECT_TRUE((minus + minus).IsNegative());
  EXPECT_FALSE((one - one).IsNegative());
  EXPECT_TRUE((minus * one).IsNegative());
  EXPECT_TRUE((minus / one).IsNegative());
  EXPECT_TRUE(Sqrt(minus).IsNegative());
  EXPECT_EQ(Bits(minus.ToDouble()), Bits(-0.0));
}

TEST(Extended, RoundsToDoubleAtTheEdgesOfItsRange) {
  const double largest = DBL_MAX;
  const struct {
    const char* what;
    Extended value;
    double expected;
  } cases[] = {
      {"largest double", Extended(largest), largest},
      {"just below the overflow tie", Extended::FromParts(false, 0xfffffffffffffbff, 1023), largest},
      {"the overflow tie", Extended::FromParts(false, 0xfffffffffffffc00, 1023), HUGE_VAL},
      {"largest double and half its last bit", Extended(largest) + Extended::FromParts(false, kTop, 970), HUGE_VAL},
      {"twice the largest", Extended(largest) * Extended(2.0), HUGE_VAL},
      {"negative overflow", Extended(-largest) * Extended(2.0), -HUGE_VAL},
      {"smallest normal", Extended(DBL_MIN), DBL_MIN},
      {"just below the smallest normal", Extended::FromParts(false, ~std::uint64_t{0}, -1023), DBL_MIN},
      {"smallest subnormal", Extended(0x1p-1074), 0x1p-1074},
      {"half the smallest subnormal is a tie to 0", Extended::FromParts(false, kTop, -1075), 0.0},
      {"just above that half", Extended::FromParts(false, kTop + 1, -1075), 0x1p-1074},
      {"a quarter of it", Extended::FromParts(false, ~std::uint64_t{0}, -1076), 0.0},
      {"three halves of it, a tie to even", Extended::FromParts(false, kTop | (kTop >> 1), -1074), 0x1p-1073},
      {"a subnormal with bits below it", Extended(0x1.8p-1060) + Extended::FromParts(false, kTop, -1100),
       0x1.8p-1060},
      {"a tie in the 53rd bit", Extended::FromParts(false, kTop | 0x400, 0), 1.0},
      {"an odd tie in the 53rd bit", Extended::FromParts(false, kTop | 0xc00, 0), 1.0 + 0x1p-51},
      {"negative subnormal", Extended::FromParts(true, kTop, -1074), -0x1p-1074},
      {"far below", Extended::FromParts(false, kTop, -5000), 0.0},
      {"far above", Extended::FromParts(false, kTop, 5000), HUGE_VAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Bits(c.value.ToDouble()), Bits(c.expected));
  }
}

TEST(Extended, HoldsEveryFiniteDoubleExactly) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    const double value = FromBits(random());
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(Bits(Extended(value).ToDouble()), Bits(value)) << value;
  }
  EXPECT_THROW((void)Extended(HUGE_VAL), EInvalidOp);
  EXPECT_THROW((void)Extended(std::nan("")), EInvalidOp);
}

// Against the processor's x87 arithmetic.

std::uint64_t Samples() { return test::SampleCount("KARNWELL_EXTENDED_SAMPLES", 1'000'000); }

long double ToLongDouble(const Extended& x) {
  const long double magnitude = std::ldexp(static_cast<long double>(x.Significand()), x.Exponent() - 63);
  return x.IsNegative() ? -magnitude : magnitude;
}

Extended FromLongDouble(long double value) {
  if (value == 0) return Extended::FromParts(std::signbit(value), 0, 0);
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  return Extended::FromParts(std::signbit(value), static_cast<std::uint64_t>(std::ldexp(fraction, 64)),
                             exponent - 1);
}

// Operands of every kind the arithmetic meets, each kind in turn, all
// within the x87 format's normal range (or zero).
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  Extended Next(std::uint64_t i) {
    switch (i % 6) {
      case 0: {  // any finite double, subnormals among them
        double value = 0;
        do value = FromBits(random_()); while (!std::isfinite(value));
        return Extended(value);
      }
      case 1:  // anywhere in the extended range
        return Make(Significand(), Between(-16300, 16300));
      case 2:  // the range of doubles and a little beyond
        return Make(Significand(), Between(-1120, 1100));
      case 3:  // few significant bits, so that sums and products end in ties
        return Make(kTop | ((random_() >> Between(1, 63)) << Between(0, 62)), Between(-70, 70));
      case 4: {  // the edges of the significand and of both formats' ranges
        static constexpr std::uint64_t kSignificands[] = {kTop, kTop + 1, ~std::uint64_t{0}, ~std::uint64_t{0} - 1,
                                                          0xfffffffffffff800, 0xfffffffffffffc00};
        static constexpr std::int32_t kExponents[] = {-16382, -16381, -8191, 8191, 16382, 16383, -1076, -1075,
                                                      -1074,  -1023,  -1022, 1023, 1024,  0,     -1,    1};
        return Make(kSignificands[random_() % 6], kExponents[random_() % 16]);
      }
      default:
        return random_() % 8 == 0 ? Extended::FromParts(random_() % 2 == 0, 0, 0) : Make(Significand(), 0);
    }
  }

  // A second operand near the first, for sums that cancel or just reach
  // the last bit.
  Extended Near(const Extended& first) {
    if (first.IsZero() || random_() % 2 == 0) return Next(random_());
    const std::int32_t exponent = std::clamp(first.Exponent() - Between(-2, 70), -16382, 16383);
    const std::uint64_t significand =
        random_() % 4 == 0 ? (first.Significand() ^ (random_() >> Between(1, 63))) | kTop : Significand();
    return Extended::FromParts(random_() % 2 == 0, significand, exponent);
  }

 private:
  std::int32_t Between(std::int32_t low, std::int32_t high) {
    return low + static_cast<std::int32_t>(random_() % static_cast<std::uint64_t>(high - low + 1));
  }
  std::uint64_t Significand() {
    // Often a run of zeros or ones at the end, where the ties are.
    std::uint64_t significand = random_() | kTop;
    if (random_() % 2 == 0) significand &= ~std::uint64_t{0} << Between(0, 63);
    if (random_() % 4 == 0) significand |= ~(~std::uint64_t{0} << Between(0, 63));
    return significand;
  }
  Extended Make(std::uint64_t significand, std::int32_t exponent) {
    return Extended::FromParts(random_() % 2 == 0, significand, exponent);
  }

  std::mt19937_64 random_;
};

// The x87 result and ours must be the same number where ours is zero or
// lies in the x87 format's normal range; beyond it (where ours goes on) the
// two must still store to the same double.
class X87Comparison {
 public:
  void Check(const char* operation, const Extended& a, const Extended& b, long double x87, const Extended& ours) {
    // Outside that range the processor's result has been through its
    // overflow or its gradual underflow.
    const bool normal = ours.IsZero() || (ours.Exponent() >= -16382 && ours.Exponent() <= 16383);
    const bool same = (!normal || Describe(FromLongDouble(x87)) == Describe(ours)) &&
                      Bits(static_cast<double>(x87)) == Bits(ours.ToDouble());
    if (!same && ++mismatches_ <= 10) {
      ADD_FAILURE() << operation << " of " << Describe(a) << " and " << Describe(b) << ": x87 "
                    << Describe(normal ? FromLongDouble(x87) : Extended()) << " (double "
                    << static_cast<double>(x87) << "), ours " << Describe(ours) << " (double " << ours.ToDouble()
                    << ")";
    }
  }
  ~X87Comparison() { EXPECT_EQ(mismatches_, 0u); }

 private:
  std::uint64_t mismatches_ = 0;
};

class ExtendedAgainstX87 : public testing::Test {
 protected:
  void SetUp() override {
    if (!steps::kLongDoubleIsX87) GTEST_SKIP() << "long double is not the x87 format here";
  }
};

TEST_F(ExtendedAgainstX87, EveryOperation) {
  OperandSource source(2026);
  X87Comparison comparison;
  const std::uint64_t samples = Samples();
  for (std::uint64_t i = 0; i < samples; ++i) {
    const Extended a = source.Next(i);
    const Extended b = source.Near(a);
    const long double x = ToLongDouble(a);
    const long double y = ToLongDouble(b);
    comparison.Check("sum", a, b, x + y, a + b);
    comparison.Check("difference", a, b, x - y, a - b);
    comparison.Check("product", a, b, x * y, a * b);
    if (!b.IsZero()) comparison.Check("quotient", a, b, x / y, a / b);
    const Extended magnitude = a.IsNegative() ? -a : a;
    comparison.Check("square root", magnitude, magnitude, std::sqrt(std::fabs(x)), Sqrt(magnitude));
  }
}

TEST_F(ExtendedAgainstX87, StoringNearTheEdgesOfTheDoubleRange) {
  std::mt19937_64 random(1075);
  X87Comparison comparison;
  const std::uint64_t samples = Samples();
  for (std::uint64_t i = 0; i < samples; ++i) {
    // A significand whose last set bit falls anywhere, so that every
    // rounding position sees its ties.
    const int last = static_cast<int>(random() % 64);
    const std::uint64_t significand = ((kTop | random()) & (~std::uint64_t{0} << last)) | (std::uint64_t{1} << last);
    const std::int32_t exponent =
        i % 2 == 0 ? -1090 + static_cast<std::int32_t>(random() % 80) : 1000 + static_cast<std::int32_t>(random() % 30);
    const Extended value = Extended::FromParts(random() % 2 == 0, significand, exponent);
    comparison.Check("store", value, value, ToLongDouble(value), value);
  }
}

}  // namespace
}  // namespace karnwell
