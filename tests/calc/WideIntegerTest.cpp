// The portable 128-bit product and quotient, which MSVC builds use, held
// against exact results, and against the compiler's own 128-bit integers
// where it has them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "calc/WideInteger.h"

namespace karnwell {
namespace {

constexpr std::uint64_t kOnes = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

TEST(WideInteger, PortableProductAndQuotient) {
  const struct {
    std::uint64_t a, b;
    WideInteger product;
  } products[] = {
      {0, kOnes, {0, 0}},
      {kOnes, kOnes, {kOnes - 1, 1}},
      {kTop, 2, {1, 0}},
      {0xffffffff, 0xffffffff, {0, 0xfffffffe00000001}},
      {0x100000001, 0x100000001, {1, 0x200000001}},
  };
  for (const auto& p : products) {
    EXPECT_EQ(portable::Multiply(p.a, p.b), p.product) << p.a << " * " << p.b;
    std::uint64_t remainder = 1;
    if (p.b >= kTop && p.product.high < p.b) {
      EXPECT_EQ(portable::Divide(p.product, p.b, remainder), p.a);
      EXPECT_EQ(remainder, 0u);
    }
  }
  std::uint64_t remainder = 0;
  // The largest quotient, and digit estimates that need correcting.
  EXPECT_EQ(portable::Divide({kTop - 1, kOnes}, kTop, remainder), kOnes);
  EXPECT_EQ(remainder, kTop - 1);
  EXPECT_EQ(portable::Divide({kOnes - 1, kOnes}, kOnes, remainder), kOnes);
  EXPECT_EQ(remainder, kOnes - 1);
  EXPECT_EQ(portable::Divide({0x7fffffff00000000, 0}, 0x8000000000000001, remainder), 0xfffffffdfffffffe);
  EXPECT_EQ(remainder, 0x200000002u);
}

TEST(WideInteger, PortableMatchesTheCompiler) {
#ifndef KARNWELL_NATIVE_WIDE_INTEGER
  GTEST_SKIP() << "no 128-bit integer type in this build";
#else
  std::mt19937_64 random(128);
  for (int i = 0; i < 2'000'000; ++i) {
    // Random words, often with long runs of ones or zeros.
    std::uint64_t a = random();
    std::uint64_t b = random();
    if (i % 3 == 0) a |= kOnes >> (random() % 64);
    if (i % 5 == 0) b &= kOnes << (random() % 64);
    ASSERT_EQ(portable::Multiply(a, b), native::Multiply(a, b)) << a << " * " << b;
    const std::uint64_t divisor = b | kTop;
    const WideInteger dividend{a % divisor, random()};
    std::uint64_t portableRemainder = 0;
    std::uint64_t nativeRemainder = 0;
    ASSERT_EQ(portable::Divide(dividend, divisor, portableRemainder),
              native::Divide(dividend, divisor, nativeRemainder))
        << dividend.high << ":" << dividend.low << " / " << divisor;
    ASSERT_EQ(portableRemainder, nativeRemainder);
  }
#endif
}

}  // namespace
}  // namespace karnwell
