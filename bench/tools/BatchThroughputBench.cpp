// karnwell-batch throughput: checking every case of a table, against a
// plain C checker of the same table (PlainCChecker.h) and against the bare
// cost of reading the same CSV and writing its records back out, in the
// same run and on the same file.
//
//   BatchThroughputBench --benchmark_counters_tabular=true --benchmark_repetitions=5
//
// Each benchmark runs on tables of 10 000 and 1 000 000 cases, written to a
// temporary directory when the program starts: the shipped sizes and
// materials, decimal loads, some empty fields. Before measuring, the tool
// and the C checker each check every table once into memory, and the two
// outputs must be the same byte for byte. "items_per_second" is cases (or
// records) per second; "peak_heap" is the most heap memory in use at once
// during the run beyond what was in use before it, which stays the same at
// both sizes when the run streams. At the end the program prints, for each
// size, the tool's time as a ratio of the C checker's and of the copy's
// (the medians with --benchmark_repetitions).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <streambuf>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "HeapPeak.h"
#include "PlainCChecker.h"
#include "data/BoltDataLoader.h"
#include "karnwell-batch/BatchTool.h"
#include "karnwell-batch/CaseCheck.h"
#include "karnwell-batch/CaseRun.h"
#include "karnwell-batch/CsvReader.h"
#include "karnwell-batch/CsvWriter.h"
#include "text/TextUtils.h"

