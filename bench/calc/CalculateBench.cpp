// One whole calculation, from the five typed texts to the ten result texts.
#include <benchmark/benchmark.h>

#include "calc/StressAnalysis.h"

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

}  // namespace
