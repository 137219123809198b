// karnwell-batch's workbook reader on arbitrary bytes.
//
// Input: bytes that start with "PK" are a whole workbook file (the seeds are
// small workbooks saved by LibreOffice Calc), mutated as a file: its ZIP
// headers, its deflate data. Any other input holds the parts of a workbook,
// zipped here without compression: the sheet's XML, and after each NUL byte
// the shared strings, the workbook's sheet list and its relationships, in
// that order (a part not given is that of a plain one-sheet workbook). So
// the fuzzer works on the XML itself, which checksums would otherwise guard.
//
// The limits are lowered, so that inputs of a few kilobytes reach each.
//
// Checked:
// - a workbook that cannot be opened comes with a reason;
// - each row is a record or malformed, with a problem exactly when
//   malformed; it has no more fields than the columns read, and a record's
//   last field holds a value; rows come in rising order within the sheet;
// - the rows, their problems and the failure are the same whatever the
//   step in which the sheet is inflated and parsed (but for expat's account
//   of a malformed part, which depends on the pieces it is fed); for a
//   whole file, whose deflate data may be damaged, only while reading does
//   not break off (a read that fails loses the bytes it inflated, more of
//   them in larger steps), and otherwise the rows of one step begin those
//   of the other.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "WorkbookBuilder.h"
#include "loadset/workbook/CellReference.h"
#include "loadset/workbook/WorkbookReader.h"

namespace {

using namespace karnwell::loadset;
namespace test = karnwell::test;

[[noreturn]] void Fail(const char* what, std::size_t where) {
  std::fprintf(stderr, "%s (row %zu)\n", what, where);
  std::abort();
}

struct ReadRow {
  CsvReadStatus status;
  std::vector<std::string> fields;
  std::size_t row;
  std::string problem;
  bool operator==(const ReadRow&) const = default;
};

struct ReadResult {
  bool opened = false;
  std::string error;
  std::vector<ReadRow> rows;
  std::string failure;
  bool operator==(const ReadResult&) const = default;
};

WorkbookLimits FuzzLimits(std::size_t step) {
  WorkbookLimits limits;
  limits.sheetXmlBytes = 1 << 20;
  limits.sharedStringsXmlBytes = 1 << 18;
  limits.otherXmlBytes = 1 << 16;
  limits.ratioGraceBytes = 1 << 14;
  limits.sharedStrings = 64;
  limits.sharedStringBytes = 4096;
  limits.cellTextBytes = 512;
  limits.columns = 16;
  limits.listEntries = 16;
  limits.xmlDepth = 24;
  limits.xmlParserBytes = 1 << 20;
  limits.inflateChunkBytes = step;
  return limits;
}

// A refusal without expat's account of the fault: for the same malformed
// part, expat may name another fault and place it elsewhere when it is fed
// in other pieces ("junk after document element" at one column, "invalid
// token" a few columns on), so only the part must agree.
std::string_view WithoutXmlDetail(std::string_view error) {
  constexpr std::string_view kMalformed = " is not well-formed";
  const std::size_t at = error.find(kMalformed);
  return at == std::string_view::npos ? error : error.substr(0, at + kMalformed.size());
}

ReadResult ReadAll(const std::string& bytes, const WorkbookLimits& limits) {
  ReadResult result;
  const auto reader = WorkbookReader::Open(bytes, "", result.error, limits);
  result.opened = reader != nullptr;
  if (!result.opened) {
    if (result.error.empty()) Fail("a workbook refused without a reason", 0);
    result.error = WithoutXmlDetail(result.error);
    return result;
  }
  CsvRecord record;
  for (CsvReadStatus status; (status = reader->Next(record)) != CsvReadStatus::End;) {
    ReadRow row{status, record.ToVector(), reader->RecordLine(), reader->Problem()};
    if (status != CsvReadStatus::Record && status != CsvReadStatus::Malformed) Fail("an unknown status", row.row);
    if ((status == CsvReadStatus::Malformed) == row.problem.empty()) Fail("a problem without malformed row", row.row);
    if (row.fields.size() > limits.columns) Fail("more fields than columns read", row.row);
    if (status == CsvReadStatus::Record && (row.fields.empty() || row.fields.back().empty())) {
      Fail("a record that does not end at a value", row.row);
    }
    if (row.row < 1 || row.row > kLastRow || (!result.rows.empty() && row.row <= result.rows.back().row)) {
      Fail("rows out of order or out of the sheet", row.row);
    }
    result.rows.push_back(std::move(row));
  }
  result.failure = WithoutXmlDetail(reader->Failure());
  return result;
}

// The workbook of the parts in text, split at NUL bytes.
std::string ZippedParts(std::string_view text) {
  std::vector<test::ZipEntry> entries = test::WorkbookEntries({{"Sheet1", ""}}, std::vector<std::string>{"a", "b"});
  static const char* const kParts[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml",
                                       "xl/_rels/workbook.xml.rels"};
  for (const char* part : kParts) {
    const std::size_t end = std::min(text.find('\0'), text.size());
    if (part == kParts[0] || !text.empty()) test::SetEntry(entries, part, std::string(text.substr(0, end)));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  test::ZipWriter writer;
  for (const test::ZipEntry& entry : entries) {
    writer.Begin(entry.name, true);
    writer.Write(entry.content);
    writer.End();
  }
  return writer.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string bytes = input.starts_with("PK") ? std::string(input) : ZippedParts(input);
  const std::size_t step = 1 + size % 61;
  const ReadResult stepped = ReadAll(bytes, FuzzLimits(step));
  const ReadResult whole = ReadAll(bytes, FuzzLimits(WorkbookLimits{}.inflateChunkBytes));
  if (stepped.opened != whole.opened) Fail("opening depends on the inflate step", 0);
  // In an archive as given, a part's deflate stream can be damaged after a
  // fault in the XML it holds: which of the two stops the reading first
  // depends on how much is inflated at a time. The parts zipped here are
  // stored, so their refusals must not depend on it.
  const bool damageable = input.starts_with("PK");
  if (!damageable && stepped.error != whole.error) Fail("the refusal depends on the inflate step", 0);
  // Damage met part-way may cut one reading shorter: then only the rows
  // before it must agree (below).
  const bool damagedPartWay = damageable && !(stepped.failure.empty() && whole.failure.empty());
  if (stepped.opened && !damagedPartWay && !(stepped == whole)) Fail("the rows depend on the inflate step", step);
  const std::size_t common = std::min(stepped.rows.size(), whole.rows.size());
  if (!std::equal(stepped.rows.begin(), stepped.rows.begin() + static_cast<std::ptrdiff_t>(common),
                  whole.rows.begin())) {
    Fail("the rows of one step do not begin those of the other", step);
  }
  return 0;
}
