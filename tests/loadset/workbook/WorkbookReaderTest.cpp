// Reading worksheets of hand-made workbooks: what each kind of cell gives,
// gaps, rows and cells without references, the namespaces and the XML
// forms a sheet may come in, the choice of sheet, and the same rows
// whatever the step in which the sheet is inflated and parsed.
#include "loadset/workbook/WorkbookReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorkbookBuilder.h"
#include "loadset/workbook/CellReference.h"
#include "loadset/workbook/PackageParts.h"

namespace karnwell::loadset {
namespace {

using test::SetEntry;
using test::SheetPart;
using test::WorkbookEntries;
using test::WorksheetXml;
using test::ZipBytes;

struct ReadRow {
  CsvReadStatus status;
  std::vector<std::string> fields;
  std::size_t row;
  std::string problem;
  bool operator==(const ReadRow&) const = default;
};

void PrintTo(const ReadRow& row, std::ostream* out) {
  *out << "row " << row.row << (row.status == CsvReadStatus::Malformed ? " malformed (" + row.problem + ")" : "")
       << ": " << testing::PrintToString(row.fields);
}

struct ReadResult {
  std::vector<ReadRow> rows;
  std::string failure;
};

ReadResult ReadAll(const std::string& bytes, const std::string& sheet = "", const WorkbookLimits& limits = {}) {
  std::string error;
  const std::unique_ptr<WorkbookReader> reader = WorkbookReader::Open(bytes, sheet, error, limits);
  EXPECT_NE(reader, nullptr) << error;
  ReadResult result;
  if (reader == nullptr) return result;
  CsvRecord record;
  for (CsvReadStatus status; (status = reader->Next(record)) != CsvReadStatus::End;) {
    result.rows.push_back({status, record.ToVector(), reader->RecordLine(), reader->Problem()});
  }
  EXPECT_EQ(reader->Next(record), CsvReadStatus::End) << "End stays End";
  result.failure = reader->Failure();
  return result;
}

// A workbook of one sheet, "Sheet1", of these rows.
std::string OneSheet(const std::string& rows, const std::vector<std::string>& strings = {}) {
  return ZipBytes(WorkbookEntries({{"Sheet1", WorksheetXml(rows)}}, strings));
}

ReadRow Row(std::size_t number, std::vector<std::string> fields) {
  return {CsvReadStatus::Record, std::move(fields), number, ""};
}
ReadRow Malformed(std::size_t number, std::vector<std::string> fields, std::string problem) {
  return {CsvReadStatus::Malformed, std::move(fields), number, std::move(problem)};
}

std::string Utf16LittleEndian(const std::string& ascii) {
  std::string wide = "\xFF\xFE";
  for (const char c : ascii) {
    wide += c;
    wide += '\0';
  }
  return wide;
}

struct SheetCase {
  const char* name;
  std::string sheet;  // the whole worksheet part
  std::vector<std::string> strings;
  std::vector<ReadRow> rows;
};

const std::string kWorksheetStart = "<worksheet xmlns=\"" + std::string(test::kSpreadsheetNamespace) + "\">";

const SheetCase kSheets[] = {
    {"numbers give the text the workbook stores",
     WorksheetXml("<row r=\"1\"><c r=\"A1\"><v>12.5</v></c><c r=\"B1\" t=\"n\"><v>1.2E-3</v></c>"
                  "<c r=\"C1\"><v>0.30000000000000004</v></c><c r=\"D1\"><v>1E-005</v></c></row>"),
     {},
     {Row(1, {"12.5", "1.2E-3", "0.30000000000000004", "1E-005"})}},
    {"shared strings by their index",
     WorksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>"),
     {"M12", "flange, \"left\""},
     {Row(1, {"flange, \"left\"", "M12"})}},
    {"inline strings join their rich-text runs and leave out phonetic runs",
     WorksheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>Grade </t></r><r><rPr><b/></rPr><t>8.8</t></r>"
                  "<rPh sb=\"0\" eb=\"1\"><t>phonetic</t></rPh></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>M8</t>"
                  "</is></c></row>"),
     {},
     {Row(1, {"Grade 8.8", "M8"})}},
    {"formulas give their stored result",
     WorksheetXml("<row r=\"1\"><c r=\"A1\"><f>B1*2</f><v>25</v></c><c r=\"B1\" t=\"str\"><f>C1&amp;\"!\"</f>"
                  "<v>bolt!</v></c><c r=\"C1\" t=\"b\"><f>TRUE()</f><v>1</v></c><c r=\"D1\"><f>E1</f></c></row>"),
     {},
     {Row(1, {"25", "bolt!", "TRUE"})}},
    {"truth values as words, dates as stored",
     WorksheetXml("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c>"
                  "<c r=\"C1\" t=\"d\"><v>2024-05-01T00:00:00</v></c></row>"),
     {},
     {Row(1, {"TRUE", "FALSE", "2024-05-01T00:00:00"})}},
    {"gaps between cells are empty fields, rows keep their numbers",
     WorksheetXml("<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"D2\"><v>4</v></c></row>"
                  "<row r=\"7\"><c r=\"C7\"><v>3</v></c></row>"),
     {},
     {Row(2, {"1", "", "", "4"}), Row(7, {"", "", "3"})}},
    {"rows and cells with no value are left out",
     WorksheetXml("<row r=\"1\"><c r=\"A1\" s=\"2\"/><c r=\"B1\" t=\"s\"/><c r=\"C1\" t=\"inlineStr\"><is><t></t></is>"
                  "</c></row><row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" s=\"1\"/><c r=\"XFD2\" s=\"1\"/></row>"
                  "<row r=\"3\"/>"),
     {},
     {Row(2, {"1"})}},
    {"rows and cells without a reference follow on from the one before",
     WorksheetXml("<row r=\"4\"><c r=\"B4\"><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>"),
     {},
     {Row(4, {"", "1", "2"}), Row(5, {"3"})}},
    {"text keeps its spaces, line breaks and escaped characters",
     WorksheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">  a &amp; b &lt;c&gt;\n"
                  "d  </t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>Pr\xC3\xBC" "fung</t></is></c></row>"),
     {},
     {Row(1, {"  a & b <c>\nd  ", "Pr\xC3\xBC" "fung"})}},
    {"an error cell makes its row malformed, naming the first",
     WorksheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c>"
                  "<c r=\"C2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"D2\" t=\"e\"><v>#N/A</v></c></row>"
                  "<row r=\"3\"><c r=\"A3\"><v>3</v></c></row>"),
     {"flange"},
     {Row(1, {"1"}), Malformed(2, {"flange", "", "#DIV/0!", "#N/A"}, "cell C2 holds the error #DIV/0!"),
      Row(3, {"3"})}},
    {"a value beyond column IV makes its row malformed; the columns up to IV are read",
     WorksheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"IV1\"><v>256</v></c></row>"
                  "<row r=\"2\"><c r=\"A2\"><v>2</v></c><c r=\"IW2\"><v>257</v></c><c r=\"XFD2\"><v>x</v></c></row>"
                  "<row r=\"3\"><c r=\"IW3\"><v>257</v></c></row>"),
     {},
     {Row(1, [] {
        std::vector<std::string> fields(256);
        fields.front() = "1";
        fields.back() = "256";
        return fields;
      }()),
      Malformed(2, {"2"}, "cell IW2 lies beyond column IV: only the first 256 columns are read"),
      Malformed(3, {}, "cell IW3 lies beyond column IV: only the first 256 columns are read")}},
    {"elements of other namespaces and text between cells are passed over",
     kWorksheetStart + "<sheetData>\n  <row r=\"1\">\n    <c r=\"A1\">\n      <v>1</v>\n    </c>"
                       "<x14:group xmlns:x14=\"urn:other\"><c r=\"B1\"><v>2</v></c></x14:group>\n  </row>\n"
                       "<x14:row xmlns:x14=\"urn:other\" r=\"2\"><c r=\"A2\"><v>9</v></c></x14:row></sheetData>"
                       "<extLst><ext uri=\"x\"><row r=\"3\"><c r=\"A3\"><v>9</v></c></row></ext></extLst></worksheet>",
     {},
     {Row(1, {"1"})}},
    {"a prefix for the spreadsheet namespace",
     "<x:worksheet xmlns:x=\"" + std::string(test::kSpreadsheetNamespace) +
         "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>M10</x:t></x:is></x:c></x:row>"
         "</x:sheetData></x:worksheet>",
     {},
     {Row(1, {"M10"})}},
    {"the strict form of the standard's namespace",
     "<worksheet xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><sheetData><row r=\"1\"><c r=\"A1\"><v>5</v>"
     "</c></row></sheetData></worksheet>",
     {},
     {Row(1, {"5"})}},
    {"XML in UTF-16",
     Utf16LittleEndian("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + kWorksheetStart +
                       "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
                       "</sheetData></worksheet>"),
     {},
     {Row(1, {"x"})}},
};

