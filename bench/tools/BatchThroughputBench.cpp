// karnwell-batch throughput: checking every case of a table, against the
// bare cost of reading the same CSV and writing its records back out, in
// the same run and on the same file.
//
//   BatchThroughputBench --benchmark_counters_tabular=true
//
// Each benchmark runs on tables of 10 000 and 1 000 000 cases, written to a
// temporary directory when the program starts. "items_per_second" is cases
// (or records) per second; "peak_heap" is the most heap memory in use at
// once during the run beyond what was in use before it, which stays the
// same at both sizes when the run streams. At the end the program prints,
// for each size, how the checking throughput compares with the copy.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <streambuf>
#include <string>

#include "HeapPeak.h"
#include "data/BoltDataLoader.h"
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

const Tables& ShippedTables() {
  static const Tables tables = [] {
    Tables loaded;
    SetDecimalSeparator('.');
    LoadBoltSizes(std::string(KARNWELL_RESOURCES_DIR) + "/BoltData.csv", loaded.sizes);
    LoadBoltMaterials(std::string(KARNWELL_RESOURCES_DIR) + "/BoltMaterial.csv", loaded.materials);
    return loaded;
  }();
  return tables;
}

// One cases file per count, written once and removed when the program ends:
// every size and material of the shipped files, loads spread so that some
// cases fail, and one case in a thousand naming no known size.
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
      out << "bolt " << i << ',' << sizeName << ',' << materialName << ',' << NumberToText(1, load(random)) << ','
          << NumberToText(1, load(random) / 4) << ",1.5,1.25,1.5\n";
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

BENCHMARK(BM_CopyCsv)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckCases)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints as usual and keeps each benchmark's throughput for the summary.
class ThroughputReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto rate = run.counters.find("items_per_second");
      if (run.run_type == Run::RT_Iteration && rate != run.counters.end()) {
        throughput_[run.benchmark_name()] = rate->second.value;
      }
    }
  }

  void PrintRatios(std::ostream& out) const {
    for (const int count : kCaseCounts) {
      const std::string suffix = "/" + std::to_string(count) + "/real_time";
      const auto copy = throughput_.find("BM_CopyCsv" + suffix);
      const auto check = throughput_.find("BM_CheckCases" + suffix);
      if (copy == throughput_.end() || check == throughput_.end()) continue;
      char line[200];
      std::snprintf(line, sizeof line,
                    "%d cases: checking %.0f cases/s, copying %.0f records/s; checking runs at %.3f of the "
                    "copy's speed (%.1f times its cost)\n",
                    count, check->second, copy->second, check->second / copy->second, copy->second / check->second);
      out << line;
    }
  }

 private:
  std::map<std::string, double> throughput_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const GeneratedCases generated;
  cases = &generated;
  ThroughputReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
