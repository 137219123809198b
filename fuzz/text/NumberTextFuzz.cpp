// Text-to-number and number-to-text conversion on arbitrary bytes.
//
// Input: the first byte chooses the decimal separator (lowest bit set: ",",
// else "."); the rest is the text. The same rest, when it has at least nine
// bytes, also gives a double (its first eight bytes) and a number of
// decimals (the ninth byte, taken modulo 19) for NumberToText.
//
// Checked:
// - TextToNumber never throws, and gives a finite number (its default is one).
// - Where the strict syntax accepts the text, its value is the one that
//   std::from_chars reads from the same number written in from_chars' own
//   syntax (built here from the text, independently of the parser).
// - NumberToText of any finite double writes only sign, digits, separator and
//   exponent letter, and the text reads back through TextToNumber to within
//   the rounding that the number of decimals and 15 significant digits allow
//   (except at the very top of the range, where 15 digits round beyond it).
// - The fast paths give exactly what the code before them gave (the
//   reference copy in tests/support/ReferenceTextUtils.cpp): TextToNumber
//   and DataTextToNumber bit for bit, NumberToText character for character,
//   also for the double moved into the range of the 128-bit digits, and a
//   text the plain reading accepts reads the same strictly.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "FromCharsReading.h"
#include "ReferenceTextUtils.h"
#include "data/BoltDataLoader.h"
#include "text/StrictNumber.h"
#include "text/TextUtils.h"

namespace {

using namespace karnwell;

[[noreturn]] void Fail(const char* what, std::string_view text, double expected, double actual) {
  std::fprintf(stderr, "%s\n  text: '%.*s'\n  expected %.17g, got %.17g\n", what, static_cast<int>(text.size()),
               text.data(), expected, actual);
  std::abort();
}

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckTextToNumber(std::string_view text) {
  const double value = TextToNumber(std::string(text), 7.0);
  if (!std::isfinite(value)) Fail("TextToNumber gave a non-finite value", text, 7.0, value);
}

void CheckStrictAgainstFromChars(std::string_view text, char separator) {
  double parsed = 0.0;
  const StrictResult result = ParseStrictNumber(text, separator, parsed);
  if (result == StrictResult::Invalid) return;

  const std::optional<fuzz::FromCharsReading> reading = fuzz::ReadWithFromChars(text, separator);
  if (!reading) Fail("strict syntax accepted a text that from_chars' syntax cannot express", text, 0, parsed);

  switch (reading->range) {
    case fuzz::FromCharsRange::InRange:
      if (result != StrictResult::Ok || !SameDouble(parsed, reading->value)) {
        Fail("strict value differs from from_chars", text, reading->value, parsed);
      }
      break;
    case fuzz::FromCharsRange::TooLarge:
      if (result != StrictResult::Overflow) Fail("beyond the double range, yet no overflow", text, HUGE_VAL, parsed);
      break;
    case fuzz::FromCharsRange::TooSmall:
      if (result != StrictResult::Ok || parsed != 0.0 || std::signbit(parsed) != reading->negative) {
        Fail("a value too small for a double does not read as a signed zero", text, 0.0, parsed);
      }
      break;
  }
}

void CheckNumberToTextReadsBack(double value, int digits, char separator) {
  if (!std::isfinite(value)) return;
  const AnsiString text = NumberToText(digits, value);

  for (const char c : text) {
    if (!(c >= '0' && c <= '9') && c != '-' && c != separator && c != 'E') {
      Fail("NumberToText wrote a character outside its syntax", text, value, 0);
    }
  }
  if (text.empty() || (text[0] == '-' && text.find_first_not_of("0-.,") == AnsiString::npos)) {
    Fail("NumberToText wrote an empty text or a signed zero", text, value, 0);
  }

  const double sentinel = std::nan("");
  const double readBack = TextToNumber(text, sentinel);
  if (std::isnan(readBack)) {
    // Rounded to 15 significant digits, the doubles at the very top of the
    // range are written as 1.79769313486232E308, which lies beyond the range
    // and so cannot read back. Every other text must.
    const AnsiString topOfRange = AnsiString("1") + separator + "79769313486232E308";
    if (text == topOfRange || text == "-" + topOfRange) return;
    Fail("NumberToText's text does not read back", text, value, readBack);
  }

  // The last place kept is 10^-digits, or the 15th significant digit when
  // that is coarser; rounding moves the value by at most half of it. The
  // rounding works on an 18-digit intermediate, which adds a little more,
  // and reading the text back rounds once more, by up to half a unit in the
  // last place of a double (a relative 1.2e-16, or the smallest subnormal).
  const int order = value == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const double lastPlace = std::fmax(std::pow(10.0, -digits), std::pow(10.0, order - 14));
  const double tolerance = 0.5 * lastPlace * (1.0 + 1e-9) + std::fabs(value) * 2.3e-16 +
                           std::numeric_limits<double>::denorm_min();
  if (!(std::fabs(readBack - value) <= tolerance)) Fail("NumberToText's text reads back too far off", text, value, readBack);
}

void CheckTextAgainstReference(std::string_view text, char separator) {
  const std::string copy(text);
  const double sentinel = -123.25;
  const double fast = TextToNumber(copy, sentinel);
  const double before = reference::TextToNumber(copy, sentinel);
  if (!SameDouble(fast, before)) Fail("TextToNumber differs from the code before its fast path", text, before, fast);
  const double fastData = DataTextToNumber(copy, sentinel);
  const double beforeData = reference::DataTextToNumber(copy, sentinel);
  if (!SameDouble(fastData, beforeData)) {
    Fail("DataTextToNumber differs from the code before its fast path", text, beforeData, fastData);
  }
  double plain = 0.0;
  if (ReadPlainNumber(text, plain)) {
    double strict = 0.0;
    if (ParseStrictNumber(text, '.', strict) != StrictResult::Ok || !SameDouble(plain, strict)) {
      Fail("the plain reading accepts a text the strict syntax reads otherwise", text, strict, plain);
    }
  }
  (void)separator;
}

void CheckNumberToTextAgainstReference(double value, int digits) {
  const AnsiString fast = NumberToText(digits, value);
  const AnsiString before = reference::NumberToText(digits, value);
  if (fast != before) Fail("NumberToText differs from the code before its fast path", fast + " / " + before, value, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 1) != 0 ? ',' : '.';
  SetDecimalSeparator(separator);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  CheckTextToNumber(text);
  CheckStrictAgainstFromChars(text, separator);

  if (text.size() >= 9) {
    double value = 0.0;
    std::memcpy(&value, text.data(), sizeof value);
    const int digits = static_cast<unsigned char>(text[8]) % 19;
    CheckNumberToTextReadsBack(value, digits, separator);
    CheckNumberToTextAgainstReference(value, digits);
    // The same significand with a binary exponent from 2^-16 to 2^52, where
    // the 128-bit digits and their edges lie.
    if (std::isfinite(value)) {
      const int exponent = static_cast<int>(static_cast<unsigned char>(text[8]) % 69) - 16;
      int ignored = 0;
      CheckNumberToTextAgainstReference(std::ldexp(std::frexp(value, &ignored), exponent), 2);
    }
  }
  CheckTextAgainstReference(text, separator);
  return 0;
}