// The smallest step makes the parse stop in the middle of every token.
constexpr std::size_t kChunkSizes[] = {1, 7, 4096, WorkbookLimits{}.inflateChunkBytes};

TEST(WorkbookReaderTest, CellsGiveTheirTextsAtEveryStep) {
  for (const SheetCase& sheet : kSheets) {
    const std::string bytes = ZipBytes(WorkbookEntries({{"Sheet1", sheet.sheet}}, sheet.strings));
    for (const std::size_t chunk : kChunkSizes) {
      SCOPED_TRACE(std::string(sheet.name) + ", step " + std::to_string(chunk));
      WorkbookLimits limits;
      limits.inflateChunkBytes = chunk;
      const ReadResult result = ReadAll(bytes, "", limits);
      EXPECT_EQ(result.rows, sheet.rows);
      EXPECT_EQ(result.failure, "");
    }
  }
}

// expat counts each &amp; and the like as text that an entity made, and
// refuses a document once that text outgrows the rest beyond a threshold:
// ten megabytes of rows full of them still read.
TEST(WorkbookReaderTest, EscapedCharactersDoNotTripTheParsersGuardAgainstEntities) {
  std::string rows;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "&amp;&lt;&quot;";
  for (int row = 1; rows.size() < (std::size_t{10} << 20); ++row) {
    rows += "<row r=\"" + std::to_string(row) + "\"><c t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>";
  }
  const ReadResult result = ReadAll(OneSheet(rows));
  EXPECT_EQ(result.failure, "");
  ASSERT_FALSE(result.rows.empty());
  EXPECT_EQ(result.rows.back().fields, std::vector<std::string>{[] {
              std::string unescaped;
              for (int i = 0; i < 40; ++i) unescaped += "&<\"";
              return unescaped;
            }()});
}