namespace {

using namespace karnwell;
using namespace karnwell::batch;
using namespace karnwell::bench;

constexpr int kCaseCounts[] = {10'000, 1'000'000};

// Takes every byte and keeps none, so output costs only the formatting.
class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

struct Tables {
  BoltSizeTable sizes;
  BoltMaterialTable materials;
};

const std::string kSizesPath = std::string(KARNWELL_RESOURCES_DIR) + "/BoltData.csv";
const std::string kMaterialsPath = std::string(KARNWELL_RESOURCES_DIR) + "/BoltMaterial.csv";

const Tables& ShippedTables() {
  static const Tables tables = [] {
    Tables loaded;
    SetDecimalSeparator('.');
    LoadBoltSizes(kSizesPath, loaded.sizes);
    LoadBoltMaterials(kMaterialsPath, loaded.materials);
    return loaded;
  }();
  return tables;
}

// One cases file per count, written once and removed when the program ends:
// every size and material of the shipped files, loads spread so that some
// cases fail, now and then an empty load or factor (its default applies),
// and one case in a thousand naming no known size.
class GeneratedCases {
 public:
  GeneratedCases() {
    std::random_device random;
    directory_ = std::filesystem::temp_directory_path() /
                 ("karnwell-batch-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(directory_);
    for (const int count : kCaseCounts) files_[count] = Write(count);
  }
  ~GeneratedCases() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  const std::string& File(int count) const { return files_.at(count); }

 private:
  std::string Write(int count) const {
    const Tables& tables = ShippedTables();
    const std::string path = (directory_ / ("cases-" + std::to_string(count) + ".csv")).string();
    std::ofstream out(path, std::ios::binary);
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> load(-20000.0, 20000.0);
    out << "case,size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n";
    for (int i = 0; i < count; ++i) {
      const auto size = static_cast<std::int32_t>(random() % static_cast<unsigned>(tables.sizes.Length()));
      const auto material = static_cast<std::int32_t>(random() % static_cast<unsigned>(tables.materials.Length()));
      const std::string sizeName = i % 1000 == 999 ? "M7" : tables.sizes[size].name;
      const std::string& materialName = tables.materials[material].name;
      const std::string axial = NumberToText(1, load(random));
      const std::string shear = NumberToText(1, load(random) / 4);
      out << "bolt " << i << ',' << sizeName << ',' << materialName << ',' << axial << ','
          << (i % 17 == 5 ? "" : shear) << ',' << (i % 23 == 7 ? "" : "1.5") << ','
          << (i % 29 == 11 ? "" : "1.25") << ",1.5\n";
    }
    return path;
  }

  std::filesystem::path directory_;
  std::map<int, std::string> files_;
};

const GeneratedCases* cases = nullptr;

void ReportHeap(benchmark::State& state, std::size_t before) {
  if (HeapCounted()) state.counters["peak_heap"] = static_cast<double>(HeapPeak() - before);
}

// Reading the records and writing them back out: the floor under any run.
void BM_CopyCsv(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::size_t before = HeapInUse();
  ResetHeapPeak();
  for (auto _ : state) {
    std::ifstream in(cases->File(count), std::ios::binary);
    DiscardingBuffer discard;
    std::ostream out(&discard);
    CsvReader reader(in);
    CsvWriter writer(out);
    CsvRecord record;
    while (reader.Next(record) != CsvReadStatus::End) {
      for (std::size_t i = 0; i < record.Size(); ++i) writer.Field(record[i]);
      writer.EndRecord();
    }
    benchmark::DoNotOptimize(writer.Flush());
  }
  state.SetItemsProcessed(state.iterations() * count);
  ReportHeap(state, before);
}

// The whole run of the tool after loading: header, every case, every row.
void BM_CheckCases(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Tables& tables = ShippedTables();
  const std::size_t before = HeapInUse();
  ResetHeapPeak();
  for (auto _ : state) {
    std::ifstream in(cases->File(count), std::ios::binary);
    DiscardingBuffer discard;
    std::ostream out(&discard);
    CsvReader reader(in);
    CsvWriter writer(out);
    std::string error;
    const auto layout = ReadCaseHeader(reader, error);
    if (!layout) {
      state.SkipWithError(error.c_str());
      break;
    }
    WriteResultHeader(writer);
    CaseChecker checker(tables.sizes, tables.materials);
    const CaseCounts counts = CheckCases(reader, *layout, checker, writer, nullptr);
    benchmark::DoNotOptimize(writer.Flush());
    if (counts.cases != static_cast<std::uint64_t>(count)) state.SkipWithError("cases lost");
    state.counters["failed"] = static_cast<double>(counts.failed);
    state.counters["errors"] = static_cast<double>(counts.errors);
  }
  state.SetItemsProcessed(state.iterations() * count);
  ReportHeap(state, before);
}

// The whole tool as the command line runs it, data files included.
void BM_BatchTool(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::size_t before = HeapInUse();
  ResetHeapPeak();
  for (auto _ : state) {
    std::istringstream noInput;
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostream err(&discard);
    const int status =
        RunBatchTool({"--sizes", kSizesPath, "--materials", kMaterialsPath, cases->File(count)}, "", {noInput, out, err});
    if (status != kExitErrorOrCannotRun) state.SkipWithError("the tables hold unknown sizes, so the status must be 2");
  }
  state.SetItemsProcessed(state.iterations() * count);
  ReportHeap(state, before);
}

// Writes a C stream's bytes nowhere, so that the C checker too pays only
// for its formatting.
ssize_t DiscardWrite(void*, const char*, std::size_t size) { return static_cast<ssize_t>(size); }

std::FILE* OpenDiscardingFile() {
  cookie_io_functions_t functions{};
  functions.write = DiscardWrite;
  std::FILE* file = fopencookie(nullptr, "w", functions);
  if (file != nullptr) std::setvbuf(file, nullptr, _IOFBF, 64 * 1024);
  return file;
}

bool outputsIdentical = false;

void BM_PlainCChecker(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  if (!outputsIdentical) {
    state.SkipWithError("the C checker's output differs from the tool's, so the comparison would be unfair");
    return;
  }
  PlainCTables* tables = PlainCLoadTables(kSizesPath.c_str(), kMaterialsPath.c_str());
  for (auto _ : state) {
    std::FILE* in = std::fopen(cases->File(count).c_str(), "rb");
    std::FILE* out = OpenDiscardingFile();
    if (in == nullptr || out == nullptr || tables == nullptr) {
      state.SkipWithError("cannot open the tables");
      break;
    }
    benchmark::DoNotOptimize(PlainCCheckCases(in, out, tables));
    std::fclose(in);
    std::fclose(out);
  }
  PlainCFreeTables(tables);
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_CopyCsv)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckCases)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchTool)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCChecker)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both programs check every table once into memory; their outputs must be
// the same bytes. Prints the first line that differs otherwise.
bool SameOutputs() {
  bool same = true;
  PlainCTables* tables = PlainCLoadTables(kSizesPath.c_str(), kMaterialsPath.c_str());
  for (const int count : kCaseCounts) {
    std::istringstream noInput;
    std::ostringstream toolOut;
    std::ostringstream toolErr;
    RunBatchTool({"--sizes", kSizesPath, "--materials", kMaterialsPath, cases->File(count)}, "",
                 {noInput, toolOut, toolErr});
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    std::FILE* in = std::fopen(cases->File(count).c_str(), "rb");
    if (tables != nullptr && in != nullptr && out != nullptr) PlainCCheckCases(in, out, tables);
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
    const std::string plain(buffer == nullptr ? "" : buffer, size);
    std::free(buffer);
    const std::string tool = toolOut.str();
    if (tool == plain) {
      std::cout << count << " cases: the tool's output and the C checker's are identical (" << tool.size()
                << " bytes)\n";
      continue;
    }
    same = false;
    std::size_t at = 0;
    while (at < tool.size() && at < plain.size() && tool[at] == plain[at]) ++at;
    const std::size_t lineStart = tool.rfind('\n', at) == std::string::npos ? 0 : tool.rfind('\n', at) + 1;
    std::cout << count << " cases: the outputs differ, first at\n  tool: "
              << tool.substr(lineStart, tool.find('\n', lineStart) - lineStart) << "\n  C:    "
              << plain.substr(lineStart, plain.find('\n', lineStart) - lineStart) << "\n";
  }
  PlainCFreeTables(tables);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const GeneratedCases generated;
  cases = &generated;
  outputsIdentical = SameOutputs();
  std::vector<BenchRatio> ratios;
  for (const int count : kCaseCounts) {
    const std::string suffix = "/" + std::to_string(count) + "/real_time";
    ratios.push_back({"BM_BatchTool" + suffix, "BM_PlainCChecker" + suffix,
                      std::to_string(count) + " cases: karnwell-batch time / plain C checker time",
                      count == 1'000'000 ? 1.0 / 3.0 : 0.0});
    ratios.push_back(
        {"BM_BatchTool" + suffix, "BM_CopyCsv" + suffix, std::to_string(count) + " cases: karnwell-batch time / CSV copy time"});
  }
  RatioReporter reporter(ratios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
