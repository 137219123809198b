/*
 * Scales a value to whole tenths once, then writes sign, whole part and last digit from that one
 * integer.
 */
#include "loadset/report/SvgNumber.h"

#include <charconv>
#include <cmath>

namespace karnwell::loadset {

void AppendTenths(std::string& text, double value) {
  const long long tenths = std::llround(value * 10.0);
  // Negating as unsigned also covers the lowest long long. -0.04 rounds to 0 tenths, so it prints
  // as 0.0 without a sign.
  const unsigned long long magnitude =
      tenths < 0 ? 0ULL - static_cast<unsigned long long>(tenths) : static_cast<unsigned long long>(tenths);
  if (tenths < 0) text.push_back('-');
  AppendCount(text, magnitude / 10);
  text.push_back('.');
  text.push_back(static_cast<char>('0' + magnitude % 10));
}

void AppendCount(std::string& text, std::uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

}  // namespace karnwell::loadset
