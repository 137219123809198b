// karnwell-batch throughput: checking every case of a table, against a
// plain C checker of the same table (PlainCChecker.h) and against the bare
// cost of reading the same CSV and writing its records back out, in the
// same run and on the same file; and the same cases saved as a spreadsheet
// with ";" as its list separator saves them, against the plain comma file.
//
//   BatchThroughputBench --benchmark_counters_tabular=true --benchmark_repetitions=5
//
// Each benchmark runs on tables of 10 000 and 1 000 000 cases, written to a
// temporary directory when the program starts, a mix like a real load
// set's (RealisticCases): the shipped sizes and materials, names with
// spaces, loads with one decimal, most factor fields empty. The dialect
// file holds the same cases with ";" between fields, decimal commas and
// the loads in kN. Before measuring, the tool and the C checker each check
// every table once into memory, and the two outputs must be the same byte
// for byte; the dialect file's results must be the plain file's, written
// with ";" and decimal commas. "items_per_second" is cases (or records) per
// second; "peak_heap" is the most heap memory in use at once during the run
// beyond what was in use before it, which stays the same at both sizes when
// the run streams. At the end the program prints, for each size, the
// tool's time as a ratio of the C checker's and of the copy's, and the
// dialect run's as a ratio of the plain run's (the medians with
// --benchmark_repetitions, which run in random order).
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include <string_view>
#include <vector>

#include "BenchRatios.h"
#include "HeapPeak.h"
#include "PlainCChecker.h"
#include "data/BoltDataLoader.h"
#include "karnwell-batch/BatchTool.h"
#include "loadset/CaseRun.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/cases/CsvWriter.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"
#include "text/TextUtils.h"

namespace {

using namespace karnwell;
using namespace karnwell::batch;
using namespace karnwell::loadset;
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

// What one case of a real load set holds: a name with spaces, a size and a
// material of the shipped files (names with spaces too, "No. 12-24 UNC",
// "Grade 8.8 (up to M16)"), loads in N with one decimal as a spreadsheet
// exports them, and factor fields mostly left empty for their defaults.
struct LoadCase {
  std::string name;
  std::string size;
  std::string material;
  std::string axial;
  std::string shear;
  std::string acceleration;
  std::string proofFactor;
  std::string ultimateFactor;
};

// The load set: loads from a stress spread over each size's area, so that
// about one case in four fails; one case in 100 without an axial load, one
// in 8 without a shear load; the acceleration factor given in one case in
// 10, each design factor in one in 20; one case in a thousand naming a size
// the file does not hold.
std::vector<LoadCase> RealisticCases(int count) {
  static const char* const kParts[] = {"flange",      "lid left",  "lid right", "pump mount",
                                       "bearing cap", "bracket A", "bracket B", "gearbox cover"};
  const Tables& tables = ShippedTables();
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> axialStress(-160.0, 160.0);
  std::uniform_real_distribution<double> shearStress(-60.0, 60.0);
  std::vector<LoadCase> loadCases;
  loadCases.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const boltsize& size = tables.sizes[static_cast<std::int32_t>(random() % static_cast<unsigned>(tables.sizes.Length()))];
    const boltmaterial& material =
        tables.materials[static_cast<std::int32_t>(random() % static_cast<unsigned>(tables.materials.Length()))];
    LoadCase c;
    c.name = std::string(kParts[i % std::size(kParts)]) + " bolt " + std::to_string(i / std::size(kParts) + 1);
    c.size = i % 1000 == 999 ? "M7" : size.name;
    c.material = material.name;
    const double axial = size.area * axialStress(random);
    const double shear = size.area * shearStress(random);
    if (random() % 100 != 0) c.axial = NumberToText(1, axial);
    if (random() % 8 != 0) c.shear = NumberToText(1, shear);
    if (random() % 10 == 0) c.acceleration = random() % 2 == 0 ? "1.2" : "2.5";
    if (random() % 20 == 0) c.proofFactor = "1.5";
    if (random() % 20 == 0) c.ultimateFactor = "2.25";
    loadCases.push_back(std::move(c));
  }
  return loadCases;
}