TEST(WorkbookReaderTest, RecordsAreTheCallersOwn) {
  std::string error;
  const auto reader = WorkbookReader::Open(
      OneSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"A2\"><v>2</v></c></row>",
               {"first"}),
      "", error);
  ASSERT_NE(reader, nullptr) << error;
  CsvRecord first;
  CsvRecord second;
  ASSERT_EQ(reader->Next(first), CsvReadStatus::Record);
  ASSERT_EQ(reader->Next(second), CsvReadStatus::Record);
  EXPECT_EQ(first.ToVector(), std::vector<std::string>{"first"});
  EXPECT_EQ(second.ToVector(), std::vector<std::string>{"2"});
  EXPECT_EQ(reader->Next(first), CsvReadStatus::End);
  EXPECT_EQ(first.Size(), 0u);
}

// Sheets named as the workbook lists them, in an order unlike that of their
// parts' names.
std::vector<test::ZipEntry> ThreeSheets() {
  std::vector<test::ZipEntry> entries =
      WorkbookEntries({{"Notes", WorksheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")},
                       {"Loads", WorksheetXml("<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>")},
                       {"Chart", ""}});
  SetEntry(entries, "xl/workbook.xml",
           "<workbook xmlns=\"" + std::string(test::kSpreadsheetNamespace) +
               "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
               "<sheet name=\"Chart\" sheetId=\"3\" r:id=\"rIdSheet3\"/><sheet name=\"Loads\" sheetId=\"2\" "
               "r:id=\"rIdSheet2\"/><sheet name=\"Notes\" sheetId=\"1\" r:id=\"rIdSheet1\"/></sheets></workbook>");
  // The third is a chart sheet, and the worksheets' targets are written
  // from the root and through "..".
  SetEntry(entries, "xl/_rels/workbook.xml.rels",
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rIdSheet1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
           "relationships/worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/>"
           "<Relationship Id=\"rIdSheet2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
           "relationships/worksheet\" Target=\"../xl/./worksheets/sheet2.xml\"/>"
           "<Relationship Id=\"rIdSheet3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
           "relationships/chartsheet\" Target=\"worksheets/sheet3.xml\"/></Relationships>");
  return entries;
}

TEST(WorkbookReaderTest, ReadsTheFirstWorksheetInTheWorkbooksOrderOrTheOneNamed) {
  const std::string bytes = ZipBytes(ThreeSheets());
  EXPECT_EQ(ReadAll(bytes).rows, std::vector<ReadRow>{Row(1, {"2"})});
  EXPECT_EQ(ReadAll(bytes, "Notes").rows, std::vector<ReadRow>{Row(1, {"1"})});
  std::string error;
  const auto reader = WorkbookReader::Open(bytes, "", error);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->SheetName(), "Loads");
}

