// Reading load cases from an Excel workbook (.xlsx) against reading the
// same cases from CSV with CsvReader, in the same run.
//
//   WorkbookReadBench --benchmark_counters_tabular=true --benchmark_repetitions=5
//
// When the program starts it generates 10 000 and 1 000 000 cases, each as
// CSV text and as a workbook in memory, the workbook written as Excel writes
// one: every text (case names, sizes, materials) in the shared strings,
// numbers in the cells, an empty cell left out. Before measuring, both
// readers read every table once, and their records must be the same.
// "items_per_second" is rows per second; "peak_heap" is the most heap
// memory in use at once beyond what was in use before (the workbook reader
// holds the file's bytes, as the tool reads them whole, and its shared
// strings, one for each case name here: beyond those it stays the same at
// both sizes, as the sheet is read as a stream). At the end the program
// prints, for each size, the workbook's time as a ratio of the CSV's.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "HeapPeak.h"
#include "WorkbookBuilder.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/workbook/CellReference.h"
#include "loadset/workbook/WorkbookReader.h"

namespace {

using namespace karnwell::loadset;
using namespace karnwell::bench;

constexpr int kCaseCounts[] = {10'000, 1'000'000};

const std::vector<std::string> kSizes = {"M4", "M5", "M6", "M8", "M10", "M12", "M16", "M20", "M24", "M30"};
const std::vector<std::string> kMaterials = {"Grade 4.6", "Grade 8.8 (up to M16)", "Grade 10.9 (up to M16)",
                                             "Grade 12.9", "A2-70", "A4-80"};
const std::vector<std::string> kHeader = {"case",  "size",         "material",     "axial",
                                          "shear", "acceleration", "proof_factor", "ultimate_factor"};

struct Tables {
  std::string csv;
  std::string workbook;
};

// One table of count cases, as CSV and as a workbook of the same cells.
Tables Generate(int count) {
  std::mt19937 random(4711);
  std::uniform_real_distribution<double> load(-20000.0, 20000.0);
  std::vector<std::string> strings(kHeader);
  strings.insert(strings.end(), kSizes.begin(), kSizes.end());
  strings.insert(strings.end(), kMaterials.begin(), kMaterials.end());
  const std::size_t sizeIndex = kHeader.size();
  const std::size_t materialIndex = sizeIndex + kSizes.size();

  std::ostringstream csv;
  karnwell::test::ZipWriter zip;
  zip.Begin("xl/worksheets/sheet1.xml");
  zip.Write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" +
            std::string(karnwell::test::kSpreadsheetNamespace) + "\"><sheetData>");
  std::string rows;
  const auto cell = [&](std::size_t row, std::uint32_t column, const std::string& value, bool text) {
    if (value.empty()) return;
    const std::string reference = CellName({static_cast<std::uint32_t>(row), column});
    rows += "<c r=\"" + reference + (text ? "\" t=\"s\"><v>" : "\"><v>") + value + "</v></c>";
  };
  const auto writeRow = [&](std::size_t row, const std::vector<std::string>& fields,
                            const std::vector<std::size_t>& stringIndex) {
    rows += "<row r=\"" + std::to_string(row) + "\">";
    for (std::size_t c = 0; c < fields.size(); ++c) {
      const bool text = stringIndex[c] != SIZE_MAX;
      cell(row, static_cast<std::uint32_t>(c + 1), text ? std::to_string(stringIndex[c]) : fields[c], text);
      csv << (c == 0 ? "" : ",") << fields[c];
    }
    rows += "</row>";
    csv << '\n';
    if (rows.size() > (1 << 16)) {
      zip.Write(rows);
      rows.clear();
    }
  };
  std::vector<std::size_t> headerIndex(kHeader.size());
  for (std::size_t c = 0; c < kHeader.size(); ++c) headerIndex[c] = c;
  writeRow(1, kHeader, headerIndex);
  for (int i = 0; i < count; ++i) {
    const std::size_t size = random() % kSizes.size();
    const std::size_t material = random() % kMaterials.size();
    char axial[32];
    char shear[32];
    std::snprintf(axial, sizeof axial, "%.1f", load(random));
    std::snprintf(shear, sizeof shear, "%.1f", load(random) / 4);
    strings.push_back("bolt " + std::to_string(i));
    const std::vector<std::string> fields = {
        strings.back(), kSizes[size],  kMaterials[material],          axial,
        i % 17 == 5 ? "" : shear,      i % 23 == 7 ? "" : "1.5", i % 29 == 11 ? "" : "1.25", "1.5"};
    writeRow(static_cast<std::size_t>(i) + 2, fields,
             {strings.size() - 1, sizeIndex + size, materialIndex + material, SIZE_MAX, SIZE_MAX, SIZE_MAX, SIZE_MAX,
              SIZE_MAX});
  }
  zip.Write(rows);
  zip.Write("</sheetData></worksheet>");
  zip.End();
  for (karnwell::test::ZipEntry& entry : karnwell::test::WorkbookEntries({{"Cases", ""}}, strings)) {
    if (entry.name == "xl/worksheets/sheet1.xml") continue;
    zip.Begin(entry.name);
    zip.Write(entry.content);
    zip.End();
  }
  return {csv.str(), zip.Finish()};
}

std::map<int, Tables> tables;

// Reads every record, touching each field, and gives how many there were.
template <typename Reader>
std::size_t ReadRecords(Reader& reader, std::vector<std::vector<std::string>>* kept = nullptr) {
  CsvRecord record;
  std::size_t records = 0;
  while (reader.Next(record) != CsvReadStatus::End) {
    ++records;
    benchmark::DoNotOptimize(record.Size() == 0 ? 0 : record[record.Size() - 1].size());
    if (kept != nullptr) kept->push_back(record.ToVector());
  }
  return records;
}

std::unique_ptr<WorkbookReader> OpenWorkbook(const std::string& bytes) {
  std::string error;
  auto reader = WorkbookReader::Open(bytes, "", error);
  if (reader == nullptr) std::cerr << "cannot open the generated workbook: " << error << "\n";
  return reader;
}

void ReportHeap(benchmark::State& state, std::size_t before) {
  if (HeapCounted()) state.counters["peak_heap"] = static_cast<double>(HeapPeak() - before);
}

void BM_ReadCsv(benchmark::State& state) {
  const Tables& table = tables.at(static_cast<int>(state.range(0)));
  const std::size_t before = HeapInUse();
  ResetHeapPeak();
  for (auto _ : state) {
    std::istringstream in(table.csv);
    CsvReader reader(in);
    benchmark::DoNotOptimize(ReadRecords(reader));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  ReportHeap(state, before);
}

void BM_ReadWorkbook(benchmark::State& state) {
  const Tables& table = tables.at(static_cast<int>(state.range(0)));
  const std::size_t before = HeapInUse();
  ResetHeapPeak();
  for (auto _ : state) {
    const auto reader = OpenWorkbook(table.workbook);
    if (reader == nullptr) {
      state.SkipWithError("the workbook cannot be opened");
      break;
    }
    benchmark::DoNotOptimize(ReadRecords(*reader));
    if (!reader->Failure().empty()) state.SkipWithError(reader->Failure().c_str());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["workbook_bytes"] = static_cast<double>(table.workbook.size());
  ReportHeap(state, before);
}

BENCHMARK(BM_ReadCsv)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadWorkbook)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both readers give the same records for every table.
bool SameRecords() {
  bool same = true;
  for (const auto& [count, table] : tables) {
    std::vector<std::vector<std::string>> fromCsv;
    std::vector<std::vector<std::string>> fromWorkbook;
    std::istringstream in(table.csv);
    CsvReader csv(in);
    ReadRecords(csv, &fromCsv);
    if (const auto workbook = OpenWorkbook(table.workbook)) ReadRecords(*workbook, &fromWorkbook);
    const bool equal = fromCsv == fromWorkbook;
    std::cout << count << " cases: the workbook (" << table.workbook.size() << " bytes) and the CSV ("
              << table.csv.size() << " bytes) " << (equal ? "give the same records" : "give DIFFERENT records")
              << "\n";
    same = same && equal;
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const int count : kCaseCounts) tables[count] = Generate(count);
  if (!SameRecords()) return 1;
  std::vector<BenchRatio> ratios;
  for (const int count : kCaseCounts) {
    const std::string suffix = "/" + std::to_string(count) + "/real_time";
    ratios.push_back({"BM_ReadWorkbook" + suffix, "BM_ReadCsv" + suffix,
                      std::to_string(count) + " cases: workbook reading time / CSV reading time"});
  }
  RatioReporter reporter(ratios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
