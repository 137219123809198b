// TextToNumber and NumberToText beside the library conversions they build on.
//
//   NumberConversionBench --benchmark_repetitions=5
//
// At the end the program prints each conversion's time as a ratio of its
// baseline's, from the medians when repetitions are asked for.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "text/TextUtils.h"

namespace {

// Plain texts, as a load table or a data file holds them.
const std::vector<std::string>& TypedTexts() {
  static const std::vector<std::string> texts = {"1", "5000", "-2000.5", "1.5", "84.3", "12345.678", "2e3", "0.996"};
  return texts;
}

// Results as the window shows them: stresses, reserve factors, areas.
const std::vector<double>& Values() {
  static const std::vector<double> values = {0.0, 1.75, -14.031242374328485, 121.65525060596439, 1000000.0,
                                             58.0, 1724.1379310344828, 0.996};
  return values;
}

void TextToNumberTyped(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(karnwell::TextToNumber(TypedTexts()[i++ % TypedTexts().size()], 0.0));
  }
}
BENCHMARK(TextToNumberTyped);

void TextToNumberFallback(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(karnwell::TextToNumber("12 kN", 0.0));
}
BENCHMARK(TextToNumberFallback);

void BaselineFromChars(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& text = TypedTexts()[i++ % TypedTexts().size()];
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BaselineFromChars);

void NumberToTextTwoDecimals(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(karnwell::NumberToText(2, Values()[i++ % Values().size()]));
}
BENCHMARK(NumberToTextTwoDecimals);

void BaselineSnprintf(benchmark::State& state) {
  std::size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    std::snprintf(buffer, sizeof buffer, "%.2f", Values()[i++ % Values().size()]);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BaselineSnprintf);

// Outside the display range: the largest and smallest magnitudes.
void NumberToTextOutsideDisplayRange(benchmark::State& state) {
  static const std::vector<double> values = {1e20, -3.5e-7, 1.7976931348623157e308, 4.9e-324};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(karnwell::NumberToText(2, values[i++ % values.size()]));
}
BENCHMARK(NumberToTextOutsideDisplayRange);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  karnwell::bench::RatioReporter reporter({
      {"TextToNumberTyped", "BaselineFromChars", "TextToNumber on plain texts / from_chars", 1.5},
      {"NumberToTextTwoDecimals", "BaselineSnprintf", "NumberToText(2, x) / snprintf(\"%.2f\")", 0.25},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
