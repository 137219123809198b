// Hand-made workbooks for the tests, the fuzz target and the benchmark:
// ZIP archives written in memory with minizip's zip writer, the XML parts
// of a small workbook, and ways to damage an archive's headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karnwell::test {

// Writes a ZIP archive into memory, one entry after the other, each entry's
// content in as many pieces as the caller likes.
class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Starts an entry, deflated at level 6 unless stored.
  void Begin(const std::string& name, bool stored = false);
  void Write(std::string_view piece);
  void End();
  // The archive's bytes, after its central directory.
  std::string Finish();

  struct Memory {
    std::string bytes;
    std::uint64_t position = 0;
  };

 private:
  Memory memory_;
  void* zip_ = nullptr;  // minizip's zipFile
};

struct ZipEntry {
  std::string name;
  std::string content;
  bool stored = false;
};

std::string ZipBytes(const std::vector<ZipEntry>& entries);

// Text with &, <, > and " written as XML's entities.
std::string XmlEscaped(std::string_view text);

inline constexpr std::string_view kSpreadsheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A worksheet whose <sheetData> holds rows (XML of <row> elements).
std::string WorksheetXml(std::string_view rows);
// A shared-strings part of these texts.
std::string SharedStringsXml(const std::vector<std::string>& texts);

struct SheetPart {
  std::string name;
  std::string xml;  // the whole worksheet part
};

// The entries of a workbook of these worksheets, in order, as
// xl/worksheets/sheet1.xml and on, and of the shared strings when given:
// [Content_Types].xml, _rels/.rels, xl/workbook.xml and its relationships.
std::vector<ZipEntry> WorkbookEntries(const std::vector<SheetPart>& sheets,
                                      const std::optional<std::vector<std::string>>& sharedStrings = std::nullopt);

// Gives the entry name new content; adds it when there is none.
void SetEntry(std::vector<ZipEntry>& entries, const std::string& name, std::string content);

// Fields of an entry's local header and of its central directory record.
enum class EntryField { Flags, Method, CompressedSize, UncompressedSize };
// Sets field of the entry name in both of its headers in the archive zip.
void SetEntryField(std::string& zip, std::string_view name, EntryField field, std::uint32_t value);

}  // namespace karnwell::test
