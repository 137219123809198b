// Doubles to and from text as std::from_chars and std::to_chars convert
// them, on every standard library: where the library has the double
// overloads (libstdc++, MSVC) they are used; where it lacks them (the libc++
// of Debian's emscripten) the same bytes come from fast_float (reading),
// Dragonbox (shortest text) and the C library's printf (a given number of
// digits). Every double conversion of the program goes through here.
#pragma once

#include <charconv>
#include <version>

// The standard library's double conversions are used where it has them,
// unless the build asks for the libraries (KARNWELL_USE_DOUBLE_CHARS_LIBRARIES,
// set for WebAssembly).
#if defined(__cpp_lib_to_chars) && !defined(KARNWELL_USE_DOUBLE_CHARS_LIBRARIES)
#define KARNWELL_DOUBLE_CHARS_FROM_STANDARD_LIBRARY 1
#elif !defined(KARNWELL_HAVE_DOUBLE_CHARS_LIBRARIES)
#error "The standard library lacks the double from_chars/to_chars: install libfast-float-dev and libdragonbox-dev"
#endif

namespace karnwell {

// std::from_chars(first, last, value) with the general format: the longest
// prefix in its syntax, correctly rounded; result_out_of_range (value left
// as it was) when the number is beyond the double range or rounds to zero
// from a nonzero decimal.
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) noexcept;

// std::to_chars(first, last, value): the shortest text that reads back as
// value, in fixed or scientific form, whichever is shorter (fixed on a tie).
std::to_chars_result DoubleToChars(char* first, char* last, double value) noexcept;

// std::to_chars(first, last, value, std::chars_format::scientific, precision):
// d.ddde+xx with precision (0 to 100) digits after the point, correctly
// rounded (ties to even).
std::to_chars_result DoubleToScientificChars(char* first, char* last, double value, int precision) noexcept;

#ifdef KARNWELL_HAVE_DOUBLE_CHARS_LIBRARIES
// The same conversions by the libraries, whichever path the functions above
// take: a build with both compares them.
namespace double_chars_libraries {
std::from_chars_result FromChars(const char* first, const char* last, double& value) noexcept;
std::to_chars_result ToChars(char* first, char* last, double value) noexcept;
std::to_chars_result ToScientificChars(char* first, char* last, double value, int precision) noexcept;
}  // namespace double_chars_libraries
#endif

}  // namespace karnwell
