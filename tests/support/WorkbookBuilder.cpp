#include "WorkbookBuilder.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace karnwell::test {
namespace {

ZipWriter::Memory& MemoryOf(voidpf stream) { return *static_cast<ZipWriter::Memory*>(stream); }

voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  ZipWriter::Memory& memory = MemoryOf(stream);
  const std::uint64_t count = std::min<std::uint64_t>(size, memory.bytes.size() - memory.position);
  std::memcpy(buffer, memory.bytes.data() + memory.position, static_cast<std::size_t>(count));
  memory.position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf stream, const void* buffer, uLong size) {
  ZipWriter::Memory& memory = MemoryOf(stream);
  const std::uint64_t end = memory.position + size;
  // Where size_t has 32 bits (WebAssembly) an archive beyond it cannot be
  // held, and the write fails.
  if (end > memory.bytes.max_size()) return 0;
  if (end > memory.bytes.size()) memory.bytes.resize(static_cast<std::size_t>(end));
  std::memcpy(memory.bytes.data() + memory.position, buffer, size);
  memory.position += size;
  return size;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) { return MemoryOf(stream).position; }

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  ZipWriter::Memory& memory = MemoryOf(stream);
  const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                             : origin == ZLIB_FILEFUNC_SEEK_CUR ? memory.position
                                                                : memory.bytes.size();
  memory.position = base + offset;
  return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK MemoryError(voidpf, voidpf) { return 0; }

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("minizip failed to ") + what);
}

std::uint32_t Little(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutLittle(std::string& bytes, std::size_t at, int width, std::uint32_t value) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

ZipWriter::ZipWriter() {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenMemory;
  functions.zread_file = ReadMemory;
  functions.zwrite_file = WriteMemory;
  functions.ztell64_file = TellMemory;
  functions.zseek64_file = SeekMemory;
  functions.zclose_file = CloseMemory;
  functions.zerror_file = MemoryError;
  functions.opaque = &memory_;
  zip_ = zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &functions);
  Check(zip_ != nullptr, "start an archive");
}

ZipWriter::~ZipWriter() {
  if (zip_ != nullptr) zipClose(zip_, nullptr);
}

void ZipWriter::Begin(const std::string& name, bool stored) {
  zip_fileinfo info{};
  Check(zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
                              stored ? 0 : 6, 0) == ZIP_OK,
        "start an entry");
}

void ZipWriter::Write(std::string_view piece) {
  constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
  for (std::size_t at = 0; at < piece.size(); at += kMostAtOnce) {
    const std::size_t size = std::min(kMostAtOnce, piece.size() - at);
    Check(zipWriteInFileInZip(zip_, piece.data() + at, static_cast<unsigned>(size)) == ZIP_OK, "write");
  }
}

void ZipWriter::End() { Check(zipCloseFileInZip(zip_) == ZIP_OK, "end an entry"); }

std::string ZipWriter::Finish() {
  Check(zipClose(zip_, nullptr) == ZIP_OK, "finish the archive");
  zip_ = nullptr;
  return std::move(memory_.bytes);
}

std::string ZipBytes(const std::vector<ZipEntry>& entries) {
  ZipWriter writer;
  for (const ZipEntry& entry : entries) {
    writer.Begin(entry.name, entry.stored);
    writer.Write(entry.content);
    writer.End();
  }
  return writer.Finish();
}

std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string WorksheetXml(std::string_view rows) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" +
         std::string(kSpreadsheetNamespace) + "\"><sheetData>" + std::string(rows) + "</sheetData></worksheet>";
}

std::string SharedStringsXml(const std::vector<std::string>& texts) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"" +
                    std::string(kSpreadsheetNamespace) + "\" count=\"" + std::to_string(texts.size()) + "\">";
  for (const std::string& text : texts) xml += "<si><t xml:space=\"preserve\">" + XmlEscaped(text) + "</t></si>";
  return xml + "</sst>";
}

std::vector<ZipEntry> WorkbookEntries(const std::vector<SheetPart>& sheets,
                                      const std::optional<std::vector<std::string>>& sharedStrings) {
  const std::string relationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Types "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
      "ContentType=\"application/xml\"/></Types>";
  std::string packageRelationships =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" +
      relationshipType + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  std::string workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workbook xmlns=\"" +
                         std::string(kSpreadsheetNamespace) +
                         "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
  std::string relationships =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::vector<ZipEntry> entries = {{"[Content_Types].xml", types}, {"_rels/.rels", packageRelationships}};
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    workbook += "<sheet name=\"" + XmlEscaped(sheets[i].name) + "\" sheetId=\"" + number + "\" r:id=\"rIdSheet" +
                number + "\"/>";
    relationships += "<Relationship Id=\"rIdSheet" + number + "\" Type=\"" + relationshipType +
                     "worksheet\" Target=\"worksheets/sheet" + number + ".xml\"/>";
    entries.push_back({"xl/worksheets/sheet" + number + ".xml", sheets[i].xml});
  }
  if (sharedStrings) {
    relationships +=
        "<Relationship Id=\"rIdStrings\" Type=\"" + relationshipType + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    entries.push_back({"xl/sharedStrings.xml", SharedStringsXml(*sharedStrings)});
  }
  entries.push_back({"xl/workbook.xml", workbook + "</sheets></workbook>"});
  entries.push_back({"xl/_rels/workbook.xml.rels", relationships + "</Relationships>"});
  return entries;
}

void SetEntry(std::vector<ZipEntry>& entries, const std::string& name, std::string content) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const ZipEntry& e) { return e.name == name; });
  if (found != entries.end()) {
    found->content = std::move(content);
  } else {
    entries.push_back({name, std::move(content)});
  }
}

void SetEntryField(std::string& zip, std::string_view name, EntryField field, std::uint32_t value) {
  // Offsets in the local header ("PK\3\4") and the central directory
  // record ("PK\1\2"): flags, method, compressed and uncompressed size,
  // then the name's length and the name.
  struct Layout {
    std::string_view signature;
    std::size_t fields[4];
    std::size_t nameLength;
    std::size_t name;
  };
  static constexpr Layout kHeaders[] = {{{"PK\3\4", 4}, {6, 8, 18, 22}, 26, 30}, {{"PK\1\2", 4}, {8, 10, 20, 24}, 28, 46}};
  static constexpr int kWidths[] = {2, 2, 4, 4};
  const auto index = static_cast<std::size_t>(field);
  int changed = 0;
  for (const Layout& header : kHeaders) {
    for (std::size_t at = zip.find(header.signature); at != std::string::npos;
         at = zip.find(header.signature, at + 1)) {
      if (at + header.name > zip.size()) break;
      const std::uint32_t length = Little(zip, at + header.nameLength, 2);
      if (zip.compare(at + header.name, length, name) != 0 || length != name.size()) continue;
      PutLittle(zip, at + header.fields[index], kWidths[index], value);
      ++changed;
    }
  }
  if (changed != 2) throw std::runtime_error("the entry " + std::string(name) + " has no two headers to change");
}

}  // namespace karnwell::test
