// Numbers given in a unit other than the calculation's own: the text's
// decimal value multiplied exactly by the unit's factor, then rounded once.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/StrictNumber.h"

namespace karnwell {

// A positive decimal factor: digits times ten to exponent, with at most 18
// digits (1000 is {1, 3}; 4.4482216152605 is {44482216152605, -13}; the
// pound-force foot in N·mm, 1355.8179483314004, is {13558179483314004, -13}).
struct DecimalFactor {
  std::uint64_t digits = 1;
  int exponent = 0;
};

// Reads text in the strict syntax, as ParseStrictNumber does, and gives the
// exact product of the written decimal and factor rounded to the nearest
// double, so that "12.5" in a unit of 1000 reads exactly as "12500" does.
// A product beyond the double range is an overflow.
StrictResult ParseStrictNumberScaled(std::string_view text, char decimalSeparator, DecimalFactor factor,
                                     double& value);
// The same for a factor that is a decimal divided by a whole number, as
// 1 psi is 4.4482216152605 / 645.16 N/mm^2: the exact quotient of the
// written decimal times factor by divisor (1 to 10^17), rounded once.
StrictResult ParseStrictNumberScaled(std::string_view text, char decimalSeparator, DecimalFactor factor,
                                     std::uint64_t divisor, double& value);

// The shortest decimal text that reads back as value, in the strict syntax
// with decimalSeparator (for a value read some other way that is then scaled).
std::string ShortestDecimalText(double value, char decimalSeparator);

}  // namespace karnwell
