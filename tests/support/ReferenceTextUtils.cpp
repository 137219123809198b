// Today's text functions and data-line reading, kept verbatim as they were
// before the fast paths were added, so that the tests and the number fuzz
// target can hold the library to exactly the same results.
#include "ReferenceTextUtils.h"

#include "data/BoltDataLoader.h"
#include "text/DoubleChars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace karnwell::reference {
namespace {

constexpr int kDisplayPrecision = 15;
constexpr int kIntermediateDigits = 18;
constexpr int kMaxDecimals = 18;
const AnsiString kFieldSeparator = ",";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reading stops at the digit that brings the exponent to this value.
constexpr int kExponentDigitLimit = 500;

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

std::string_view StripLeadingZeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// One strict attempt; like TextToNumber, any failure at all only means
// "not read".
bool ReadStrictly(std::string_view text, char decimalSeparator, double& value) noexcept {
  try {
    return ParseStrictNumber(text, decimalSeparator, value) == StrictResult::Ok;
  } catch (...) {
    return false;
  }
}

AnsiString NameOrDefault(AnsiString name, const char* defaultName) {
  return name.empty() ? AnsiString(defaultName) : name;
}

}  // namespace

AnsiString FieldBefore(AnsiString text, AnsiString separator) {
  if (text.empty()) return {};
  std::size_t start = 0;
  // Only a one-character separator can equal a one-character prefix.
  if (separator.size() == 1) {
    while (start < text.size() && text[start] == separator[0]) ++start;
  }
  if (separator.empty()) return {};
  const std::size_t found = text.find(separator, start);
  if (found == AnsiString::npos) return {};
  return text.substr(start, found - start);
}

AnsiString FieldAfter(AnsiString text, AnsiString separator) {
  if (text.empty() || separator.empty()) return text;
  const std::size_t found = text.find(separator);
  if (found == AnsiString::npos) return text;
  return text.substr(found + separator.size());
}

AnsiString LeftText(AnsiString text, int count) {
  if (count <= 0) return {};
  if (static_cast<std::size_t>(count) < text.size()) text.resize(static_cast<std::size_t>(count));
  return text;
}

double TextToNumber(AnsiString text, double defaultValue) {
  if (text.empty()) return defaultValue;
  try {
    double value = 0.0;
    if (ParseStrictNumber(text, DecimalSeparator(), value) == StrictResult::Ok) return value;
    if (ParseStrictNumber(FilterNumberCharacters(text), DecimalSeparator(), value) == StrictResult::Ok) {
      return value;
    }
  } catch (...) {
    // A failed conversion, whatever the cause, yields the default.
  }
  return defaultValue;
}

AnsiString NumberToText(int digits, double value) {
  digits = std::clamp(digits, 0, kMaxDecimals);
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // The magnitude with 18 significant digits: d.ddddddddddddddddde[+-]x.
  char scientific[40];
  const auto written = DoubleToScientificChars(scientific, scientific + sizeof scientific, std::fabs(value),
                                               kIntermediateDigits - 1);
  std::array<char, kIntermediateDigits> significand{};
  significand[0] = scientific[0];
  std::copy(scientific + 2, scientific + 1 + kIntermediateDigits, significand.begin() + 1);
  int decimalExponent = 0;
  const char* exponentText = std::find(scientific, written.ptr, 'e') + 1;
  if (*exponentText == '+') ++exponentText;
  std::from_chars(exponentText, written.ptr, decimalExponent);

  // The value is 0.<significand> times ten to integerDigits. Keep the digits
  // up to the last decimal shown, at most 15, rounding half away from zero.
  int integerDigits = decimalExponent + 1;
  const int keep = std::min(kDisplayPrecision, integerDigits + digits);
  AnsiString kept;
  if (keep >= 0) {
    kept.assign(significand.begin(), significand.begin() + keep);
    if (significand[static_cast<std::size_t>(keep)] >= '5') {
      int i = keep - 1;
      for (; i >= 0 && kept[static_cast<std::size_t>(i)] == '9'; --i) kept[static_cast<std::size_t>(i)] = '0';
      if (i >= 0) {
        ++kept[static_cast<std::size_t>(i)];
      } else {
        kept.insert(kept.begin(), '1');
        ++integerDigits;
      }
    }
  }
  if (kept.find_first_not_of('0') == AnsiString::npos) {
    AnsiString zero = "0";
    if (digits > 0) {
      zero += DecimalSeparator();
      zero.append(static_cast<std::size_t>(digits), '0');
    }
    return zero;
  }

  AnsiString text = std::signbit(value) ? "-" : "";
  if (integerDigits > kDisplayPrecision) {
    kept.erase(kept.find_last_not_of('0') + 1);
    text += kept[0];
    if (kept.size() > 1) text += DecimalSeparator() + kept.substr(1);
    return text + "E" + std::to_string(integerDigits - 1);
  }

  const auto digitAt = [&](int position) {
    return position >= 0 && position < static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(position)]
                                                                     : '0';
  };
  if (integerDigits <= 0) text += '0';
  for (int i = 0; i < integerDigits; ++i) text += digitAt(i);
  if (digits > 0) {
    text += DecimalSeparator();
    for (int i = 0; i < digits; ++i) text += digitAt(integerDigits + i);
  }
  return text;
}

