// A second reading of a number in the program's strict syntax, by the
// standard library: the text is rewritten into std::from_chars' own syntax
// and read by it. The rewriting knows nothing of how the program's parser
// works inside; it only spells the same number differently.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace karnwell::fuzz {

enum class FromCharsRange { InRange, TooLarge, TooSmall };

struct FromCharsReading {
  FromCharsRange range = FromCharsRange::InRange;
  double value = 0.0;  // only for InRange
  bool negative = false;
};

namespace detail {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline std::string_view TakeDigits(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return text.substr(start, i - start);
}

}  // namespace detail

// Spaces, sign, digits, separator, digits, exponent, spaces in; the same
// number as "-digits.digitse-digits" out. Empty when the text is not of that
// form at all.
inline std::optional<std::string> SpellForFromChars(std::string_view text, char separator, bool& negative) {
  using detail::TakeDigits;
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;

  negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  const std::string_view integer = TakeDigits(text, i);
  bool hasSeparator = false;
  std::string_view fraction;
  if (i < text.size() && text[i] == separator) {
    hasSeparator = true;
    ++i;
    fraction = TakeDigits(text, i);
  }
  if (integer.empty() && !hasSeparator) return std::nullopt;

  // from_chars wants digits on both sides of the point and after an "e".
  std::string spelled = negative ? "-" : "";
  spelled.append(integer.empty() ? "0" : integer);
  spelled += '.';
  spelled.append(fraction.empty() ? "0" : fraction);
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    spelled += 'e';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) spelled += text[i++];
    const std::string_view exponent = TakeDigits(text, i);
    spelled.append(exponent.empty() ? "0" : exponent);
  }
  if (text.find_first_not_of(' ', i) != std::string_view::npos) return std::nullopt;
  return spelled;
}

inline std::optional<FromCharsReading> ReadWithFromChars(std::string_view text, char separator) {
  FromCharsReading reading;
  const std::optional<std::string> spelled = SpellForFromChars(text, separator, reading.negative);
  if (!spelled) return std::nullopt;

  const char* begin = spelled->data();
  const char* end = begin + spelled->size();
  const auto [stop, error] = std::from_chars(begin, end, reading.value);
  if (stop != end) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // from_chars does not say which end of the range was passed; strtod
    // (glibc's, correctly rounded) does, by giving an infinity or not.
    reading.range = std::isinf(std::strtod(spelled->c_str(), nullptr)) ? FromCharsRange::TooLarge
                                                                        : FromCharsRange::TooSmall;
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return reading;
}

}  // namespace karnwell::fuzz
