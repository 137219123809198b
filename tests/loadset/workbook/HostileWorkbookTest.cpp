// Workbooks that are no workbooks, damaged ones and hostile ones: each is
// refused with a sentence that says why, before the first row or where
// reading breaks off, and never read on past a limit.
#include "loadset/workbook/WorkbookReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WorkbookBuilder.h"

namespace karnwell::loadset {
namespace {

using test::EntryField;
using test::SetEntry;
using test::SetEntryField;
using test::WorkbookEntries;
using test::WorksheetXml;
using test::ZipBytes;
using test::ZipEntry;

// One valid row. The broken sheets that begin with it expect row 1 to be read, which shows that
// rows before the break are still handed out.
const std::string kFirstRow = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
// For the sheet that needs a DOCTYPE: a declaration has to come before the root element, so
// WorksheetXml, which makes the whole worksheet, can't be used there.
const std::string kWorksheetStart = "<worksheet xmlns=\"" + std::string(test::kSpreadsheetNamespace) + "\">";

// The whole workbook with one sheet, "Loads", whose XML is sheet. By default it has a single
// shared text, "a", with index 0. That is why a cell that refers to text 1 is refused with "the
// workbook has 1".
std::vector<ZipEntry> SheetEntries(const std::string& sheet, const std::vector<std::string>& strings = {"a"}) {
  return WorkbookEntries({{"Loads", sheet}}, strings);
}

// Well-formed XML of depth elements, each inside the one before. Opening and closing tags balance,
// so only the depth can be the reason for a refusal.
std::string Nested(std::size_t depth) {
  std::string xml;
  for (std::size_t i = 0; i < depth; ++i) xml += "<a>";
  for (std::size_t i = 0; i < depth; ++i) xml += "</a>";
  return xml;
}

// Entities defined by other entities: lol2 is 5 times lol and lol3 is 5 times lol2, so &lol3;
// would expand to 25 times "lol", 75 characters. That is far below the size limits, so the refusal
// expected rests on the DOCTYPE itself and not on how much the text grows.
const std::string kBillionLaughs =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;\">"
    "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;\">]>";

// The default limits with those changed that lower sets. A small input can then pass a limit, and
// the other limits stay at their defaults so that they don't become the reason instead.
WorkbookLimits Lowered(const std::function<void(WorkbookLimits&)>& lower) {
  WorkbookLimits limits;
  lower(limits);
  return limits;
}

// A file that must not open, with the whole message expected. The bytes come from a function, so
// each file is built when its turn comes in the test and the large ones aren't all held from
// program start.
struct Refused {
  const char* name;
  std::function<std::string()> bytes;
  std::string error;
  WorkbookLimits limits = {};
};

// Each entry damages one thing in an otherwise valid workbook, or is no workbook at all, so the
// message can be traced to that one cause. The altered parts are those needed before a sheet can
// be read: the archive, the sheet list, the relationships and the shared strings.
const Refused kRefusedAtOpen[] = {
    {"an empty file", [] { return std::string(); }, "Not an Excel workbook (.xlsx): the file is empty"},
    {"a CSV file", [] { return std::string("case,size\nflange,M12\n"); },
     "Not an Excel workbook (.xlsx): the file is not a ZIP archive, or one cut short"},
    {"an Excel 97-2003 workbook", [] { return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(504, '\0'); },
     "Not an Excel workbook (.xlsx): the file is an Excel 97-2003 workbook (.xls) or is protected by a password; "
     "save it as an Excel workbook (.xlsx) without a password"},
    {"a workbook cut short",
     [] {
       const std::string whole = ZipBytes(SheetEntries(WorksheetXml(kFirstRow)));
       // A ZIP archive is found from the end record at its tail, which is 22 bytes long when it
       // has no comment. Cutting 30 bytes removes such a record whole, so the reason expected is
       // the same as for a file that was never an archive.
       return whole.substr(0, whole.size() - 30);
     },
     "Not an Excel workbook (.xlsx): the file is not a ZIP archive, or one cut short"},
    {"a ZIP archive of something else", [] { return ZipBytes({{"content.xml", "<office:document/>"}}); },
     "Not an Excel workbook (.xlsx): the ZIP archive holds no workbook (xl/workbook.xml)"},
    {"an encrypted part",
     [] {
       std::string zip = ZipBytes(SheetEntries(WorksheetXml(kFirstRow)));
       // Bit 0 of a ZIP entry's flags marks it as encrypted. The data itself stays as it was, so
       // the refusal has to come from the flag.
       SetEntryField(zip, "xl/workbook.xml", EntryField::Flags, 1);
       return zip;
     },
     "Cannot read the workbook: xl/workbook.xml is encrypted"},
    {"a part compressed with another method",
     [] {
       std::string zip = ZipBytes(SheetEntries(WorksheetXml(kFirstRow)));
       SetEntryField(zip, "xl/sharedStrings.xml", EntryField::Method, 14);
       return zip;
     },
     "Cannot read the workbook: xl/sharedStrings.xml is compressed with method 14, where workbooks use deflate (8) "
     "or none (0)"},
    {"a part shorter than its headers say",
     [] {
       std::string zip = ZipBytes(SheetEntries(WorksheetXml(kFirstRow)));
       // Far more than the part holds, so its data runs out before the size given is reached.
       SetEntryField(zip, "xl/workbook.xml", EntryField::UncompressedSize, 100000);
       return zip;
     },
     "Cannot read the workbook: the data of xl/workbook.xml ends before the size the archive gives for it"},
    {"a part longer than its headers say",
     [] {
       std::string zip = ZipBytes(SheetEntries(WorksheetXml(kFirstRow)));
       // Less than the part holds. The checksum in the archive was made over the whole part, so
       // the message expected names the checksum and not the size.
       SetEntryField(zip, "xl/workbook.xml", EntryField::UncompressedSize, 40);
       return zip;
     },
     "Cannot read the workbook: the data of xl/workbook.xml fails its checksum"},
    {"entities in the workbook's sheet list",
     [] {
       std::vector<ZipEntry> entries = SheetEntries(WorksheetXml(kFirstRow));
       SetEntry(entries, "xl/workbook.xml", kBillionLaughs + "<workbook>&lol3;</workbook>");
       return ZipBytes(entries);
     },
     "Cannot read the workbook: the XML of xl/workbook.xml has a document type declaration (DOCTYPE), which no "
     "workbook has"},
    {"an external entity in the relationships",
     [] {
       std::vector<ZipEntry> entries = SheetEntries(WorksheetXml(kFirstRow));
       // An entity that names a file instead of giving its text. The message is the same as for
       // entities defined in place, so the refusal doesn't depend on the kind of entity or on
       // fetching anything.
       SetEntry(entries, "xl/_rels/workbook.xml.rels",
                "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Relationships>&x;</Relationships>");
       return ZipBytes(entries);
     },
     "Cannot read the workbook: the XML of xl/_rels/workbook.xml.rels has a document type declaration (DOCTYPE), "
     "which no workbook has"},
    {"entities in the shared strings",
     [] {
       std::vector<ZipEntry> entries = SheetEntries(WorksheetXml(kFirstRow));
       SetEntry(entries, "xl/sharedStrings.xml", kBillionLaughs + "<sst><si><t>&lol3;</t></si></sst>");
       return ZipBytes(entries);
     },
     "Cannot read the workbook: the XML of xl/sharedStrings.xml has a document type declaration (DOCTYPE), which "
     "no workbook has"},
    {"deep nesting in the sheet list",
     [] {
       std::vector<ZipEntry> entries = SheetEntries(WorksheetXml(kFirstRow));
       SetEntry(entries, "xl/workbook.xml", Nested(100000));
       return ZipBytes(entries);
     },
     "Cannot read the workbook: the XML of xl/workbook.xml nests elements deeper than 128"},
    {"a sheet list that is not XML",
     [] {
       std::vector<ZipEntry> entries = SheetEntries(WorksheetXml(kFirstRow));
       // The closing tag doesn't match the open <sheets>. The column counts from 1 and points at
       // the name in that tag: <workbook> takes 10 characters, <sheets> 8 and "</" 2, so the name
       // starts at column 21.
       SetEntry(entries, "xl/workbook.xml", "<workbook><sheets></workbook>");
       return ZipBytes(entries);
     },
     "Cannot read the workbook: the XML of xl/workbook.xml is not well-formed: mismatched tag (line 1, column 21)"},
    {"an endless tag",
     [] {
       std::vector<ZipEntry> entries = SheetEntries(WorksheetXml(kFirstRow));
       // One tag with an attribute of 1 MiB, four times the 256 KiB the parser is given below. A
       // tag has to be held whole until its ">" is found, so the memory limit is reached inside
       // it.
       SetEntry(entries, "xl/workbook.xml", "<workbook a=\"" + std::string(1 << 20, 'x') + "\"/>");
       return ZipBytes(entries);
     },
     "Cannot read the workbook: the XML of xl/workbook.xml needs more than 256 KiB at once to parse (a tag too "
     "long, or too many different names)",
     Lowered([](WorkbookLimits& l) { l.xmlParserBytes = 256 << 10; })},
    {"a sheet list past its cap",
     [] {
       std::vector<ZipEntry> entries = SheetEntries(WorksheetXml(kFirstRow));
       // 5000 spaces alone pass the lowered cap of 4096 bytes. The XML is well-formed, so only its
       // size can be the reason.
       SetEntry(entries, "xl/workbook.xml", "<workbook>" + std::string(5000, ' ') + "</workbook>");
       return ZipBytes(entries);
     },
     "Cannot read the workbook: xl/workbook.xml inflates to more than 4 KiB, the most read of such a part",
     Lowered([](WorkbookLimits& l) { l.otherXmlBytes = 4 << 10; })},
    {"more shared strings than the cap", [] { return ZipBytes(SheetEntries(WorksheetXml(kFirstRow), {"a", "b", "c", "d"})); },
     "Cannot read the workbook: xl/sharedStrings.xml holds more than 3 texts",
     Lowered([](WorkbookLimits& l) { l.sharedStrings = 3; })},
    {"shared strings of more bytes than the cap",
     [] { return ZipBytes(SheetEntries(WorksheetXml(kFirstRow), {"12345", "67890", "x"})); },
     "Cannot read the workbook: the texts of xl/sharedStrings.xml come to more than 10 bytes",
     Lowered([](WorkbookLimits& l) { l.sharedStringBytes = 10; })},
    {"a shared string longer than a cell holds",
     [] { return ZipBytes(SheetEntries(WorksheetXml(kFirstRow), {"a", std::string(200 << 10, 'x')})); },
     "Cannot read the workbook: text 1 of xl/sharedStrings.xml is longer than 128 KiB, more than a cell holds"},
    {"a sheet whose relationship is missing",
     [] {
       std::vector<ZipEntry> entries = SheetEntries(WorksheetXml(kFirstRow));
       // A valid list with no relationships in it. The sheet list still names "rIdSheet1", so the
       // sheet is found by name and then leads nowhere.
       SetEntry(entries, "xl/_rels/workbook.xml.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>");
       return ZipBytes(entries);
     },
     "Cannot read the workbook: sheet \"Loads\" has no relationship \"rIdSheet1\" in xl/_rels/workbook.xml.rels"},
    {"a sheet whose part is missing",
     [] {
       std::vector<ZipEntry> entries = SheetEntries(WorksheetXml(kFirstRow));
       // Here the relationship stays and only the part it leads to is removed, so the failure
       // comes one step later than in the entry above.
       std::erase_if(entries, [](const ZipEntry& e) { return e.name == "xl/worksheets/sheet1.xml"; });
       return ZipBytes(entries);
     },
     "Cannot read the workbook: the ZIP archive holds no part for sheet \"Loads\" (xl/worksheets/sheet1.xml)"},
};

// No reader may come back, and the message is compared whole, so a change of wording in the reader
// has to be made in the table too.
TEST(HostileWorkbookTest, RefusedBeforeTheFirstRowWithTheReason) {
  for (const Refused& refused : kRefusedAtOpen) {
    SCOPED_TRACE(refused.name);
    std::string error;
    EXPECT_EQ(WorkbookReader::Open(refused.bytes(), "Loads", error, refused.limits), nullptr);
    EXPECT_EQ(error, refused.error);
  }
}

// A sheet name asked for may hold control characters or be very long. Here it has 106 characters.
// In the message the escape character becomes "?" and the name is cut after 64: the 6 of "L?[31m"
// and 58 of the 100 x's, followed by "...".
TEST(HostileWorkbookTest, TheSheetNameInAMessageIsShownSafely) {
  std::string error;
  WorkbookReader::Open(ZipBytes(SheetEntries(WorksheetXml(kFirstRow))), "L\x1b[31m" + std::string(100, 'x'), error);
  EXPECT_EQ(error, "The workbook has no sheet \"L?[31m" + std::string(58, 'x') +
                       "...\"; its one worksheet is \"Loads\"");
}

// Sheets that break off: the rows before the break are read, then End,
// with the reason.
struct BrokenSheet {
  const char* name;
  // Gives the XML of the sheet's part alone; the test puts it into a workbook that is otherwise
  // valid, so opening succeeds.
  std::function<std::string()> sheet;
  std::vector<std::size_t> rowsRead;  // the numbers of the rows read before the break
  // Only the end of the message. The test puts the sheet's name and the last row read in front of
  // it, from rowsRead's counterpart in the run.
  std::string failure;
  WorkbookLimits limits = {};
};

// Limits are tested one step past their edge where that is cheap: column XFD is the 16384th, so
// XFE is the first beyond it, and row 1048577 follows the last row. The ZIP bomb is 16 MiB of
// spaces, which deflate shrinks by far more than 250 times.
const BrokenSheet kBrokenSheets[] = {
    {"a cell beyond the sheet's last column",
     [] { return WorksheetXml(kFirstRow + "<row r=\"2\"><c r=\"XFE2\"><v>1</v></c></row>"); }, {1},
     "cell reference \"XFE2\" in xl/worksheets/sheet1.xml is no cell of a worksheet (A1 to XFD1048576)"},
    {"more cells in a row than the sheet has columns",
     [] {
       std::string cells;
       // The loop runs 16385 times, one more than a sheet has columns. The cells carry no
       // references, so their columns follow from counting.
       for (int i = 0; i <= 16384; ++i) cells += "<c/>";
       return WorksheetXml(kFirstRow + "<row r=\"2\">" + cells + "</row>");
     },
     {1}, "row 2 of xl/worksheets/sheet1.xml has cells past column XFD"},
    {"a row beyond the sheet's last row",
     [] { return WorksheetXml(kFirstRow + "<row r=\"1048577\"><c><v>1</v></c></row>"); }, {1},
     "row number \"1048577\" in xl/worksheets/sheet1.xml is no row of a worksheet (1 to 1048576)"},
    {"rows past the last row without references",
     [] { return WorksheetXml("<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>"); }, {1048576},
     "xl/worksheets/sheet1.xml has rows past row 1048576"},
    {"rows out of order",
     [] { return WorksheetXml("<row r=\"3\"><c><v>1</v></c></row><row r=\"2\"><c><v>1</v></c></row>"); }, {3},
     "row 2 follows row 3 in xl/worksheets/sheet1.xml, out of order"},
    {"cells out of order",
     [] { return WorksheetXml("<row r=\"1\"><c r=\"C1\"><v>1</v></c><c r=\"B1\"><v>1</v></c></row>"); }, {},
     "cell B1 follows cell C1 in xl/worksheets/sheet1.xml, out of order"},
    {"a cell in another row", [] { return WorksheetXml("<row r=\"1\"><c r=\"A2\"><v>1</v></c></row>"); }, {},
     "cell A2 stands in row 1 of xl/worksheets/sheet1.xml"},
    {"a shared string that is not there",
     [] { return WorksheetXml(kFirstRow + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>"); }, {1},
     "cell A2 of xl/worksheets/sheet1.xml refers to shared text \"1\", but the workbook has 1"},
    {"a shared string index past 32 bits",
     [] { return WorksheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>4294967296</v></c></row>"); }, {},
     "cell A1 of xl/worksheets/sheet1.xml refers to shared text \"4294967296\", but the workbook has 1"},
    {"a truth value neither 0 nor 1", [] { return WorksheetXml("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>2</v></c></row>"); }, {},
     "cell A1 of xl/worksheets/sheet1.xml holds the truth value \"2\", neither 0 nor 1"},
    {"a cell of an unknown type", [] { return WorksheetXml("<row r=\"1\"><c r=\"A1\" t=\"x\"><v>2</v></c></row>"); }, {},
     "cell A1 of xl/worksheets/sheet1.xml has the unknown type \"x\""},
    {"a cell text longer than a cell holds",
     [] {
       // 200 KiB against the 128 KiB a cell may hold. The text stands in the cell itself, so the
       // limit is met while reading rows and not, as with a shared string, on opening.
       return WorksheetXml(kFirstRow + "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>" + std::string(200 << 10, 'x') +
                           "</t></is></c></row>");
     },
     {1}, "cell B2 of xl/worksheets/sheet1.xml holds more than 128 KiB of text, more than a cell can"},
    {"a part that is no worksheet", [] { return std::string("<chartsheet xmlns=\"urn:x\"/>"); }, {},
     "xl/worksheets/sheet1.xml holds no worksheet"},
    {"entities in the sheet",
     [] { return kBillionLaughs + kWorksheetStart + "<sheetData><row><c><v>&lol3;</v></c></row></sheetData></worksheet>"; },
     {},
     "the XML of xl/worksheets/sheet1.xml has a document type declaration (DOCTYPE), which no workbook has"},
    {"deep nesting in the sheet",
     [] { return WorksheetXml(kFirstRow + "<row r=\"2\"><c r=\"A2\">" + Nested(1000) + "</c></row>"); }, {1},
     "the XML of xl/worksheets/sheet1.xml nests elements deeper than 128"},
    {"XML cut short",
     [] {
       const std::string whole = WorksheetXml(kFirstRow + "<row r=\"2\"><c r=\"A2\"><v>2</v></c></row>");
       // Cuts just before the </row> that follows cell A2. That cell is complete but its row is
       // still open, so row 2 isn't handed out and only row 1 counts as read.
       return whole.substr(0, whole.find("</row>", whole.find("A2")));
     },
     {1}, "the XML of xl/worksheets/sheet1.xml is not well-formed: no element found (line 2, column 161)"},
    {"millions of different names",
     [] {
       std::string names;
       // 20000 empty elements, n0 to n19999. Each is short and none is nested in another, so
       // neither tag length nor depth stops the reading, only the room that the different names
       // take.
       for (int i = 0; i < 20000; ++i) names += "<n" + std::to_string(i) + "/>";
       return WorksheetXml(kFirstRow + names);
     },
     {1},
     "the XML of xl/worksheets/sheet1.xml needs more than 256 KiB at once to parse (a tag too long, or too many "
     "different names)",
     Lowered([](WorkbookLimits& l) { l.xmlParserBytes = 256 << 10; })},
    {"a sheet past its cap",
     [] { return WorksheetXml(kFirstRow + std::string(20000, ' ') + "<row r=\"2\"><c><v>2</v></c></row>"); }, {1},
     "xl/worksheets/sheet1.xml inflates to more than 16 KiB, the most read of such a part",
     Lowered([](WorkbookLimits& l) {
       // 16384 bytes, so the 20000 spaces between the rows pass the cap and row 2 is never
       // reached.
       l.sheetXmlBytes = 16 << 10;
       // Sixteen such chunks make up the cap. Row 1 stands at the start of the sheet and so comes
       // many chunks before the break.
       l.inflateChunkBytes = 1024;
     })},
    {"a ZIP bomb",
     [] { return WorksheetXml(kFirstRow + std::string(std::size_t{16} << 20, ' ') + "<row><c><v>2</v></c></row>"); },
     {1}, "xl/worksheets/sheet1.xml inflates to more than 250 times its compressed size, as a ZIP bomb does"},
};

// A sheet is read row by row, so a fault in it shows only when reading gets there. Opening must
// succeed, the rows before the fault must come out, and then End comes with a reason in Failure(),
// which is how a caller tells a break from the sheet's true end.
TEST(HostileWorkbookTest, ReadingBreaksOffWithTheReason) {
  for (const BrokenSheet& broken : kBrokenSheets) {
    SCOPED_TRACE(broken.name);
    std::string error;
    // With an empty sheet name the workbook's one sheet is opened, and the message still calls it
    // "Loads".
    const auto reader =
        WorkbookReader::Open(ZipBytes(SheetEntries(broken.sheet())), "", error, broken.limits);
    ASSERT_NE(reader, nullptr) << error;
    CsvRecord record;
    std::vector<std::size_t> rows;
    while (reader->Next(record) != CsvReadStatus::End) rows.push_back(reader->RecordLine());
    EXPECT_EQ(rows, broken.rowsRead);
    // With rows 1 read, the text begins "broke off after row 1"; with none read, "broke off before
    // its first row". The number is the row's own, so a sheet that starts at row 3 gives "after
    // row 3".
    EXPECT_EQ(reader->Failure(), "Reading sheet \"Loads\" broke off " +
                                     (rows.empty() ? std::string("before its first row")
                                                   : "after row " + std::to_string(rows.back())) +
                                     ": " + broken.failure);
    // A break is final: asking again gives End and doesn't resume after the fault.
    EXPECT_EQ(reader->Next(record), CsvReadStatus::End);
  }
}

TEST(HostileWorkbookTest, DamagedCompressedDataBreaksReadingOff) {
  std::string zip = ZipBytes(SheetEntries(WorksheetXml(kFirstRow)));
  // The first byte of the sheet's deflate data, right after its name in its
  // local header: a final block of the reserved type 3.
  const std::string name = "xl/worksheets/sheet1.xml";
  // The first occurrence is the one in the local header, as the archive's directory, which repeats
  // the names, comes after the data of the parts.
  const std::size_t at = zip.find(name);
  ASSERT_NE(at, std::string::npos);
  // In deflate the lowest bit of a block marks it as final and the next two give its type. All
  // bits of 0xFF are set, so the type reads as binary 11, which is 3. The byte is hit only while
  // nothing, such as an extra field, stands between name and data.
  zip[at + name.size()] = '\xFF';
  std::string error;
  const auto reader = WorkbookReader::Open(zip, "", error);
  // The damage lies in the sheet's data alone, so the workbook opens and the first call of Next
  // finds it.
  ASSERT_NE(reader, nullptr) << error;
  CsvRecord record;
  EXPECT_EQ(reader->Next(record), CsvReadStatus::End);
  EXPECT_EQ(reader->Failure(),
            "Reading sheet \"Loads\" broke off before its first row: the compressed data of xl/worksheets/sheet1.xml "
            "is damaged");
}

}  // namespace
}  // namespace karnwell::loadset