StrictResult ParseStrictNumber(std::string_view text, char decimalSeparator, double& value) {
  std::size_t i = SkipSpaces(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  const std::size_t intStart = i;
  i = SkipDigits(text, i);
  const std::string_view intDigits = text.substr(intStart, i - intStart);

  std::string_view fracDigits;
  bool hasSeparator = false;
  if (i < text.size() && text[i] == decimalSeparator) {
    hasSeparator = true;
    const std::size_t fracStart = ++i;
    i = SkipDigits(text, i);
    fracDigits = text.substr(fracStart, i - fracStart);
  }
  if (intDigits.empty() && !hasSeparator) return StrictResult::Invalid;

  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < text.size() && IsDigit(text[i]) && exponent < kExponentDigitLimit) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (SkipSpaces(text, i) != text.size()) return StrictResult::Invalid;

  // Normalise to "<int>.<frac>e<exp>" without leading zeros, so that the
  // magnitude's decimal order is known when the conversion reports a range
  // error: the value is 0.<significant digits> times ten to this order.
  const std::string_view significantInt = StripLeadingZeros(intDigits);
  std::string_view significantFrac = fracDigits;
  if (significantInt.empty()) {
    significantFrac = StripLeadingZeros(fracDigits);
    if (significantFrac.empty()) {
      value = negative ? -0.0 : 0.0;
      return StrictResult::Ok;
    }
    exponent -= static_cast<long>(fracDigits.size() - significantFrac.size());
  }
  const long order = static_cast<long>(significantInt.size()) + exponent;

  std::string normal;
  normal.reserve(significantInt.size() + significantFrac.size() + 16);
  if (negative) normal += '-';
  normal += significantInt.empty() ? std::string_view("0") : significantInt;
  normal += '.';
  normal += significantFrac;
  normal += 'e';
  normal += std::to_string(exponent);

  double parsed = 0.0;
  const auto [end, error] = DoubleFromChars(normal.data(), normal.data() + normal.size(), parsed);
  if (error == std::errc::result_out_of_range) {
    if (order > 0) return StrictResult::Overflow;
    value = negative ? -0.0 : 0.0;  // too small for a double
    return StrictResult::Ok;
  }
  if (error != std::errc() || end != normal.data() + normal.size()) return StrictResult::Invalid;
  value = parsed;
  return StrictResult::Ok;
}

std::string FilterNumberCharacters(std::string_view text) {
  static constexpr std::string_view kNumberCharacters = "1234567890.eE+-";
  std::string filtered;
  filtered.reserve(text.size());
  for (char c : text) {
    if (kNumberCharacters.find(c) != std::string_view::npos) filtered += c;
  }
  return filtered;
}

double DataTextToNumber(AnsiString text, double defaultValue) {
  if (text.empty()) return defaultValue;

  const char separator = karnwell::DecimalSeparator();
  double value = 0.0;
  if (ReadStrictly(text, separator, value)) return value;
  // The files separate fields with commas, so their decimals can only be
  // written with "."; read them so whatever the user's separator.
  if (separator != '.' && ReadStrictly(text, '.', value)) return value;
  try {
    const std::string filtered = FilterNumberCharacters(text);
    if (ReadStrictly(filtered, separator, value)) return value;
    // The filter always keeps ".", so a filtered text reads as it does
    // under "." rather than falling back to the default.
    if (separator != '.' && ReadStrictly(filtered, '.', value)) return value;
  } catch (...) {
  }
  return defaultValue;
}

void FillBoltSizes(const std::vector<AnsiString>& lines, BoltSizeTable& sizes) {
  sizes.SetLength(static_cast<std::int32_t>(lines.size()));
  for (std::int32_t i = 0; i < sizes.Length(); ++i) {
    const AnsiString& line = lines[static_cast<std::size_t>(i)];
    boltsize& row = sizes[i];
    row.name = NameOrDefault(FieldBefore(line, kFieldSeparator), kDefaultSizeName);
    row.area = DataTextToNumber(FieldAfter(line, kFieldSeparator), kDefaultArea);
  }
}

void FillBoltMaterials(const std::vector<AnsiString>& lines, BoltMaterialTable& materials) {
  materials.SetLength(static_cast<std::int32_t>(lines.size()));
  for (std::int32_t i = 0; i < materials.Length(); ++i) {
    const AnsiString& line = lines[static_cast<std::size_t>(i)];
    boltmaterial& row = materials[i];
    row.name = NameOrDefault(FieldBefore(line, kFieldSeparator), kDefaultMaterialName);
    // The ultimate stress is everything after the second comma, so any
    // further fields run into it.
    const AnsiString firstRest = FieldAfter(line, kFieldSeparator);
    row.proof = DataTextToNumber(FieldBefore(firstRest, kFieldSeparator), kDefaultProof);
    row.ultimate = DataTextToNumber(FieldAfter(firstRest, kFieldSeparator), kDefaultUltimate);
  }
}

std::vector<AnsiString> SplitLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));  // npos keeps the whole text

  std::vector<AnsiString> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

void DropCommentLines(std::vector<AnsiString>& lines) {
  std::erase_if(lines, [](const AnsiString& line) { return LeftText(line, 1) == "#"; });
}

}  // namespace karnwell::reference
