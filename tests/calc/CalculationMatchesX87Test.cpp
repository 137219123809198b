// The whole calculation on random inputs given to full precision, three
// ways: as the program runs it, and its steps on the portable extended type
// and on x87 long double (where long double is that format). Every result
// must be the same double, and every failure the same message. For a longer
// run set KARNWELL_CALCULATION_SAMPLES (default 2000000), best in a Release
// build.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "SampleCount.h"
#include "calc/StressAnalysis.h"
#include "calc/StressSteps.h"
#include "text/DoubleChars.h"
#include "text/Exceptions.h"

namespace karnwell {
namespace {

struct Case {
  double axial, shear, area, acceleration, proofFactor, ultimateFactor, proof, ultimate;
};

// The seven computed results, or the message that stopped the run.
struct Outcome {
  std::array<double, 7> results{};
  std::string error;
  bool operator==(const Outcome& other) const {
    return error == other.error && std::memcmp(results.data(), other.results.data(), sizeof results) == 0;
  }
};

class ValueSink : public ResultSink {
 public:
  explicit ValueSink(Outcome& outcome) : outcome_(outcome) {}
  void WriteResult(ResultBox box, double value, const AnsiString&) override {
    if (box <= ResultBox::RFu) outcome_.results[static_cast<std::size_t>(box)] = value;
  }
  void SetColour(ResultBox, BoxColour) override {}
  bool TakesTexts() const override { return false; }

 private:
  Outcome& outcome_;
};

// The library's calculation, from the inputs written as the shortest texts
// that read back to the same doubles.
Outcome Library(const Case& c) {
  char texts[5][32];
  const double numbers[5] = {c.axial, c.shear, c.acceleration, c.proofFactor, c.ultimateFactor};
  std::string_view views[5];
  for (int i = 0; i < 5; ++i) {
    const auto end = karnwell::DoubleToChars(texts[i], texts[i] + sizeof texts[i], numbers[i]).ptr;
    views[i] = std::string_view(texts[i], static_cast<std::size_t>(end - texts[i]));
  }
  BoltSizeTable sizes;
  sizes.SetLength(1);
  sizes[0] = {"S", c.area};
  BoltMaterialTable materials;
  materials.SetLength(1);
  materials[0] = {"G", c.proof, c.ultimate};
  Outcome outcome;
  ValueSink sink(outcome);
  try {
    CalculateViews({views[0], views[1], views[2], views[3], views[4], 0, 0}, sizes, materials, sink);
  } catch (const Exception& e) {
    outcome = Outcome{{}, e.Message()};
  }
  return outcome;
}

// The steps alone, in the given arithmetic.
template <class Real>
Outcome Steps(const Case& c) {
  Outcome outcome;
  try {
    const double s = steps::DivideLoad<Real>(c.axial, c.area);
    const double t = steps::DivideLoad<Real>(c.shear, c.area);
    double p1 = 0;
    double p2 = 0;
    steps::PrincipalStresses<Real>(s, t, p1, p2);
    const double vm = steps::VonMisesStress<Real>(p1, p2);
    const auto reserve = [&](double strength, double factor) {
      return vm == 0 || c.acceleration == 0 || factor == 0
                 ? kUnboundedReserveFactor
                 : steps::ReserveFactor<Real>(strength, vm, c.acceleration, factor);
    };
    const double rfy = reserve(c.proof, c.proofFactor);
    outcome.results = {s, t, p1, p2, vm, rfy, reserve(c.ultimate, c.ultimateFactor)};
  } catch (const Exception& e) {
    outcome = Outcome{{}, e.Message()};
  }
  return outcome;
}

// Full-precision inputs: mostly of the sizes bolts meet, some anywhere in
// the double range, some zero.
class CaseSource {
 public:
  explicit CaseSource(std::uint64_t seed) : random_(seed) {}

  Case Next(std::uint64_t i) {
    const int kind = static_cast<int>(i % 10);
    if (kind < 6) {
      return {Signed(Between(-3, 7)), Signed(Between(-3, 7)), Between(0, 4), Between(-1, 2), Between(0, 1),
              Between(0, 1), Between(2, 3.3), Between(2, 3.3)};
    }
    Case c{Anywhere(), Anywhere(), Anywhere(), Anywhere(), Anywhere(), Anywhere(), Anywhere(), Anywhere()};
    if (kind == 9) {
      double* fields[] = {&c.axial, &c.shear, &c.area, &c.acceleration, &c.proofFactor, &c.ultimateFactor, &c.proof};
      *fields[random_() % 7] = random_() % 2 == 0 ? 0.0 : -0.0;
    }
    return c;
  }

 private:
  // Log-uniform between 10^low and 10^high, with all 53 bits random.
  double Between(double low, double high) {
    const double value = std::pow(10.0, low + (high - low) * Unit());
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits & ~((std::uint64_t{1} << 52) - 1)) | (random_() >> 12);
    double full = 0;
    std::memcpy(&full, &bits, sizeof full);
    return full;
  }
  double Signed(double magnitude) { return random_() % 4 == 0 ? -magnitude : magnitude; }
  double Anywhere() {
    for (;;) {
      const std::uint64_t bits = random_();
      double value = 0;
      std::memcpy(&value, &bits, sizeof value);
      if (std::isfinite(value)) return value;
    }
  }
  double Unit() { return static_cast<double>(random_() >> 11) * 0x1p-53; }

  std::mt19937_64 random_;
};

std::uint64_t Samples() { return test::SampleCount("KARNWELL_CALCULATION_SAMPLES", 2'000'000); }

std::string Describe(const Case& c, const Outcome& outcome) {
  std::string text = "axial " + std::to_string(c.axial) + ", shear " + std::to_string(c.shear) + ", area " +
                     std::to_string(c.area) + ": ";
  if (!outcome.error.empty()) return text + outcome.error;
  char numbers[200];
  std::snprintf(numbers, sizeof numbers, "%a %a %a %a %a %a %a", outcome.results[0], outcome.results[1],
                outcome.results[2], outcome.results[3], outcome.results[4], outcome.results[5], outcome.results[6]);
  return text + numbers;
}

TEST(CalculationMatchesX87, RandomFullPrecisionCases) {
  const bool x87 = steps::kLongDoubleIsX87;
  CaseSource source(19);
  std::uint64_t mismatches = 0;
  std::uint64_t failures = 0;
  const std::uint64_t samples = Samples();
  for (std::uint64_t i = 0; i < samples; ++i) {
    const Case c = source.Next(i);
    const Outcome program = Library(c);
    const Outcome portable = Steps<Extended>(c);
    const Outcome processor = x87 ? Steps<long double>(c) : portable;
    if (!program.error.empty()) ++failures;
    if ((!(program == portable) || !(portable == processor)) && ++mismatches <= 10) {
      ADD_FAILURE() << "case " << i << "\n  program:  " << Describe(c, program) << "\n  portable: "
                    << Describe(c, portable) << "\n  x87:      " << Describe(c, processor);
    }
  }
  EXPECT_EQ(mismatches, 0u);
  // Both kinds of case were met.
  EXPECT_GT(failures, samples / 100);
  EXPECT_LT(failures, samples / 2);
}

}  // namespace
}  // namespace karnwell
