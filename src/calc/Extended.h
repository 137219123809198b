// A binary floating-point number with a 64-bit significand, in which the
// calculation carries out the operations inside each of its steps. Every
// operation (+, -, *, / and the square root) gives the exact result rounded
// once to 64 significant bits, to nearest with ties to even, and ToDouble
// rounds once more to a double exactly as storing an x87 extended value in
// a double does. The exponent is an int32: far beyond the range of the x87
// format, so no operation on values of double range overflows or underflows.
//
// The work is done in 64-bit integer arithmetic, so every compiler and CPU
// gives the same bits, whatever its long double is.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/WideInteger.h"

namespace karnwell {

class Extended {
 public:
  // Positive zero.
  constexpr Extended() = default;
  // Exactly the double; throws EInvalidOp for an infinity or a NaN, which no
  // input of the calculation can be.
  explicit Extended(double value);
  // significand * 2^(exponent - 63), significand with its top bit set, or
  // a zero of the given sign when significand is 0.
  static Extended FromParts(bool negative, std::uint64_t significand, std::int32_t exponent);

  bool IsZero() const { return significand_ == 0; }
  bool IsNegative() const { return negative_; }
  std::uint64_t Significand() const { return significand_; }
  std::int32_t Exponent() const { return exponent_; }

  // Rounded to the nearest double, ties to even, through the subnormals; a
  // value beyond the double range becomes an infinity of its sign.
  double ToDouble() const;

  Extended operator-() const;
  friend Extended operator+(const Extended& a, const Extended& b);
  friend Extended operator-(const Extended& a, const Extended& b) { return a + -b; }
  friend Extended operator*(const Extended& a, const Extended& b);
  // b must not be zero.
  friend Extended operator/(const Extended& a, const Extended& b);
  // a must not be negative (the square root of -0 is -0).
  friend Extended Sqrt(const Extended& a);

