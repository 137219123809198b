// karnwell-batch's case table on arbitrary bytes: the CSV reader, the header,
// and the check of every case against a small fixed pair of tables.
//
// Input: the first byte chooses the reader's buffer size (3 to 63 bytes, so
// that records cross buffer refills); the rest is the case table.
//
// Checked:
// - the reader gives the same records, statuses, line numbers and problems
//   whatever its buffer size;
// - the result table is well-formed CSV: the result header, then one record
//   of 16 fields for each case record, each either OK/FAIL with finite
//   numbers in every column or ERROR with every number column empty.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/BoltRows.h"
#include "loadset/CaseRun.h"
#include "loadset/cases/CaseColumns.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/cases/CsvWriter.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"
#include "text/StrictNumber.h"
#include "text/TextUtils.h"

namespace {

using namespace karnwell;
using namespace karnwell::loadset;

[[noreturn]] void Fail(const char* what, std::size_t where) {
  std::fprintf(stderr, "%s (record %zu)\n", what, where);
  std::abort();
}

struct ReadRecord {
  CsvReadStatus status;
  std::vector<std::string> fields;
  std::size_t line;
  std::string problem;
  bool operator==(const ReadRecord&) const = default;
};

std::vector<ReadRecord> ReadAll(std::string_view bytes, std::size_t bufferSize, char separator) {
  std::istringstream in{std::string(bytes)};
  CsvReader reader(in, bufferSize);
  reader.SetSeparator(separator);
  CsvRecord record;
  std::vector<ReadRecord> records;
  for (CsvReadStatus status; (status = reader.Next(record)) != CsvReadStatus::End;) {
    records.push_back({status, record.ToVector(), reader.RecordLine(), reader.Problem()});
  }
  return records;
}

// Sizes and materials that reach every branch of a check: a plain row, a
// zero and a negative area, an area small enough to overflow the stresses,
// and strengths of zero and below.
void FillTables(BoltSizeTable& sizes, BoltMaterialTable& materials) {
  const boltsize sizeRows[] = {{"M10", 58.0}, {"M0", 0.0}, {"M-5", -5.0}, {"tiny", 1e-300}};
  const boltmaterial materialRows[] = {{"8.8", 640.0, 800.0}, {"zero", 0.0, 0.0}, {"neg", -1.0, 400.0}};
  sizes.SetLength(static_cast<std::int32_t>(std::size(sizeRows)));
  for (std::int32_t i = 0; i < sizes.Length(); ++i) sizes[i] = sizeRows[i];
  materials.SetLength(static_cast<std::int32_t>(std::size(materialRows)));
  for (std::int32_t i = 0; i < materials.Length(); ++i) materials[i] = materialRows[i];
}

void CheckResultTable(const std::string& output, std::uint64_t cases, char separator) {
  const std::vector<ReadRecord> rows = ReadAll(output, CsvReader::kDefaultBufferSize, separator);
  if (rows.empty()) Fail("no result header", 0);
  if (rows.size() != cases + 1) Fail("result rows differ from the case count", rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ReadRecord& row = rows[i];
    if (row.status != CsvReadStatus::Record) Fail("a malformed result record", i);
    if (row.fields.size() != kResultColumnNames.size()) Fail("a result record of the wrong width", i);
    if (i == 0) {
      for (std::size_t c = 0; c < kResultColumnNames.size(); ++c) {
        if (row.fields[c] != kResultColumnNames[c]) Fail("a wrong result header", i);
      }
      continue;
    }
    const std::string& result = row.fields.back();
    const bool error = result.starts_with("ERROR: ");
    if (!error && result != "OK" && result != "FAIL") Fail("an unknown result", i);
    for (std::size_t c = 3; c < 3 + kNumberColumnCount; ++c) {
      const std::string& number = row.fields[c];
      if (error != number.empty()) Fail("number columns do not match the result", i);
      double value = 0.0;
      if (!error && (ParseStrictNumber(number, DecimalSeparator(), value) != StrictResult::Ok || !std::isfinite(value))) {
        Fail("a number column that is no finite number", i);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the reader's buffer size and, with its top bit,
  // the window's lenient reading instead of the strict default, with the
  // next bit decimal commas.
  const std::size_t bufferSize = CsvReader::kMinimumBufferSize + (data[0] & 0x3f) % 61;
  const bool lenient = (data[0] & 0x80) != 0;
  const bool decimalComma = (data[0] & 0x40) != 0;
  const std::string_view table(reinterpret_cast<const char*>(data) + 1, size - 1);

  // The header decides the separator, and so where records end.
  std::istringstream headerIn{std::string(table)};
  CsvReader headerReader(headerIn, bufferSize);
  const char separator = HeaderSeparator(std::string(headerReader.PeekLine()));
  const std::vector<ReadRecord> records = ReadAll(table, bufferSize, separator);
  if (records != ReadAll(table, CsvReader::kDefaultBufferSize, separator)) {
    Fail("records depend on the buffer size", 0);
  }

  SetDecimalSeparator(decimalComma ? ',' : '.');
  BoltSizeTable sizes;
  BoltMaterialTable materials;
  FillTables(sizes, materials);
  StrictReading reading;
  reading.enabled = !lenient;
  CaseChecker checker(sizes, materials, reading);

  std::istringstream in{std::string(table)};
  CsvReader reader(in, bufferSize);
  std::string error;
  const std::optional<CaseLayout> layout = ReadCaseHeader(reader, error);
  if (!layout) {
    if (error.empty()) Fail("a refused header without a reason", 0);
    return 0;
  }
  if (layout->Separator() != separator) Fail("the header read with another separator", 0);
  checker.SetReading({layout->Unit(CaseColumn::Axial), layout->Unit(CaseColumn::Shear), separator != ','});
  std::ostringstream out;
  CsvWriter writer(out, separator);
  WriteResultHeader(writer);
  const CaseCounts counts = CheckCases(reader, *layout, checker, writer, nullptr);
  if (!writer.Flush()) Fail("the result stream failed", 0);
  if (counts.cases != records.size() - 1) Fail("cases differ from the records after the header", counts.cases);
  if (counts.failed + counts.errors > counts.cases) Fail("more failures than cases", counts.cases);
  if (counts.looseFields > 5 * counts.cases || (!lenient && counts.looseFields != 0)) {
    Fail("more loose fields than number fields read leniently", counts.looseFields);
  }
  if ((counts.looseFields != 0) == counts.firstLooseField.empty()) Fail("loose fields counted but not named", 0);
  CheckResultTable(out.str(), counts.cases, separator);
  return 0;
}
