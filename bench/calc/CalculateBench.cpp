// One whole calculation, from the five typed texts to the ten result texts,
// and its arithmetic alone: the four steps on the portable extended type
// against the same steps on long double (the x87 format on x86, which the
// calculation uses there). The ratios at the end compare the steps, and
// the whole calculation on the portable steps with the whole on long double
// (from the difference of the two step timings).
#include <benchmark/benchmark.h>

#include <iostream>

#include "BenchRatios.h"
#include "calc/StressAnalysis.h"
#include "calc/StressSteps.h"

namespace {

class DiscardingSink : public karnwell::ResultSink {
 public:
  void WriteResult(karnwell::ResultBox, double value, const karnwell::AnsiString& text) override {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(text.data());
  }
  void SetColour(karnwell::ResultBox, karnwell::BoxColour colour) override { benchmark::DoNotOptimize(colour); }
};

void CalculateOnce(benchmark::State& state) {
  karnwell::BoltSizeTable sizes;
  sizes.SetLength(1);
  sizes[0] = {"M10", 58.0};
  karnwell::BoltMaterialTable materials;
  materials.SetLength(1);
  materials[0] = {"Grade 8.8", 640.0, 800.0};
  const karnwell::CalculationInput input{"10000", "4000", "1.5", "2", "3", 0, 0};
  DiscardingSink sink;
  for (auto _ : state) karnwell::Calculate(input, sizes, materials, sink);
}
BENCHMARK(CalculateOnce);

// The steps of the same case, with every input hidden from the optimiser.
template <auto DivideLoad, auto PrincipalStresses, auto VonMisesStress, auto ReserveFactor>
void Steps(benchmark::State& state) {
  double axial = 10000;
  double shear = 4000;
  double area = 58;
  double acceleration = 1.5;
  double proofFactor = 2;
  double ultimateFactor = 3;
  double proof = 640;
  double ultimate = 800;
  for (auto _ : state) {
    benchmark::DoNotOptimize(axial);
    benchmark::DoNotOptimize(shear);
    benchmark::DoNotOptimize(area);
    const double s = DivideLoad(axial, area);
    const double t = DivideLoad(shear, area);
    double p1 = 0;
    double p2 = 0;
    PrincipalStresses(s, t, p1, p2);
    const double vm = VonMisesStress(p1, p2);
    benchmark::DoNotOptimize(ReserveFactor(proof, vm, acceleration, proofFactor));
    benchmark::DoNotOptimize(ReserveFactor(ultimate, vm, acceleration, ultimateFactor));
  }
}
namespace steps = karnwell::steps;
using karnwell::Extended;
BENCHMARK(Steps<steps::DivideLoad<Extended>, steps::PrincipalStresses<Extended>, steps::VonMisesStress<Extended>,
                steps::ReserveFactor<Extended>>)
    ->Name("ExtendedSteps");
BENCHMARK(Steps<steps::DivideLoad<long double>, steps::PrincipalStresses<long double>,
                steps::VonMisesStress<long double>, steps::ReserveFactor<long double>>)
    ->Name("LongDoubleSteps");

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  karnwell::bench::RatioReporter reporter({
      {"ExtendedSteps", "LongDoubleSteps", "portable steps / long double steps"},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  // The program uses the long double steps where long double is the x87
  // format; otherwise the portable ones.
  const double whole = reporter.Time("CalculateOnce");
  const double portable = reporter.Time("ExtendedSteps");
  const double hardware = reporter.Time("LongDoubleSteps");
  if (whole > 0 && portable > 0 && hardware > 0 && karnwell::steps::kLongDoubleIsX87) {
    std::cout << "whole calculation on portable steps / on x87 steps: "
              << (whole - hardware + portable) / whole << "\n";
  }
  benchmark::Shutdown();
  return 0;
}
