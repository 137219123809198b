// The limits that keep reading an Excel workbook within bounded memory and
// time, whatever the file holds. A workbook past one of them is refused
// with a sentence that names the limit; the defaults are generous for a
// real load set of a million rows, and tests lower them to reach each one
// cheaply.
#pragma once

#include <cstddef>
#include <cstdint>

namespace karnwell::loadset {

struct WorkbookLimits {
  // Inflated bytes of the worksheet's XML. A million rows of a dozen cells,
  // as spreadsheet programs write them, take about 500 MB; 2 GiB reads in
  // well under a minute.
  std::uint64_t sheetXmlBytes = std::uint64_t{2} << 30;
  // Inflated bytes of the shared-strings XML, which carries the formatting
  // of rich text besides the texts themselves.
  std::uint64_t sharedStringsXmlBytes = std::uint64_t{1} << 30;
  // Inflated bytes of each other part read: the package's and the
  // workbook's relationships and the workbook's list of sheets.
  std::uint64_t otherXmlBytes = std::uint64_t{64} << 20;
  // How many times its compressed size a part may inflate to once it has
  // passed ratioGraceBytes. The XML of real workbooks deflates 5 to 30
  // times; deflate cannot exceed about 1030, and ZIP bombs come near that.
  std::uint64_t compressionRatio = 250;
  std::uint64_t ratioGraceBytes = std::uint64_t{1} << 20;
  // The shared-strings table, the one part held in memory: at most 8 Mi
  // texts (8 for each of a million rows) of together 128 MiB.
  std::size_t sharedStrings = std::size_t{1} << 23;
  std::size_t sharedStringBytes = std::size_t{128} << 20;
  // Bytes of one cell's text: a spreadsheet cell holds at most 32 767
  // characters, at most 4 bytes each in UTF-8.
  std::size_t cellTextBytes = std::size_t{128} << 10;
  // Columns read, A to IV: a case table has a dozen. A value further right
  // makes its row malformed instead of growing every record to 16 384
  // fields, so a record holds at most columns × cellTextBytes.
  std::size_t columns = 256;
  // Entries of a list held whole: the relationships of a part, the sheets
  // of a workbook (which has a few dozen at most).
  std::size_t listEntries = std::size_t{1} << 16;
  // Depth of XML elements: a worksheet nests 7 deep, its extensions a few more.
  std::size_t xmlDepth = 128;
  // Memory the XML parser may take at once for one part: its buffer, the
  // longest tag, the names it has seen.
  std::size_t xmlParserBytes = std::size_t{32} << 20;
  // Bytes inflated and parsed at a time (not a limit: the step of reading).
  std::size_t inflateChunkBytes = std::size_t{64} << 10;
};

}  // namespace karnwell::loadset