 private:
  std::uint64_t significand_ = 0;
  std::int32_t exponent_ = 0;
  bool negative_ = false;
};

// Throws EInvalidOp; kept out of line.
[[noreturn]] void ThrowNotFinite();

// Everything below is inline: the calculation's steps are a few dozen of
// these operations, each a handful of integer instructions.

namespace extended_detail {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// Rounds significand + rest / 2^64 to 64 bits, to nearest with ties to
// even, for a significand with its top bit set; a carry out of all ones
// gives 2^63 with the exponent one higher.
inline Extended Rounded(bool negative, std::uint64_t significand, std::uint64_t rest, std::int32_t exponent) {
  if (rest > kTopBit || (rest == kTopBit && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = kTopBit;
      ++exponent;
    }
  }
  return Extended::FromParts(negative, significand, exponent);
}

// The same for a quotient or root whose remainder is compared with the
// half instead: above (1), exactly at (0) or below (-1) it.
inline Extended RoundedByHalf(bool negative, std::uint64_t significand, int beyondHalf, std::int32_t exponent) {
  const std::uint64_t rest = beyondHalf > 0 ? kTopBit + 1 : beyondHalf == 0 ? kTopBit : 0;
  return Rounded(negative, significand, rest, exponent);
}

inline WideInteger ShiftLeft(WideInteger value, int count) {
  if (count == 0) return value;
  if (count >= 64) return {value.low << (count - 64), 0};
  return {(value.high << count) | (value.low >> (64 - count)), value.low << count};
}

// Shifts right, folding every bit shifted out into the lowest bit, so that
// the result still tells an exact value from one just above it.
inline WideInteger ShiftRightJamming(WideInteger value, int count) {
  if (count == 0) return value;
  if (count >= 128) return {0, (value.high | value.low) != 0 ? 1u : 0u};
  if (count >= 64) {
    const std::uint64_t lost = (count == 64 ? 0 : value.high << (128 - count)) | value.low;
    return {0, (count == 64 ? value.high : value.high >> (count - 64)) | (lost != 0 ? 1u : 0u)};
  }
  const std::uint64_t lost = value.low << (64 - count);
  return {value.high >> count, (value.high << (64 - count)) | (value.low >> count) | (lost != 0 ? 1u : 0u)};
}

inline bool Less(const WideInteger& a, const WideInteger& b) {
  return a.high < b.high || (a.high == b.high && a.low < b.low);
}

inline WideInteger Add(const WideInteger& a, const WideInteger& b, bool& carry) {
  const std::uint64_t low = a.low + b.low;
  const std::uint64_t lowCarry = low < a.low ? 1 : 0;
  const std::uint64_t high = a.high + b.high + lowCarry;
  carry = high < a.high || (high == a.high && lowCarry != 0);
  return {high, low};
}

inline WideInteger Subtract(const WideInteger& a, const WideInteger& b) {
  return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

}  // namespace extended_detail

inline Extended::Extended(double value) {
  if (!std::isfinite(value)) ThrowNotFinite();
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  negative_ = (bits >> 63) != 0;
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) {
    significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
    exponent_ = biased - 1023;
  } else if (fraction != 0) {
    // A subnormal: fraction * 2^-1074.
    const int shift = std::countl_zero(fraction);
    significand_ = fraction << shift;
    exponent_ = -1011 - shift;
  }
}

inline Extended Extended::FromParts(bool negative, std::uint64_t significand, std::int32_t exponent) {
  Extended value;
  value.negative_ = negative;
  value.significand_ = significand;
  value.exponent_ = significand == 0 ? 0 : exponent;
  return value;
}

inline double Extended::ToDouble() const {
  std::uint64_t bits = negative_ ? extended_detail::kTopBit : 0;
  if (significand_ != 0) {
    // The value lies in [2^exponent, 2^(exponent + 1)). Normal doubles keep
    // 53 bits; below 2^-1022 the bits down to 2^-1074 are kept.
    const std::int64_t kept = exponent_ >= -1022 ? 53 : std::int64_t{exponent_} + 1075;
    if (exponent_ > 1023) {
      bits |= std::uint64_t{0x7ff} << 52;
    } else if (kept >= 0) {
      const int shift = static_cast<int>(64 - kept);
      std::uint64_t digits = shift == 64 ? 0 : significand_ >> shift;
      const std::uint64_t rest = shift == 64 ? significand_ : significand_ << (64 - shift);
      if (rest > extended_detail::kTopBit || (rest == extended_detail::kTopBit && (digits & 1) != 0)) ++digits;
      // The hidden bit, and a carry out of the fraction, add to the
      // exponent field.
      const std::uint64_t field = exponent_ >= -1022 ? static_cast<std::uint64_t>(exponent_ + 1022) << 52 : 0;
      const std::uint64_t magnitude = field + digits;
      bits |= magnitude >= (std::uint64_t{0x7ff} << 52) ? std::uint64_t{0x7ff} << 52 : magnitude;
    }
  }
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline Extended Extended::operator-() const {
  Extended negated = *this;
  negated.negative_ = !negative_;
  return negated;
}

inline Extended operator+(const Extended& a, const Extended& b) {
  if (b.IsZero()) {
    // -0 + -0 is -0; every other sum of zeros is +0.
    return a.IsZero() ? Extended::FromParts(a.negative_ && b.negative_, 0, 0) : a;
  }
  if (a.IsZero()) return b;
  const Extended& larger = a.exponent_ >= b.exponent_ ? a : b;
  const Extended& smaller = a.exponent_ >= b.exponent_ ? b : a;
  const WideInteger big{larger.significand_, 0};
  const std::int64_t distance = std::int64_t{larger.exponent_} - smaller.exponent_;
  const WideInteger little =
      extended_detail::ShiftRightJamming({smaller.significand_, 0}, distance >= 128 ? 128 : static_cast<int>(distance));
  std::int32_t exponent = larger.exponent_;
  if (a.negative_ == b.negative_) {
    bool carry = false;
    WideInteger sum = extended_detail::Add(big, little, carry);
    if (carry) {
      sum = extended_detail::ShiftRightJamming(sum, 1);
      sum.high |= extended_detail::kTopBit;
      ++exponent;
    }
    return extended_detail::Rounded(a.negative_, sum.high, sum.low, exponent);
  }
  // Opposite signs: the difference of the magnitudes, with the sign of the
  // larger one; an exact cancellation is +0.
  if (big == little) return Extended();
  const bool bigFirst = extended_detail::Less(little, big);
  const WideInteger difference =
      bigFirst ? extended_detail::Subtract(big, little) : extended_detail::Subtract(little, big);
  const bool negative = bigFirst ? larger.negative_ : smaller.negative_;
  const int shift =
      difference.high != 0 ? std::countl_zero(difference.high) : 64 + std::countl_zero(difference.low);
  const WideInteger normal = extended_detail::ShiftLeft(difference, shift);
  return extended_detail::Rounded(negative, normal.high, normal.low, exponent - shift);
}

inline Extended operator*(const Extended& a, const Extended& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.IsZero() || b.IsZero()) return Extended::FromParts(negative, 0, 0);
  WideInteger product = Multiply(a.significand_, b.significand_);
  std::int32_t exponent = a.exponent_ + b.exponent_ + 1;
  if ((product.high & extended_detail::kTopBit) == 0) {
    product = extended_detail::ShiftLeft(product, 1);
    --exponent;
  }
  return extended_detail::Rounded(negative, product.high, product.low, exponent);
}

inline Extended operator/(const Extended& a, const Extended& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.IsZero()) return Extended::FromParts(negative, 0, 0);
  // The dividend is placed so that the quotient has exactly 64 bits.
  const bool shifted = a.significand_ >= b.significand_;
  const WideInteger dividend =
      shifted ? WideInteger{a.significand_ >> 1, a.significand_ << 63} : WideInteger{a.significand_, 0};
  std::uint64_t remainder = 0;
  const std::uint64_t quotient = Divide(dividend, b.significand_, remainder);
  const std::uint64_t other = b.significand_ - remainder;  // the divisor less the remainder
  const int beyondHalf = remainder > other ? 1 : remainder == other ? 0 : -1;
  return extended_detail::RoundedByHalf(negative, quotient, beyondHalf, a.exponent_ - b.exponent_ - (shifted ? 0 : 1));
}

