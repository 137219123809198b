// The interaction load factor against λ solved to 40 digits in Python's
// decimal (InteractionFactorCases.py), its closed forms for one load alone,
// and the same bits on every build.
#include "loadset/methods/nasa5020b/InteractionFactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <sstream>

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

// Every build (x87, a 64-bit long double, aarch64, wasm32, MinGW) must
// give these bits: a digest of every case's λ, recorded on x86-64. A
// deliberate change of the method changes it; nothing else may.
TEST(InteractionFactorTest, GivesTheSameBitsOnEveryBuild) {
  std::uint64_t digest = 14695981039346656037u;  // FNV-1a over the doubles' bits
  for (const auto& [plane, rs, rt, lambda] : kExactFactors) {
    // memcpy, not std::bit_cast, which the web build's libc++ lacks.
    const double found = InteractionFactor(rs, rt, plane);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &found, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8) {
      digest = (digest ^ ((bits >> shift) & 0xff)) * 1099511628211u;
    }
  }
  EXPECT_EQ(digest, 0xd1634897e2c64a91u) << std::hex << digest;
}

}  // namespace
}  // namespace karnwell::loadset::test
