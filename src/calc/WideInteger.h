// The two pieces of 128-bit integer arithmetic that the extended-precision
// type needs: the full product of two 64-bit numbers, and the quotient of a
// 128-bit number by a 64-bit one when the quotient fits 64 bits.
//
// Where the compiler has unsigned __int128 (GCC and Clang on 64-bit
// targets) it does the work, with the processor's division on x86-64;
// elsewhere (MSVC) the portable versions below do, built on 32-bit halves. Both are always compiled, so that the tests
// can hold the portable versions against the compiler's on every build, and
// KARNWELL_PORTABLE_WIDE_INTEGER selects the portable ones everywhere (the
// number texts then also take their MSVC path).
#pragma once

#include <cstdint>

namespace karnwell {

struct WideInteger {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  friend bool operator==(const WideInteger&, const WideInteger&) = default;
};

namespace portable {

inline WideInteger Multiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kHalf = 0xffffffffu;
  const std::uint64_t aLow = a & kHalf;
  const std::uint64_t aHigh = a >> 32;
  const std::uint64_t bLow = b & kHalf;
  const std::uint64_t bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t highHigh = aHigh * bHigh;
  // The middle column, with the carry out of the low word's upper half.
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kHalf) + (highLow & kHalf);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & kHalf)};
}

// dividend / divisor for a divisor with its top bit set and
// dividend.high < divisor, so that the quotient fits 64 bits: long division
// in two 32-bit digits, each estimated from the divisor's upper half and
// corrected at most twice.
inline std::uint64_t Divide(WideInteger dividend, std::uint64_t divisor, std::uint64_t& remainder) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t divisorHigh = divisor >> 32;
  const std::uint64_t divisorLow = divisor & (kBase - 1);
  const std::uint64_t dividendDigit1 = dividend.low >> 32;
  const std::uint64_t dividendDigit0 = dividend.low & (kBase - 1);
  const auto digit = [&](std::uint64_t upper, std::uint64_t next) {
    std::uint64_t estimate = upper / divisorHigh;
    std::uint64_t rest = upper - estimate * divisorHigh;
    while (estimate >= kBase || estimate * divisorLow > rest * kBase + next) {
      --estimate;
      rest += divisorHigh;
      if (rest >= kBase) break;
    }
    return estimate;
  };
  const std::uint64_t quotientHigh = digit(dividend.high, dividendDigit1);
  // Wrapping arithmetic: the true partial remainder is below the divisor.
  const std::uint64_t partial = dividend.high * kBase + dividendDigit1 - quotientHigh * divisor;
  const std::uint64_t quotientLow = digit(partial, dividendDigit0);
  remainder = partial * kBase + dividendDigit0 - quotientLow * divisor;
  return quotientHigh * kBase + quotientLow;
}

}  // namespace portable

#if defined(__SIZEOF_INT128__) && !defined(KARNWELL_PORTABLE_WIDE_INTEGER)
namespace native {

__extension__ using Uint128 = unsigned __int128;

inline WideInteger Multiply(std::uint64_t a, std::uint64_t b) {
  const Uint128 product = static_cast<Uint128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

inline std::uint64_t Divide(WideInteger dividend, std::uint64_t divisor, std::uint64_t& remainder) {
#if defined(__x86_64__)
  // The processor's own 128-by-64 division, whose quotient must fit 64 bits
  // as it does here; the compiler would call a general 128-bit routine.
  std::uint64_t quotient = 0;
  __asm__("divq %[divisor]"
          : "=a"(quotient), "=d"(remainder)
          : [divisor] "rm"(divisor), "a"(dividend.low), "d"(dividend.high));
  return quotient;
#else
  const Uint128 wide = (static_cast<Uint128>(dividend.high) << 64) | dividend.low;
  const auto quotient = static_cast<std::uint64_t>(wide / divisor);
  remainder = dividend.low - quotient * divisor;
  return quotient;
#endif
}

}  // namespace native
#define KARNWELL_NATIVE_WIDE_INTEGER 1
using native::Divide;
using native::Multiply;
#else
using portable::Divide;
using portable::Multiply;
#endif

}  // namespace karnwell