TEST(WorkbookReaderTest, AnUnknownSheetOrAChartIsRefusedListingTheWorksheets) {
  const std::string bytes = ZipBytes(ThreeSheets());
  const struct {
    std::string sheet;
    std::string error;
  } kRefused[] = {
      {"loads", "The workbook has no sheet \"loads\"; its worksheets are \"Loads\", \"Notes\""},
      {"Chart", "Sheet \"Chart\" is no worksheet (it holds a chart or the like); its worksheets are \"Loads\", "
                "\"Notes\""},
  };
  for (const auto& refused : kRefused) {
    std::string error;
    EXPECT_EQ(WorkbookReader::Open(bytes, refused.sheet, error), nullptr);
    EXPECT_EQ(error, refused.error);
  }
}

TEST(WorkbookReaderTest, TheWorkbookIsFoundWithoutThePackagesRelationships) {
  std::vector<test::ZipEntry> entries = WorkbookEntries({{"Sheet1", WorksheetXml("<row><c><v>1</v></c></row>")}});
  std::erase_if(entries, [](const test::ZipEntry& e) { return e.name == "_rels/.rels"; });
  EXPECT_EQ(ReadAll(ZipBytes(entries)).rows, std::vector<ReadRow>{Row(1, {"1"})});
}

TEST(WorkbookReaderTest, TargetsResolveFromTheirPartsFolderOrTheRoot) {
  const struct {
    std::string source;
    std::string target;
    std::string part;
  } kTargets[] = {
      {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/workbook.xml", "/xl/worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/workbook.xml", "../xl/./worksheets//sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/workbook.xml", "worksheets/../sharedStrings.xml", "xl/sharedStrings.xml"},
      {"", "xl/workbook.xml", "xl/workbook.xml"},
      {"xl/workbook.xml", "../../sheet.xml", ""},
  };
  for (const auto& target : kTargets) {
    EXPECT_EQ(ResolveTarget(target.source, target.target), target.part) << target.source << " -> " << target.target;
  }
  EXPECT_EQ(RelationshipsPartOf("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
  EXPECT_EQ(RelationshipsPartOf(""), "_rels/.rels");
}

TEST(CellReferenceTest, ReadsReferencesWithinTheSheetsRangeOnly) {
  const struct {
    const char* text;
    std::optional<CellPosition> position;
  } kReferences[] = {
      {"A1", CellPosition{1, 1}},       {"Z9", CellPosition{9, 26}},     {"AA10", CellPosition{10, 27}},
      {"IV3", CellPosition{3, 256}},    {"XFD1048576", CellPosition{1048576, 16384}},
      {"", std::nullopt},               {"A", std::nullopt},             {"7", std::nullopt},
      {"A0", std::nullopt},             {"A01", std::nullopt},           {"XFE1", std::nullopt},
      {"A1048577", std::nullopt},       {"AAAA1", std::nullopt},         {"a1", std::nullopt},
      {"A1 ", std::nullopt},            {"$A$1", std::nullopt},          {"A-1", std::nullopt},
      {"A99999999999", std::nullopt},
  };
  for (const auto& reference : kReferences) {
    EXPECT_EQ(ParseCellReference(reference.text), reference.position) << reference.text;
  }
  const std::pair<std::uint32_t, const char*> kNames[] = {{1, "A"},    {26, "Z"},    {27, "AA"},
                                                         {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto& [column, name] : kNames) EXPECT_EQ(ColumnName(column), name);
}

}  // namespace
}  // namespace karnwell::loadset
