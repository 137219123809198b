/*
 * Formats a double into a stack buffer and builds the string from just the characters written
 * there.
 */
#include "loadset/cases/NumberText.h"

#include <array>
#include <charconv>

#include "text/DoubleChars.h"

namespace karnwell::loadset {

std::string ShortestNumberText(double value) {
  std::array<char, 32> text{};
  const auto written = DoubleToChars(text.data(), text.data() + text.size(), value);
  return {text.data(), written.ptr};
}

}  // namespace karnwell::loadset
