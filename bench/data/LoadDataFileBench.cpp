// Loading a data file into its table, against the bare cost of reading the
// same file into memory and splitting it into lines.
//
//   LoadDataFileBench --benchmark_counters_tabular=true
//
// Each benchmark runs on files of 1 000, 100 000 and 1 000 000 lines,
// written to a temporary directory when the program starts. "per_line" is
// the time per line: when it stays flat across the three sizes the cost
// grows linearly with the file. At the end the program prints the loads of
// 1 000 000 lines as ratios of reading and splitting the same file (the
// medians with --benchmark_repetitions).
//
// glibc hands large blocks back to the kernel when they are freed and
// adjusts its thresholds as a run goes on, so without pinning them every
// iteration pays fresh page faults, in an amount that depends on which
// benchmarks ran before. main() pins them so that the figures measure the
// code and compare like with like.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "BenchRatios.h"
#include "data/BoltDataLoader.h"
#include "data/TextFileLines.h"

namespace {

using namespace karnwell;

constexpr int kLineCounts[] = {1'000, 100'000, 1'000'000};

// One size file and one material file per line count, written once and
// removed when the program ends.
class GeneratedFiles {
 public:
  GeneratedFiles() {
    std::random_device random;
    directory_ = std::filesystem::temp_directory_path() /
                 ("karnwell-data-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(directory_);
    for (const int lines : kLineCounts) {
      sizes_[lines] = Write("sizes-" + std::to_string(lines) + ".csv", lines, SizeLine);
      materials_[lines] = Write("materials-" + std::to_string(lines) + ".csv", lines, MaterialLine);
    }
  }
  ~GeneratedFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  const std::string& Sizes(int lines) const { return sizes_.at(lines); }
  const std::string& Materials(int lines) const { return materials_.at(lines); }

 private:
  // Lines like the shipped files: a comment now and then, CR LF breaks.
  static std::string SizeLine(int i) {
    if (i % 50 == 0) return "# ISO metric fine threads, by diameter";
    return "M" + std::to_string(i % 64 + 1) + "x1.25," + std::to_string(i % 2000) + "." + std::to_string(i % 10);
  }
  static std::string MaterialLine(int i) {
    if (i % 50 == 0) return "# ISO 898-1 property classes";
    return "Grade " + std::to_string(i % 12 + 1) + ".9," + std::to_string(200 + i % 900) + "," +
           std::to_string(400 + i % 900) + ".5";
  }

  std::string Write(const std::string& name, int lines, std::string (*line)(int)) const {
    const std::string path = (directory_ / name).string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i) out << line(i) << "\r\n";
    return path;
  }

  std::filesystem::path directory_;
  std::map<int, std::string> sizes_;
  std::map<int, std::string> materials_;
};

const GeneratedFiles& Files() {
  static const GeneratedFiles files;
  return files;
}

void ReportPerLine(benchmark::State& state) {
  const auto lines = static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["per_line"] =
      benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The baseline: the whole file into memory, then one string per line.
void ReadAndSplit(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      state.SkipWithError("cannot open the generated file");
      break;
    }
    std::string content;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) content.append(buffer, got);
    std::fclose(file);

    // The generated files end their lines with CR LF; the CR is cut off
    // so that the lines are the same the loader makes.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = content.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::size_t length = end - start;
      lines.emplace_back(content, start, length > 0 && content[end - 1] == '\r' ? length - 1 : length);
    }
    benchmark::DoNotOptimize(lines.data());
  }
  ReportPerLine(state);
}

void BM_ReadAndSplitLines(benchmark::State& state) {
  ReadAndSplit(state, Files().Sizes(static_cast<int>(state.range(0))));
}

void BM_ReadAndSplitMaterialLines(benchmark::State& state) {
  ReadAndSplit(state, Files().Materials(static_cast<int>(state.range(0))));
}

void BM_LoadLines(benchmark::State& state) {
  const std::string& path = Files().Sizes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<AnsiString> lines = LoadLines(path);
    benchmark::DoNotOptimize(lines.data());
  }
  ReportPerLine(state);
}

void BM_LoadBoltSizes(benchmark::State& state) {
  const std::string& path = Files().Sizes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BoltSizeTable sizes;
    LoadBoltSizes(path, sizes);
    benchmark::DoNotOptimize(sizes[0].area);
  }
  ReportPerLine(state);
}

void BM_LoadBoltMaterials(benchmark::State& state) {
  const std::string& path = Files().Materials(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BoltMaterialTable materials;
    LoadBoltMaterials(path, materials);
    benchmark::DoNotOptimize(materials[0].ultimate);
  }
  ReportPerLine(state);
}

void LineCounts(benchmark::internal::Benchmark* bench) {
  for (const int lines : kLineCounts) bench->Arg(lines);
  bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadAndSplitLines)->Apply(LineCounts);
BENCHMARK(BM_ReadAndSplitMaterialLines)->Apply(LineCounts);
BENCHMARK(BM_LoadLines)->Apply(LineCounts);
BENCHMARK(BM_LoadBoltSizes)->Apply(LineCounts);
BENCHMARK(BM_LoadBoltMaterials)->Apply(LineCounts);

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 1 << 28);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  karnwell::bench::RatioReporter reporter({
      {"BM_LoadBoltSizes/1000000", "BM_ReadAndSplitLines/1000000",
       "loading 1 000 000 size lines / reading and splitting them", 2.0},
      {"BM_LoadBoltMaterials/1000000", "BM_ReadAndSplitMaterialLines/1000000",
       "loading 1 000 000 material lines / reading and splitting them", 3.0},
      {"BM_LoadLines/1000000", "BM_ReadAndSplitLines/1000000", "LoadLines of 1 000 000 size lines / the same"},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
