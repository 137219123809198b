// The interaction load factor against λ solved to 40 digits in Python's
// decimal (InteractionFactorCases.py), its closed forms for one load alone,
// the bisection that found it before on random loads of every spread, and
// the same bits on every build.
#include "loadset/methods/nasa5020b/InteractionFactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>

#include "ReferenceInteractionFactor.h"
#include "SampleCount.h"

namespace karnwell::loadset::test {
namespace {

struct ExactFactor {
  ShearPlane plane;
  double rs;
  double rt;
  long double lambda;
};

constexpr ExactFactor kExactFactors[] = {
#include "InteractionFactorCases.inc"
};

const char* PlaneName(ShearPlane plane) { return plane == ShearPlane::Body ? "body" : "threads"; }

TEST(InteractionFactorTest, IsWithin1e12OfTheExactFactor) {
  long double largest = 0.0L;
  for (const auto& [plane, rs, rt, lambda] : kExactFactors) {
    const double found = InteractionFactor(rs, rt, plane);
    const long double error = std::fabs(static_cast<long double>(found) - lambda) / lambda;
    largest = std::max(largest, error);
    EXPECT_LE(error, 1e-12L) << PlaneName(plane) << " rs " << rs << " rt " << rt << ": " << found;
  }
  std::ostringstream text;
  text << std::scientific << std::setprecision(3) << static_cast<double>(largest);
  RecordProperty("largest_relative_error", text.str());
}

// One load alone meets the criterion when its ratio reaches 1, whatever
// the exponent: λ is exactly 1 / ratio, rounded once.
TEST(InteractionFactorTest, OneLoadAloneGivesTheInverseOfItsRatio) {
  for (const ShearPlane plane : {ShearPlane::Body, ShearPlane::Threads}) {
    for (const double ratio : {1.0, 0.8, 4.0, 3.0, 1e-300, 1e300, 0.1}) {
      EXPECT_EQ(InteractionFactor(ratio, 0.0, plane), 1.0 / ratio) << PlaneName(plane) << " shear " << ratio;
      EXPECT_EQ(InteractionFactor(0.0, ratio, plane), 1.0 / ratio) << PlaneName(plane) << " tension " << ratio;
    }
  }
}

TEST(InteractionFactorTest, FactorsBeyondTheLargestDoubleAreInfinite) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (const ShearPlane plane : {ShearPlane::Body, ShearPlane::Threads}) {
    EXPECT_EQ(InteractionFactor(1e-310, 0.0, plane), kInfinity);
    EXPECT_EQ(InteractionFactor(1e-310, 1e-310, plane), kInfinity);
    EXPECT_EQ(InteractionFactor(0.0, 5e-324, plane), kInfinity);
  }
}

// The bits of a double as an integer: for positive doubles the distance
// between two of them is how many doubles apart they are. memcpy, not
// std::bit_cast, which the web build's libc++ lacks.
std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Loads of every spread, the smaller ratio as a fraction of the larger one:
// comparable, up to 18 orders apart, so far apart that the smaller one's
// power is below the larger's last place (down to underflow of the
// fraction, to a subnormal or to zero), and all but equal, on either side.
double RandomFraction(std::mt19937_64& random, int kind) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  switch (kind) {
    case 0: return unit(random);
    case 1: return std::pow(10.0, -unit(random));
    case 2: return std::pow(10.0, -18.0 * unit(random));
    case 3: return std::pow(10.0, -15.0 - 310.0 * unit(random));
    default: return 1.0 - std::pow(10.0, -1.0 - 15.0 * unit(random));
  }
}

// The bisection's steps each ask only whether the criterion is met: its
// result is within about 3 units in the last place of the exact λ, as is
// the solver's. On random loads of every spread the two stay within 6 of
// each other (at most 5 seen in 4 000 000 cases).
TEST(InteractionFactorTest, StaysWithinAFewUnitsInTheLastPlaceOfTheBisection) {
  const std::uint64_t samples = karnwell::test::SampleCount("KARNWELL_INTERACTION_SAMPLES", 100'000);
  std::mt19937_64 random(5020);
  std::uniform_real_distribution<double> exponent(-30.0, 30.0);
  std::uint64_t largest = 0;
  for (std::uint64_t i = 0; i < samples; ++i) {
    const double larger = std::pow(10.0, exponent(random));
    const double smaller = larger * RandomFraction(random, static_cast<int>(i % 5));
    const bool shearLarger = random() % 2 == 0;
    const double rs = shearLarger ? larger : smaller;
    const double rt = shearLarger ? smaller : larger;
    for (const ShearPlane plane : {ShearPlane::Body, ShearPlane::Threads}) {
      const std::uint64_t found = Bits(InteractionFactor(rs, rt, plane));
      const std::uint64_t bisected = Bits(reference::InteractionFactor(rs, rt, plane));
      const std::uint64_t apart = found > bisected ? found - bisected : bisected - found;
      largest = std::max(largest, apart);
      ASSERT_LE(apart, 6u) << PlaneName(plane) << std::hexfloat << " rs " << rs << " rt " << rt;
    }
  }
  RecordProperty("largest_distance_in_doubles", std::to_string(largest));
}

// A load so small beside the other that the fraction underflows: the
// larger ratio alone sets λ, to its last place.
TEST(InteractionFactorTest, ALoadVanishingBesideTheOtherLeavesTheInverseOfTheLarger) {
  struct Loads {
    double smaller;
    double larger;
  };
  constexpr Loads kLoads[] = {{1e-320, 1e10}, {5e-324, 1.0}, {1e-300, 1e300}, {1e-30, 3.0}, {1e-19, 0.7}};
  for (const ShearPlane plane : {ShearPlane::Body, ShearPlane::Threads}) {
    for (const auto& [smaller, larger] : kLoads) {
      const double inverse = 1.0 / larger;
      for (const double found : {InteractionFactor(smaller, larger, plane), InteractionFactor(larger, smaller, plane)}) {
        EXPECT_LE(std::fabs(found - inverse), inverse * 0x1p-52)
            << PlaneName(plane) << " " << smaller << " beside " << larger << ": " << found;
      }
    }
  }
}

// Every build (x87, a 64-bit long double, aarch64, wasm32, MinGW) must
// give these bits: a digest of every case's λ, recorded on x86-64. A
// deliberate change of the method changes it; nothing else may.
TEST(InteractionFactorTest, GivesTheSameBitsOnEveryBuild) {
  std::uint64_t digest = 14695981039346656037u;  // FNV-1a over the doubles' bits
  for (const auto& [plane, rs, rt, lambda] : kExactFactors) {
    const std::uint64_t bits = Bits(InteractionFactor(rs, rt, plane));
    for (int shift = 0; shift < 64; shift += 8) {
      digest = (digest ^ ((bits >> shift) & 0xff)) * 1099511628211u;
    }
  }
  EXPECT_EQ(digest, 0x02bf39bfe698b09cu) << std::hex << digest;
}

}  // namespace
}  // namespace karnwell::loadset::test
