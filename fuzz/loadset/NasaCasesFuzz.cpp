// The NASA-STD-5020B check (--method nasa-std-5020b) on arbitrary case
// tables, through the run as karnwell-batch makes it, on a small fixed set
// of data rows.
//
// Input: the first byte's top bit asks for the lenient reading, its next
// bit for decimal commas; the rest is the case table.
//
// Checked, for a table whose header the run takes:
// - the results are well-formed CSV: the method's header, then one record
//   of 19 fields for each case;
// - an ERROR row has every figure empty; an OK or FAIL row has its area,
//   tension allowable, von Mises margin and lowest margin, the lowest
//   margin is the text of the column that governs, that column is one of
//   the margins written, and OK never has a negative lowest margin;
// - the summary counts as many cases as there are rows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "loadset/LoadSetRun.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/methods/nasa5020b/Nasa5020bColumns.h"
#include "text/TextUtils.h"

namespace {

using namespace karnwell;
using namespace karnwell::loadset;

[[noreturn]] void Fail(const char* what, std::size_t where) {
  std::fprintf(stderr, "%s (row %zu)\n", what, where);
  std::abort();
}

// Rows that reach every branch: plain ones, a zero and a tiny area, zero
// and negative strengths, a geometry row read only through the filter.
const LoadSetTables& Tables() {
  static const LoadSetTables tables = [] {
    std::string error;
    std::optional<LoadSetTables> read = ReadLoadSetTables(
        {"sizes.csv", std::string("M12,84.3\nM0,0\ntiny,1e-300\nM8,36.6\nloose,5O\n"), {}},
        {"materials.csv", std::string("8.8,640,800\nzero,0,0\nneg,-1,400\n"), {}}, error);
    if (!read || !ReadGeometryTable({"geometry.csv", std::string("M12,12\ntiny,1e-300\nloose,1O\n"), {}}, *read,
                                    error)) {
      Fail("the fuzz target's tables", 0);
    }
    return *read;
  }();
  return tables;
}

std::vector<std::vector<std::string>> Records(const std::string& text, char separator) {
  std::istringstream in(text);
  CsvReader reader(in);
  reader.SetSeparator(separator);
  CsvRecord record;
  std::vector<std::vector<std::string>> records;
  for (CsvReadStatus status; (status = reader.Next(record)) != CsvReadStatus::End;) {
    if (status != CsvReadStatus::Record) Fail("a malformed result record", records.size());
    records.push_back(record.ToVector());
  }
  return records;
}

void CheckRow(const std::vector<std::string>& row, std::size_t where) {
  constexpr std::size_t kFirst = 3;  // after case, size and material
  const std::string& result = row.back();
  const bool error = result.starts_with("ERROR: ");
  if (!error && result != "OK" && result != "FAIL") Fail("an unknown result", where);
  const auto field = [&](std::string_view column) -> const std::string& {
    for (std::size_t i = 0; i < kNasaResultColumns.size(); ++i) {
      if (kNasaResultColumns[i] == column) return row[kFirst + i];
    }
    Fail("no such column", where);
  };
  if (error) {
    for (std::size_t i = kFirst; i + 1 < row.size(); ++i) {
      if (!row[i].empty()) Fail("an ERROR row with a figure", where);
    }
    return;
  }
  for (const char* column : {"area", "tension_allowable", "ms_von_mises_yield", "ms_min", "governing"}) {
    if (field(column).empty()) Fail("an OK or FAIL row without a figure it always has", where);
  }
  const std::string& governing = field("governing");
  if (!governing.starts_with("ms_") || governing == "ms_min") Fail("governing names no margin", where);
  if (field(governing) != field("ms_min")) Fail("ms_min is not the governing margin", where);
  if (result == "OK" && field("ms_min").starts_with("-")) Fail("OK with a negative margin", where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  LoadSetOptions options;
  options.method = MethodKind::Nasa5020b;
  options.strict = (data[0] & 0x80) == 0;
  options.decimalComma = (data[0] & 0x40) != 0;
  std::istringstream cases(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::ostringstream results;
  std::ostringstream messages;
  const LoadSetResult run = RunLoadSet(Tables(), {cases, "cases.csv", std::nullopt}, options, {results, messages});
  if (results.str().empty()) {
    if (run.exitStatus != kExitErrorOrCannotRun || messages.str().empty()) Fail("a refused table without a reason", 0);
    return 0;
  }
  // The results come in the header's separator: the one after "case".
  const std::string& text = results.str();
  const char separator = text.size() > 4 ? text[4] : ',';
  SetDecimalSeparator(options.decimalComma ? ',' : '.');
  const std::vector<std::vector<std::string>> rows = Records(text, separator);
  SetDecimalSeparator('.');
  if (rows.empty() || rows[0].size() != 3 + kNasaResultColumns.size()) Fail("a wrong result header", 0);
  for (std::size_t i = 0; i < kNasaResultColumns.size(); ++i) {
    if (rows[0][3 + i] != kNasaResultColumns[i]) Fail("a wrong result header", 0);
  }
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].size() != rows[0].size()) Fail("a result record of the wrong width", i);
    CheckRow(rows[i], i);
  }
  if (run.counts.cases != rows.size() - 1) Fail("the counts differ from the rows", rows.size());
  return 0;
}
