// What --report costs: karnwell-batch on the same cases with and without
// its load-set report, in the same run, and how large the report grows.
//
//   BatchReportBench --benchmark_counters_tabular=true --benchmark_repetitions=5
//
// The cases (10 000 and 1 000 000, written to a temporary directory when
// the program starts) use the shipped sizes and materials with loads
// spread so that about one case in five fails and one in a thousand is an
// ERROR. "report_bytes" is the size of the report written; "peak_heap" the
// most heap memory in use at once during the run beyond what was in use
// before it, which stays the same at both sizes when the report is made in
// bounded memory. At the end the program prints, for each size, the time
// with the report as a ratio of the time without it, and the share of that
// which is the SHA-256 of the cases file alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "HeapPeak.h"
#include "data/BoltDataLoader.h"
#include "data/Sha256.h"
#include "karnwell-batch/BatchTool.h"
#include "loadset/CaseRun.h"
#include "text/TextUtils.h"

namespace {

using namespace karnwell;
using namespace karnwell::batch;
using namespace karnwell::loadset;
using namespace karnwell::bench;

constexpr int kCaseCounts[] = {10'000, 1'000'000};

const std::string kSizesPath = std::string(KARNWELL_RESOURCES_DIR) + "/BoltData.csv";
const std::string kMaterialsPath = std::string(KARNWELL_RESOURCES_DIR) + "/BoltMaterial.csv";

class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// The cases files, and the folder the reports go to; removed at the end.
class Workspace {
 public:
  Workspace() {
    std::random_device random;
    directory_ = std::filesystem::temp_directory_path() /
                 ("karnwell-report-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(directory_);
    BoltSizeTable sizes;
    BoltMaterialTable materials;
    SetDecimalSeparator('.');
    LoadBoltSizes(kSizesPath, sizes);
    LoadBoltMaterials(kMaterialsPath, materials);
    for (const int count : kCaseCounts) files_[count] = Write(count, sizes, materials);
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  const std::string& Cases(int count) const { return files_.at(count); }
  std::string Report(int count) const { return (directory_ / ("report-" + std::to_string(count) + ".html")).string(); }

 private:
  std::string Write(int count, const BoltSizeTable& sizes, const BoltMaterialTable& materials) const {
    const std::string path = (directory_ / ("cases-" + std::to_string(count) + ".csv")).string();
    std::ofstream out(path, std::ios::binary);
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> load(-1.0, 1.0);
    out << "case,size,material,axial,shear\n";
    for (int i = 0; i < count; ++i) {
      const auto size = static_cast<std::int32_t>(random() % static_cast<unsigned>(sizes.Length()));
      const auto material = static_cast<std::int32_t>(random() % static_cast<unsigned>(materials.Length()));
      // Loads in proportion to the bolt's area and strength, so that every
      // size and material has OK and FAIL cases.
      const double scale = sizes[size].area * materials[material].proof / 2.2;
      out << "bolt " << i << ',' << (i % 1000 == 999 ? std::string("M7") : sizes[size].name) << ','
          << materials[material].name << ',' << NumberToText(1, scale * load(random)) << ','
          << NumberToText(1, scale * load(random) / 3.0) << '\n';
    }
    return path;
  }

  std::filesystem::path directory_;
  std::map<int, std::string> files_;
};

const Workspace* workspace = nullptr;

void RunTool(benchmark::State& state, bool report) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> arguments = {"--sizes", kSizesPath, "--materials", kMaterialsPath};
  if (report) arguments.insert(arguments.end(), {"--report", workspace->Report(count), "--title", "Benchmark"});
  arguments.push_back(workspace->Cases(count));
  const std::size_t before = HeapInUse();
  ResetHeapPeak();
  for (auto _ : state) {
    std::istringstream noInput;
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostream err(&discard);
    const int status = RunBatchTool(arguments, "", {noInput, out, err});
    if (status != kExitErrorOrCannotRun) state.SkipWithError("the cases hold unknown sizes, so the status must be 2");
  }
  state.SetItemsProcessed(state.iterations() * count);
  if (HeapCounted()) state.counters["peak_heap"] = static_cast<double>(HeapPeak() - before);
  if (report) state.counters["report_bytes"] = static_cast<double>(std::filesystem::file_size(workspace->Report(count)));
}

void BM_WithoutReport(benchmark::State& state) { RunTool(state, false); }
void BM_WithReport(benchmark::State& state) { RunTool(state, true); }

// The part of the report's cost that is the SHA-256 of the cases, which
// the report must name: the digest of the same file on its own.
void BM_DigestOfCases(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(FileSha256Hex(workspace->Cases(count)));
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_WithoutReport)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WithReport)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DigestOfCases)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const Workspace generated;
  workspace = &generated;
  std::vector<BenchRatio> ratios;
  for (const int count : kCaseCounts) {
    const std::string suffix = "/" + std::to_string(count) + "/real_time";
    ratios.push_back({"BM_WithReport" + suffix, "BM_WithoutReport" + suffix,
                      std::to_string(count) + " cases: time with --report / time without",
                      count == 1'000'000 ? 1.15 : 0.0});
    ratios.push_back({"BM_DigestOfCases" + suffix, "BM_WithoutReport" + suffix,
                      std::to_string(count) + " cases: time of the cases' SHA-256 alone / time without --report"});
  }
  RatioReporter reporter(ratios);
  // One after the other: run in random order (InterleavedRun.h) the
  // repetitions gave the run with the report hardly more time than the run
  // without, less than the digest of the cases alone takes, which cannot
  // be; one after the other they agree with separate runs of the tool.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
