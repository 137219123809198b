// Text fields and number conversion: the five functions that do all of the
// program's text work, plus the current decimal separator they use.
#pragma once

#include <string>

namespace karnwell {

// A byte string: single-byte characters, compared byte by byte.
using AnsiString = std::string;

// The field before the first separator, leading one-character separators
// skipped; empty when no separator follows.
AnsiString FieldBefore(AnsiString text, AnsiString separator);

// Everything after the first separator; the whole text when there is none.
AnsiString FieldAfter(AnsiString text, AnsiString separator);

// At most the first count characters.
AnsiString LeftText(AnsiString text, int count);

// The number written in text, or defaultValue when none can be read.
// Never throws.
double TextToNumber(AnsiString text, double defaultValue);

// value in fixed-point form with the given number of decimals (0 to 18),
// at most 15 significant digits, rounded half away from zero.
AnsiString NumberToText(int digits, double value);

// The decimal separator that reading and writing numbers use on the calling
// thread ("." until that thread sets another).
void SetDecimalSeparator(char separator);
char DecimalSeparator();

}  // namespace karnwell