inline Extended Sqrt(const Extended& a) {
  if (a.IsZero()) return a;
  // a = radicand * 2^scale with radicand in [2^126, 2^128) and scale even,
  // so that the root of the radicand has exactly 64 bits.
  const bool odd = ((a.exponent_ - 63) & 1) != 0;
  const WideInteger radicand = odd ? WideInteger{a.significand_ >> 1, a.significand_ << 63}
                                   : WideInteger{a.significand_, 0};
  const std::int32_t scale = a.exponent_ - 63 - (odd ? 63 : 64);
  // A 53-bit estimate from the hardware's correctly rounded square root,
  // one Newton step on the exact integer remainder (its size only needs to
  // be right to about one unit), then the exact floor.
  const double estimate = std::sqrt(static_cast<double>(a.significand_) * (odd ? 2.0 : 1.0)) * (odd ? 0x1p31 : 0x1p32);
  std::uint64_t root = estimate >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
  const WideInteger square = Multiply(root, root);
  const bool low = extended_detail::Less(square, radicand);
  const WideInteger excess =
      low ? extended_detail::Subtract(radicand, square) : extended_detail::Subtract(square, radicand);
  const auto step = static_cast<std::uint64_t>((static_cast<double>(excess.high) * 0x1p64 +
                                                static_cast<double>(excess.low)) /
                                               (2.0 * static_cast<double>(root)));
  if (low) {
    root = step > ~root ? ~std::uint64_t{0} : root + step;
  } else {
    root -= step;
  }
  while (extended_detail::Less(radicand, Multiply(root, root))) --root;
  while (root != ~std::uint64_t{0} && !extended_detail::Less(radicand, Multiply(root + 1, root + 1))) ++root;
  // The exact root lies above root + 1/2 when radicand - root^2 > root; it
  // is never exactly halfway.
  const WideInteger rest = extended_detail::Subtract(radicand, Multiply(root, root));
  const bool above = rest.high != 0 || rest.low > root;
  return extended_detail::RoundedByHalf(false, root, above ? 1 : -1, scale / 2 + 63);
}

}  // namespace karnwell