// A load text in N written in kN with a decimal comma: the same digits with
// the point moved three places to the left ("12345.6" is "12,3456", "-5.0"
// is "-0,0050"), which the tool reads as exactly the same value.
std::string InKilonewtons(std::string_view newtons) {
  if (newtons.empty()) return {};
  const std::string sign = newtons.front() == '-' ? "-" : "";
  newtons.remove_prefix(sign.size());
  const std::size_t point = std::min(newtons.find('.'), newtons.size());
  std::string whole(newtons.substr(0, point));
  const std::string_view fraction = point < newtons.size() ? newtons.substr(point + 1) : std::string_view();
  if (whole.size() < 4) whole.insert(0, 4 - whole.size(), '0');
  const std::size_t split = whole.size() - 3;
  return sign + whole.substr(0, split) + ',' + whole.substr(split) + std::string(fraction);
}

std::string WithDecimalComma(std::string text) {
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Two cases files per count, the same cases in each, written once and removed when the program ends.
class GeneratedCases {
 public:
  GeneratedCases() {
    std::random_device random;
    directory_ = std::filesystem::temp_directory_path() /
                 ("karnwell-batch-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(directory_);
    for (const int count : kCaseCounts) Write(count);
  }
  ~GeneratedCases() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  // The plain comma file: "," between fields, loads in N, "." for decimals.
  const std::string& File(int count) const { return files_.at(count); }
  // The same cases as a spreadsheet with ";" as its list separator saves
  // them: ";" between fields, decimal commas (--decimal-comma), and the
  // loads in kN ("axial [kN]", "shear [kN]").
  const std::string& DialectFile(int count) const { return dialectFiles_.at(count); }

 private:
  void Write(int count) {
    const std::string name = "cases-" + std::to_string(count);
    files_[count] = (directory_ / (name + ".csv")).string();
    dialectFiles_[count] = (directory_ / (name + "-kN.csv")).string();
    std::ofstream out(files_[count], std::ios::binary);
    std::ofstream dialect(dialectFiles_[count], std::ios::binary);
    out << "case,size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n";
    dialect << "case;size;material;axial [kN];shear [kN];acceleration;proof_factor;ultimate_factor\n";
    for (const LoadCase& c : RealisticCases(count)) {
      out << c.name << ',' << c.size << ',' << c.material << ',' << c.axial << ',' << c.shear << ','
          << c.acceleration << ',' << c.proofFactor << ',' << c.ultimateFactor << '\n';
      dialect << c.name << ';' << c.size << ';' << c.material << ';' << InKilonewtons(c.axial) << ';'
              << InKilonewtons(c.shear) << ';' << WithDecimalComma(c.acceleration) << ';'
              << WithDecimalComma(c.proofFactor) << ';' << WithDecimalComma(c.ultimateFactor) << '\n';
    }
  }

  std::filesystem::path directory_;
  std::map<int, std::string> files_;
  std::map<int, std::string> dialectFiles_;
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
  // A run of the tool with --decimal-comma leaves "," behind.
  SetDecimalSeparator('.');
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

// The whole tool as the command line runs it, data files included, on the
// plain comma file or (dialect) on the same cases in ";", decimal commas and kN.
void RunWholeTool(benchmark::State& state, bool dialect) {
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> arguments = {"--sizes", kSizesPath, "--materials", kMaterialsPath};
  if (dialect) arguments.push_back("--decimal-comma");
  arguments.push_back(dialect ? cases->DialectFile(count) : cases->File(count));
  const std::size_t before = HeapInUse();
  ResetHeapPeak();
  for (auto _ : state) {
    std::istringstream noInput;
    DiscardingBuffer discard;
    std::ostream out(&discard);
    std::ostream err(&discard);
    const int status = RunBatchTool(arguments, "", {noInput, out, err});
    if (status != kExitErrorOrCannotRun) state.SkipWithError("the tables hold unknown sizes, so the status must be 2");
  }
  state.SetItemsProcessed(state.iterations() * count);
  ReportHeap(state, before);
}

void BM_BatchTool(benchmark::State& state) { RunWholeTool(state, false); }

bool dialectIdentical = false;

void BM_BatchToolDialect(benchmark::State& state) {
  if (!dialectIdentical) {
    state.SkipWithError("the dialect run's results differ from the plain run's, so the comparison would be unfair");
    return;
  }
  RunWholeTool(state, true);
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
BENCHMARK(BM_BatchToolDialect)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainCChecker)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tool's results on file, with options before it, as one text.
std::string ToolOutput(std::vector<std::string> options, const std::string& file) {
  std::vector<std::string> arguments = {"--sizes", kSizesPath, "--materials", kMaterialsPath};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back(file);
  std::istringstream noInput;
  std::ostringstream out;
  std::ostringstream err;
  RunBatchTool(arguments, "", {noInput, out, err});
  return out.str();
}

// Whether two outputs are the same bytes; prints so, or the first line that
// differs.
bool SameBytes(const std::string& what, const std::string& expectedName, const std::string& expected,
               const std::string& actualName, const std::string& actual) {
  if (expected == actual) {
    std::cout << what << ": identical (" << actual.size() << " bytes)\n";
    return true;
  }
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const std::size_t lineStart = expected.rfind('\n', at) == std::string::npos ? 0 : expected.rfind('\n', at) + 1;
  const auto line = [lineStart](const std::string& text) {
    return lineStart > text.size() ? std::string() : text.substr(lineStart, text.find('\n', lineStart) - lineStart);
  };
  std::cout << what << ": the outputs differ, first at\n  " << expectedName << ": " << line(expected) << "\n  "
            << actualName << ": " << line(actual) << "\n";
  return false;
}

// Both programs check every table once into memory; their outputs must be
// the same bytes.
bool SameOutputs() {
  bool same = true;
  PlainCTables* tables = PlainCLoadTables(kSizesPath.c_str(), kMaterialsPath.c_str());
  for (const int count : kCaseCounts) {
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    std::FILE* in = std::fopen(cases->File(count).c_str(), "rb");
    if (tables != nullptr && in != nullptr && out != nullptr) PlainCCheckCases(in, out, tables);
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
    const std::string plain(buffer == nullptr ? "" : buffer, size);
    std::free(buffer);
    same = SameBytes(std::to_string(count) + " cases, the tool and the C checker", "tool",
                     ToolOutput({}, cases->File(count)), "C", plain) &&
           same;
  }
  PlainCFreeTables(tables);
  return same;
}

// The plain run's results as the ";" and decimal-comma run must write them:
// ";" between fields, decimal commas in the number columns.
std::string InSemicolonsAndDecimalCommas(const std::string& results) {
  std::istringstream in(results);
  CsvReader reader(in);
  CsvRecord record;
  std::string converted;
  while (reader.Next(record) != CsvReadStatus::End) {
    for (std::size_t i = 0; i < record.Size(); ++i) {
      if (i > 0) converted += ';';
      const bool number = i >= 3 && i < 3 + kNumberColumnCount;
      AppendCsvField(converted, number ? WithDecimalComma(std::string(record[i])) : std::string(record[i]), ';');
    }
    converted += '\n';
  }
  return converted;
}

// The dialect file must give the plain file's results, in its dialect.
bool SameDialectResults() {
  bool same = true;
  for (const int count : kCaseCounts) {
    const std::string plain = ToolOutput({}, cases->File(count));
    same = SameBytes(std::to_string(count) + " cases, the \";\", decimal-comma and kN file and the plain one",
                     "plain", InSemicolonsAndDecimalCommas(plain), "dialect",
                     ToolOutput({"--decimal-comma"}, cases->DialectFile(count))) &&
           same;
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  // The repetitions run in random order unless told otherwise, so that a
  // change in the machine's load falls on the tool and the C checker alike.
  std::vector<char*> arguments(argv, argv + argc);
  static std::string interleave = "--benchmark_enable_random_interleaving=true";
  if (std::none_of(arguments.begin(), arguments.end(),
                   [](const char* a) { return std::strstr(a, "random_interleaving") != nullptr; })) {
    arguments.insert(arguments.begin() + 1, interleave.data());
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  const GeneratedCases generated;
  cases = &generated;
  outputsIdentical = SameOutputs();
  dialectIdentical = SameDialectResults();
  std::vector<BenchRatio> ratios;
  for (const int count : kCaseCounts) {
    const std::string suffix = "/" + std::to_string(count) + "/real_time";
    ratios.push_back({"BM_BatchTool" + suffix, "BM_PlainCChecker" + suffix,
                      std::to_string(count) + " cases: karnwell-batch time / plain C checker time",
                      count == 1'000'000 ? 1.0 / 3.0 : 0.0});
    ratios.push_back(
        {"BM_BatchTool" + suffix, "BM_CopyCsv" + suffix, std::to_string(count) + " cases: karnwell-batch time / CSV copy time"});
    ratios.push_back({"BM_BatchToolDialect" + suffix, "BM_BatchTool" + suffix,
                      std::to_string(count) + " cases: karnwell-batch on \";\", decimal commas and kN / on the plain file",
                      count == 1'000'000 ? 1.3 : 0.0});
  }
  RatioReporter reporter(ratios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
