#include "text/DoubleChars.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#ifdef KARNWELL_HAVE_DOUBLE_CHARS_LIBRARIES
#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>
#endif

namespace karnwell {

#ifdef KARNWELL_HAVE_DOUBLE_CHARS_LIBRARIES
namespace double_chars_libraries {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Copies a text made in a buffer of our own to [first, last), as to_chars
// reports a range too small for it.
std::to_chars_result Place(const char* text, std::size_t length, char* first, char* last) noexcept {
  if (static_cast<std::size_t>(last - first) < length) return {last, std::errc::value_too_large};
  std::memcpy(first, text, length);
  return {first + length, std::errc()};
}

// printf's %e or %f of value, with the point written as "." whatever the C
// locale's decimal point is: the text is [-]d[point]ddd[e+xx], and the point
// is whatever stands between the first digit and the next digit or "e".
// glibc's and musl's printf convert exactly and round ties to even, as
// to_chars does.
std::size_t PrintExactly(char* out, std::size_t size, const char* format, int precision, double value) noexcept {
  char printed[160];
  const int length = std::snprintf(printed, sizeof printed, format, precision, value);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof printed) return 0;
  std::size_t o = 0;
  const char* p = printed;
  const char* const end = printed + length;
  if (*p == '-') out[o++] = *p++;
  if (p < end && IsDigit(*p)) {
    out[o++] = *p++;
    if (p < end && !IsDigit(*p) && *p != 'e') {
      out[o++] = '.';
      while (p < end && !IsDigit(*p)) ++p;
    }
  }
  // Digits, exponent, or inf and nan.
  const std::size_t rest = static_cast<std::size_t>(end - p);
  if (o + rest > size) return 0;
  std::memcpy(out + o, p, rest);
  return o + rest;
}

constexpr int kMaxPrecision = 100;

std::to_chars_result NotFinite(char* first, char* last, double value) noexcept {
  const bool negative = std::signbit(value);
  const char* text = std::isnan(value) ? (negative ? "-nan" : "nan") : (negative ? "-inf" : "inf");
  return Place(text, std::strlen(text), first, last);
}

}  // namespace

std::from_chars_result FromChars(const char* first, const char* last, double& value) noexcept {
  double parsed = 0.0;
  const fast_float::from_chars_result read = fast_float::from_chars(first, last, parsed);
  if (read.ec != std::errc()) return {read.ptr, read.ec};
  // fast_float gives infinity and zero where the number lies beyond the
  // double range; the standard calls both out of range and keeps value.
  const char* p = first;
  if (*p == '-') ++p;
  const bool number = IsDigit(*p) || *p == '.';
  if (number && std::isinf(parsed)) return {read.ptr, std::errc::result_out_of_range};
  if (number && parsed == 0.0) {
    for (; p < read.ptr && *p != 'e' && *p != 'E'; ++p) {
      if (*p >= '1' && *p <= '9') return {read.ptr, std::errc::result_out_of_range};
    }
  }
  value = parsed;
  return {read.ptr, std::errc()};
}

std::to_chars_result ToChars(char* first, char* last, double value) noexcept {
  if (!std::isfinite(value)) return NotFinite(first, last, value);
  char text[40];
  std::size_t o = 0;
  if (std::signbit(value)) text[o++] = '-';
  if (value == 0.0) {
    text[o++] = '0';
    return Place(text, o, first, last);
  }
  // The shortest digits that read back as value, the nearest of them when
  // there are several (ties to even): value is significand * 10^exponent.
  const auto decimal = jkj::dragonbox::to_decimal(value);
  char digits[20];
  int count = 0;
  for (std::uint64_t s = decimal.significand; s != 0; s /= 10) digits[19 - count++] = static_cast<char>('0' + s % 10);
  const char* const digit = digits + 20 - count;
  const int exponent = decimal.exponent;

  // The lengths of both forms: the fixed one as printf's %f writes those
  // digits, the scientific one as d.ddde+xx.
  const int scientificExponent = exponent + count - 1;
  const int exponentDigits = std::abs(scientificExponent) >= 100 ? 3 : 2;
  const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentDigits;
  const int fixedLength = exponent >= 0 ? count + exponent : (count + exponent > 0 ? count + 1 : 2 - exponent);

  if (fixedLength <= scientificLength) {
    if (exponent > 0) {
      // A whole number: every digit of its exact value, as printf's %.0f
      // writes it (the shortest digits padded with zeros may not be it).
      const std::size_t length = PrintExactly(text, sizeof text, "%.*f", 0, value);
      return length == 0 ? std::to_chars_result{last, std::errc::value_too_large} : Place(text, length, first, last);
    }
    if (count + exponent > 0) {
      const int integerDigits = count + exponent;
      std::memcpy(text + o, digit, static_cast<std::size_t>(integerDigits));
      o += static_cast<std::size_t>(integerDigits);
      if (exponent < 0) {
        text[o++] = '.';
        std::memcpy(text + o, digit + integerDigits, static_cast<std::size_t>(-exponent));
        o += static_cast<std::size_t>(-exponent);
      }
    } else {
      text[o++] = '0';
      text[o++] = '.';
      for (int i = count + exponent; i < 0; ++i) text[o++] = '0';
      std::memcpy(text + o, digit, static_cast<std::size_t>(count));
      o += static_cast<std::size_t>(count);
    }
    return Place(text, o, first, last);
  }

  text[o++] = digit[0];
  if (count > 1) {
    text[o++] = '.';
    std::memcpy(text + o, digit + 1, static_cast<std::size_t>(count - 1));
    o += static_cast<std::size_t>(count - 1);
  }
  text[o++] = 'e';
  text[o++] = scientificExponent < 0 ? '-' : '+';
  int magnitude = std::abs(scientificExponent);
  if (exponentDigits == 3) {
    text[o++] = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  text[o++] = static_cast<char>('0' + magnitude / 10);
  text[o++] = static_cast<char>('0' + magnitude % 10);
  return Place(text, o, first, last);
}

std::to_chars_result ToScientificChars(char* first, char* last, double value, int precision) noexcept {
  if (!std::isfinite(value)) return NotFinite(first, last, value);
  if (precision < 0 || precision > kMaxPrecision) return {last, std::errc::invalid_argument};
  char text[kMaxPrecision + 16];
  const std::size_t length = PrintExactly(text, sizeof text, "%.*e", precision, value);
  if (length == 0) return {last, std::errc::value_too_large};
  return Place(text, length, first, last);
}

}  // namespace double_chars_libraries
#endif

#ifdef KARNWELL_DOUBLE_CHARS_FROM_STANDARD_LIBRARY

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) noexcept {
  return std::from_chars(first, last, value);
}

std::to_chars_result DoubleToChars(char* first, char* last, double value) noexcept {
  return std::to_chars(first, last, value);
}

std::to_chars_result DoubleToScientificChars(char* first, char* last, double value, int precision) noexcept {
  return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}

#else

std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) noexcept {
  return double_chars_libraries::FromChars(first, last, value);
}

std::to_chars_result DoubleToChars(char* first, char* last, double value) noexcept {
  return double_chars_libraries::ToChars(first, last, value);
}

std::to_chars_result DoubleToScientificChars(char* first, char* last, double value, int precision) noexcept {
  return double_chars_libraries::ToScientificChars(first, last, value, precision);
}

#endif

}  // namespace karnwell
