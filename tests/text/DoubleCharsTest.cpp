// The double conversions against the standard library's (libstdc++): the
// libraries' path (fast_float, Dragonbox, printf) gives the same bytes, the
// same end and the same error on random doubles of every kind and on random
// decimal texts, halfway cases and subnormals among them. A native build
// compares both paths directly; a build with only one of them (WebAssembly)
// compares a digest of its results with the one libstdc++ gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

#include "SampleCount.h"
#include "data/Sha256.h"
#include "text/DoubleChars.h"

namespace karnwell {
namespace {

// The digits after the point in the scientific form the program uses.
constexpr int kScientificPrecision = 17;

// mt19937_64's numbers are the same with every standard library; the
// distributions are not, so none is used.
using Random = std::mt19937_64;

int Below(Random& random, int bound) { return static_cast<int>(random() % static_cast<std::uint64_t>(bound)); }

// A double's bits and back (libc++ 13, emscripten's, has no std::bit_cast).
std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A double's exact decimal value as digits d1 d2 ... and an exponent:
// 0.d1d2... times ten to exponent. printf writes every digit of a double
// (at most 767 significant ones) when asked for enough.
struct ExactDecimal {
  std::string digits;
  int exponent = 0;
};

ExactDecimal Exactly(double value) {
  char text[800];
  std::snprintf(text, sizeof text, "%.780e", value);
  const char* const e = std::strchr(text, 'e');
  ExactDecimal exact;
  exact.digits += text[0];
  exact.digits.append(text + 2, static_cast<std::size_t>(e - (text + 2)));
  exact.exponent = std::atoi(e + 1) + 1;
  return exact;
}

// A decimal number between two neighbouring positive doubles, written
// exactly: their midpoint, the sum of both exact values halved in decimal
// digits, so that reading it must round to even. Now and then one more
// digit puts it just above the midpoint, or the last digit lowered just
// below.
void AppendHalfway(Random& random, std::string& text) {
  double low = FromBits(random() & 0x7fefffffffffffffULL);
  if (Below(random, 4) == 0) low = FromBits(random() & 0x000fffffffffffffULL);  // subnormal
  const double high = std::nextafter(low, std::numeric_limits<double>::infinity());
  ExactDecimal a = Exactly(low);
  ExactDecimal b = Exactly(high);
  // The same exponent and length for both, one leading zero for a carry.
  const int exponent = std::max(a.exponent, b.exponent) + 1;
  a.digits.insert(0, static_cast<std::size_t>(exponent - a.exponent), '0');
  b.digits.insert(0, static_cast<std::size_t>(exponent - b.exponent), '0');
  const std::size_t length = std::max(a.digits.size(), b.digits.size()) + 1;
  a.digits.resize(length, '0');
  b.digits.resize(length, '0');
  std::string sum(length, '0');
  int carry = 0;
  for (std::size_t i = length; i-- > 0;) {
    const int digit = (a.digits[i] - '0') + (b.digits[i] - '0') + carry;
    sum[i] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  std::string half(length, '0');
  int remainder = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const int part = remainder * 10 + (sum[i] - '0');
    half[i] = static_cast<char>('0' + part / 2);
    remainder = part % 2;
  }
  half.erase(half.find_last_not_of('0') + 1);
  const int nudge = Below(random, 4);
  if (nudge == 1) half += "0000000001";
  if (nudge == 2 && half.back() > '0') --half.back();
  text += "0.";
  text += half;
  text += 'e';
  text += std::to_string(exponent);
}

// A random decimal text in from_chars' syntax: up to 25 digits (some
// leading zeros), a point anywhere or none, an exponent of any size or
// none; now and then an exact midpoint of two doubles.
std::string RandomDecimalText(Random& random) {
  std::string text;
  if (Below(random, 2) == 0) text += '-';
  if (Below(random, 8) == 0) {
    AppendHalfway(random, text);
    return text;
  }
  const int digits = 1 + Below(random, 25);
  const int point = Below(random, digits + 2) - 1;  // -1: no point
  if (Below(random, 8) == 0) text += "00";
  std::uint64_t pool = random();
  for (int i = 0; i < digits; ++i) {
    if (i == point) text += '.';
    if (i % 19 == 0) pool = random();
    text += static_cast<char>('0' + pool % 10);
    pool /= 10;
  }
  if (point == digits) text += '.';
  switch (Below(random, 5)) {
    case 0: return text;
    case 1: text += 'e'; text += std::to_string(Below(random, 51) - 25); break;
    case 2: text += 'E'; text += std::to_string(Below(random, 700) - 360); break;
    case 3: text += "e-"; text += std::to_string(300 + Below(random, 45)); break;  // subnormals and below
    default: text += "e+"; text += std::to_string(280 + Below(random, 45)); break;  // the top and beyond
  }
  return text;
}

// A random double: any bit pattern (infinities and NaNs included), a
// subnormal, a whole number beyond 2^53, or a decimal text read in.
double RandomDouble(Random& random) {
  switch (Below(random, 8)) {
    case 0: return FromBits(random() & 0x800fffffffffffffULL);
    case 1: {
      const double whole = static_cast<double>(random() >> 11);
      return std::ldexp(whole, Below(random, 26));
    }
    case 2:
    case 3: {
      const std::string text = RandomDecimalText(random);
      double value = 0;
      DoubleFromChars(text.data(), text.data() + text.size(), value);
      return value;
    }
    default: return FromBits(random());
  }
}

// One conversion's outcome as text: the bytes written or read, where it
// stopped and the error, and the value read.
struct Outcome {
  std::string text;
  std::ptrdiff_t end = 0;
  int error = 0;
  std::uint64_t bits = 0;
  bool operator==(const Outcome&) const = default;
};

// For the messages of the tests that compare the two paths, which a build
// with only the libraries (WebAssembly) leaves out.
[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << '"' << o.text << "\" end " << o.end << " error " << o.error << " bits " << std::hex << o.bits
             << std::dec;
}

template <typename Convert>
Outcome Written(Convert convert) {
  char buffer[160];
  const std::to_chars_result r = convert(buffer, buffer + sizeof buffer);
  return {std::string(buffer, r.ptr), r.ptr - buffer, static_cast<int>(r.ec), 0};
}

template <typename Read>
Outcome ReadFrom(const std::string& text, Read read) {
  double value = -1.25;  // kept on an error
  const std::from_chars_result r = read(text.data(), text.data() + text.size(), value);
  return {text, r.ptr - text.data(), static_cast<int>(r.ec), Bits(value)};
}

// The outcome as a line; the error by its name, as the numbers of the
// errors differ between C libraries.
std::string Describe(const Outcome& o) {
  const std::errc code = static_cast<std::errc>(o.error);
  const char* error = code == std::errc()                         ? "ok"
                      : code == std::errc::invalid_argument       ? "invalid_argument"
                      : code == std::errc::result_out_of_range    ? "result_out_of_range"
                      : code == std::errc::value_too_large        ? "value_too_large"
                                                                  : "other";
  return o.text + ' ' + std::to_string(o.end) + ' ' + error + ' ' + std::to_string(o.bits) + '\n';
}

#if defined(KARNWELL_HAVE_DOUBLE_CHARS_LIBRARIES) && defined(__cpp_lib_to_chars)
TEST(DoubleChars, LibrariesGiveTheStandardLibrarysResults) {
  namespace libraries = double_chars_libraries;
  Random random(20261216);
  const std::uint64_t samples = test::SampleCount("KARNWELL_DOUBLE_CHARS_SAMPLES", 1000000);
  int failures = 0;
  for (std::uint64_t i = 0; i < samples && failures < 10; ++i) {
    const double value = RandomDouble(random);
    const int precision = i % 4 == 0 ? Below(random, 30) : kScientificPrecision;
    const std::string text = RandomDecimalText(random);
    const Outcome pairs[][2] = {
        {Written([&](char* f, char* l) { return std::to_chars(f, l, value); }),
         Written([&](char* f, char* l) { return libraries::ToChars(f, l, value); })},
        {Written([&](char* f, char* l) { return std::to_chars(f, l, value, std::chars_format::scientific, precision); }),
         Written([&](char* f, char* l) { return libraries::ToScientificChars(f, l, value, precision); })},
        {ReadFrom(text, [](const char* f, const char* l, double& v) { return std::from_chars(f, l, v); }),
         ReadFrom(text, [](const char* f, const char* l, double& v) { return libraries::FromChars(f, l, v); })},
    };
    for (const auto& [standard, library] : pairs) {
      if (standard == library) continue;
      ++failures;
      ADD_FAILURE() << "value bits " << std::hex << Bits(value) << std::dec << " precision "
                    << precision << ":\n  standard library " << standard << "\n  libraries        " << library;
    }
  }
}

TEST(DoubleChars, TooSmallBufferIsReportedAsTheStandardLibraryDoes) {
  char buffer[8];
  for (const double value : {1.0, 0.1 + 0.2, -1e300, 123456789.0, std::numeric_limits<double>::infinity()}) {
    for (std::size_t size = 0; size <= sizeof buffer; ++size) {
      const auto standard = std::to_chars(buffer, buffer + size, value);
      const auto library = double_chars_libraries::ToChars(buffer, buffer + size, value);
      EXPECT_EQ(library.ptr, standard.ptr) << value << " in " << size;
      EXPECT_EQ(library.ec, standard.ec) << value << " in " << size;
      const auto standardScientific = std::to_chars(buffer, buffer + size, value, std::chars_format::scientific, 2);
      const auto libraryScientific = double_chars_libraries::ToScientificChars(buffer, buffer + size, value, 2);
      EXPECT_EQ(libraryScientific.ptr, standardScientific.ptr) << value << " in " << size;
      EXPECT_EQ(libraryScientific.ec, standardScientific.ec) << value << " in " << size;
    }
  }
}
#endif

// The texts at the edges of the syntax and of the range, as from_chars reads
// them: where it stops, its error, and the value.
TEST(DoubleChars, ReadsTheEdgesOfTheSyntaxAndRange) {
  const double kept = -1.25;
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    std::ptrdiff_t end;
    std::errc error;
    double value;
  } cases[] = {
      {"", 0, std::errc::invalid_argument, kept},
      {"-", 0, std::errc::invalid_argument, kept},
      {"+1", 0, std::errc::invalid_argument, kept},
      {".e5", 0, std::errc::invalid_argument, kept},
      {" 1", 0, std::errc::invalid_argument, kept},
      {"1e", 1, std::errc(), 1.0},
      {"1e+", 1, std::errc(), 1.0},
      {"1.e5", 4, std::errc(), 1e5},
      {"-.5x", 3, std::errc(), -0.5},
      {"0x1p3", 1, std::errc(), 0.0},
      {"1,5", 1, std::errc(), 1.0},
      {"inf", 3, std::errc(), inf},
      {"-Infinity", 9, std::errc(), -inf},
      {"1e400", 5, std::errc::result_out_of_range, kept},
      {"-1e-400", 7, std::errc::result_out_of_range, kept},
      {"2.4e-324", 8, std::errc::result_out_of_range, kept},
      {"2.5e-324", 8, std::errc(), std::numeric_limits<double>::denorm_min()},
      {"0e999999", 8, std::errc(), 0.0},
      {"-0.000e-99999", 13, std::errc(), -0.0},
      {"1.7976931348623158e308", 22, std::errc(), std::numeric_limits<double>::max()},
      {"1.7976931348623159e308", 22, std::errc::result_out_of_range, kept},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    const Outcome read = ReadFrom(text, [](const char* f, const char* l, double& v) { return DoubleFromChars(f, l, v); });
    EXPECT_EQ(read.end, c.end) << c.text;
    EXPECT_EQ(read.error, static_cast<int>(c.error)) << c.text;
    EXPECT_EQ(read.bits, Bits(c.value)) << c.text;
  }
  for (const char* text : {"nan", "-nan(ind)"}) {
    double value = 0;
    const auto r = DoubleFromChars(text, text + std::strlen(text), value);
    EXPECT_EQ(r.ptr, text + std::strlen(text)) << text;
    EXPECT_TRUE(std::isnan(value)) << text;
  }
}

// Every result of the conversions this build uses on 200 000 random doubles
// and texts, as one SHA-256: the digest libstdc++'s conversions give. Where
// the build converts with the libraries alone, this is its comparison.
TEST(DoubleChars, ResultsAreTheStandardLibrarys) {
  Random random(2026);
  Sha256 digest;
  std::string results;
  for (int i = 0; i < 200000; ++i) {
    const double value = RandomDouble(random);
    const std::string text = RandomDecimalText(random);
    results += Describe(Written([&](char* f, char* l) { return DoubleToChars(f, l, value); }));
    results += Describe(
        Written([&](char* f, char* l) { return DoubleToScientificChars(f, l, value, kScientificPrecision); }));
    results += Describe(ReadFrom(text, [](const char* f, const char* l, double& v) { return DoubleFromChars(f, l, v); }));
    if (results.size() > 60000) {
      digest.Update(results);
      results.clear();
    }
  }
  digest.Update(results);
  EXPECT_EQ(digest.HexDigest(), "35c863512c40f0a67f8ac792a74482d514a0fac0d1e6110095234d52ad66bba8");
}

}  // namespace
}  // namespace karnwell
