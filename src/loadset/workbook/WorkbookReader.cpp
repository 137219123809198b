/*
 * Opens an Excel workbook from its bytes and hands out the rows of one worksheet as CSV records,
 * one for each call of Next. Start follows the package from its relationships to the workbook, the
 * sheet list and the chosen sheet's part, loads the shared strings, and opens the sheet with the
 * reader itself as XML handler. Next then steps the parser; the element callbacks fill the
 * caller's record until EndRow pauses the stream. Rows and cells must come in rising order, and a
 * breach ends the reading, while an error value or a cell too far right only marks its row
 * malformed.
 */
#include "loadset/workbook/WorkbookReader.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "loadset/workbook/PackageParts.h"
#include "loadset/workbook/WorkbookText.h"

namespace karnwell::loadset {
namespace {

// Opens the message when the bytes are no workbook at all; kCannotRead opens it when something
// inside the workbook cannot be read.
constexpr std::string_view kNotWorkbook = "Not an Excel workbook (.xlsx): ";
constexpr std::string_view kCannotRead = "Cannot read the workbook: ";
// The first bytes of a compound file: an Excel 97-2003 workbook, or an
// .xlsx encrypted with a password.
constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// How many sheet names a message lists.
constexpr std::size_t kSheetsListed = 20;

// The element depths of a worksheet's cells:
// <worksheet><sheetData><row><c><v> or <is>.
constexpr std::size_t kSheetDataDepth = 2;
constexpr std::size_t kRowDepth = 3;
constexpr std::size_t kCellDepth = 4;
constexpr std::size_t kValueDepth = 5;

// Ends a message by telling the user which names would work. Of 23 worksheets it lists 20 and adds
// "and 3 more".
std::string SheetList(const std::vector<const SheetEntry*>& sheets) {
  if (sheets.empty()) return "it has no worksheet";
  std::string list = sheets.size() == 1 ? "its one worksheet is " : "its worksheets are ";
  for (std::size_t i = 0; i < sheets.size() && i < kSheetsListed; ++i) {
    if (i > 0) list += ", ";
    list += Quoted(sheets[i]->name);
  }
  if (sheets.size() > kSheetsListed) list += " and " + std::to_string(sheets.size() - kSheetsListed) + " more";
  return list;
}

// A shared-string index below count: digits only.
std::optional<std::size_t> ParseIndex(std::string_view text, std::size_t count) {
  // Ten digits always fit 64 bits, so the sum cannot overflow before it is compared with count.
  // Leading zeros are accepted: "007" is 7.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t index = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (index >= count) return std::nullopt;
  return static_cast<std::size_t>(index);
}

}  // namespace

std::unique_ptr<WorkbookReader> WorkbookReader::Open(std::string bytes, const std::string& sheet, std::string& error,
                                                     const WorkbookLimits& limits) {
  std::unique_ptr<WorkbookReader> reader(new WorkbookReader(limits));
  // When Start fails the reader is destroyed, so a caller never holds one without an open sheet.
  if (!reader->Start(std::move(bytes), sheet, error)) return nullptr;
  return reader;
}

WorkbookReader::~WorkbookReader() = default;

bool WorkbookReader::Start(std::string bytes, const std::string& sheet, std::string& error) {
  if (bytes.empty()) {
    error = std::string(kNotWorkbook) + "the file is empty";
    return false;
  }
  // Tested before the ZIP archive is opened, so the user learns how to save the file instead of
  // reading that it is no ZIP archive.
  if (bytes.starts_with(kCompoundFile)) {
    error = std::string(kNotWorkbook) +
            "the file is an Excel 97-2003 workbook (.xls) or is protected by a password; save it as an Excel "
            "workbook (.xlsx) without a password";
    return false;
  }
  std::string reason;
  archive_ = ZipArchive::Open(std::move(bytes), reason);
  if (!archive_) {
    error = std::string(kNotWorkbook) + reason;
    return false;
  }
  const auto cannotRead = [&](const std::string& why) {
    error = std::string(kCannotRead) + why;
    return false;
  };

  // The workbook part: the package's main document, as a rule xl/workbook.xml.
  std::vector<Relationship> relationships;
  // The empty source stands for the package itself, whose relationships lie in "_rels/.rels".
  if (!ReadRelationships(*archive_, "", limits_, relationships, reason)) return cannotRead(reason);
  // Kept when the package names no main document of its own; otherwise the first internal one
  // counts.
  std::string workbook = "xl/workbook.xml";
  for (const Relationship& relationship : relationships) {
    if (RelationshipIs(relationship, "officeDocument") && !relationship.external) {
      workbook = relationship.target;
      break;
    }
  }
  if (!archive_->Has(workbook)) {
    error = std::string(kNotWorkbook) + "the ZIP archive holds no workbook (" + Shown(workbook) + ")";
    return false;
  }

  std::vector<SheetEntry> sheets;
  // The vector is used again: the package's relationships are no longer needed, and from here on
  // it holds the workbook's.
  if (!ReadSheetList(*archive_, workbook, limits_, sheets, reason) ||
      !ReadRelationships(*archive_, workbook, limits_, relationships, reason)) {
    return cannotRead(reason);
  }
  // Gives null when no relationship has the sheet's id, which callers must test before they use
  // the result.
  const auto relationshipOf = [&](const SheetEntry& entry) -> const Relationship* {
    const auto found = std::find_if(relationships.begin(), relationships.end(),
                                    [&](const Relationship& r) { return r.id == entry.relationshipId; });
    return found == relationships.end() ? nullptr : &*found;
  };
  // Holds pointers into sheets, which must not change while they are in use. The order stays that
  // of the workbook.
  std::vector<const SheetEntry*> worksheets;
  for (const SheetEntry& entry : sheets) {
    const Relationship* relationship = relationshipOf(entry);
    if (relationship != nullptr && RelationshipIs(*relationship, "worksheet")) worksheets.push_back(&entry);
  }

  const SheetEntry* chosen = nullptr;
  if (sheet.empty()) {
    if (worksheets.empty()) {
      error = "The workbook has no worksheet";
      return false;
    }
    // Without a name the first worksheet is taken, even if a chart sheet stands before it.
    chosen = worksheets.front();
  } else {
    // Searches all sheets, not just the worksheets, so that a chart sheet gets its own message
    // below. The name must match exactly, capitals included.
    const auto named = std::find_if(sheets.begin(), sheets.end(), [&](const SheetEntry& s) { return s.name == sheet; });
    if (named == sheets.end()) {
      error = "The workbook has no sheet " + Quoted(sheet) + "; " + SheetList(worksheets);
      return false;
    }
    chosen = &*named;
    if (relationshipOf(*chosen) == nullptr) {
      return cannotRead("sheet " + Quoted(sheet) + " has no relationship " + Quoted(chosen->relationshipId) + " in " +
                        RelationshipsPartOf(workbook));
    }
    if (std::find(worksheets.begin(), worksheets.end(), chosen) == worksheets.end()) {
      error = "Sheet " + Quoted(sheet) + " is no worksheet (it holds a chart or the like); " + SheetList(worksheets);
      return false;
    }
  }
  sheetName_ = chosen->name;
  // Not null here: either way of choosing leaves only a sheet from worksheets, and those have a
  // relationship.
  const Relationship& sheetRelationship = *relationshipOf(*chosen);
  sheetPart_ = sheetRelationship.target;
  // The target is also empty when its path climbed out of the package with "..".
  if (sheetRelationship.external || sheetPart_.empty() || !archive_->Has(sheetPart_)) {
    return cannotRead("the ZIP archive holds no part for sheet " + Quoted(sheetName_) + " (" +
                      Shown(sheetPart_.empty() ? sheetRelationship.target : sheetPart_) + ")");
  }

  // The shared strings, named by the workbook's relationships or where
  // they usually lie.
  std::string stringsPart;
  for (const Relationship& relationship : relationships) {
    if (RelationshipIs(relationship, "sharedStrings") && !relationship.external) stringsPart = relationship.target;
  }
  // If neither place gives a part, strings_ stays empty. That is no error until a cell refers to a
  // shared text, which EndCell then refuses.
  if (stringsPart.empty() && archive_->Has("xl/sharedStrings.xml")) stringsPart = "xl/sharedStrings.xml";
  if (!stringsPart.empty() && !strings_.Read(*archive_, stringsPart, limits_, reason)) return cannotRead(reason);

  // Opened last, because EndCell looks up shared texts while the rows are being parsed.
  sheet_ = std::make_unique<XmlStream>(*archive_, limits_);
  if (!sheet_->Open(sheetPart_, limits_.sheetXmlBytes, *this, reason)) return cannotRead(reason);
  return true;
}

// Steps the parser until EndRow has a row ready or the sheet is over. Once ended_ is set, each
// later call returns End at once. A broken-off sheet also returns End, with failure_ telling it
// from a plain end.
CsvReadStatus WorkbookReader::Next(CsvRecord& record) {
  record.Clear();
  problem_.clear();
  malformed_ = false;
  rowReady_ = false;
  record_ = &record;
  while (!rowReady_ && !ended_) {
    switch (sheet_->Step()) {
      case XmlStream::Progress::Going:
      case XmlStream::Progress::Paused:
        break;
      case XmlStream::Progress::Done:
        ended_ = true;
        break;
      case XmlStream::Progress::Failed:
        ended_ = true;
        // Names the last row handed out, not the one being parsed: if row 7 was returned and row 8
        // breaks, the message says "after row 7".
        failure_ = "Reading sheet " + Quoted(sheetName_) + " broke off " +
                   (recordRow_ == 0 ? std::string("before its first row") : "after row " + std::to_string(recordRow_)) +
                   ": " + sheet_->Error();
        break;
    }
  }
  // The record belongs to the caller and may be gone before the next call.
  record_ = nullptr;
  if (!rowReady_) {
    // A row that broke off halfway may have left fields behind, which must not pass for data.
    record.Clear();
    problem_.clear();
    return CsvReadStatus::End;
  }
  recordRow_ = row_;
  return malformed_ ? CsvReadStatus::Malformed : CsvReadStatus::Record;
}

// Goes through the stream so that Step reports the failure and Next words the message. It does not
// leave the calling method, so callers return right after it.
void WorkbookReader::Fail(std::string reason) { sheet_->Fail(std::move(reason)); }

// The first problem of a row is the one kept: with errors in B3 and D3, the message names B3.
void WorkbookReader::MarkMalformed(std::string problem) {
  if (malformed_) return;
  malformed_ = true;
  problem_ = std::move(problem);
}

std::string WorkbookReader::CellText() const { return "cell " + CellName({row_, column_}); }

void WorkbookReader::StartElement(const XmlName& name, const XmlAttributes& attributes, std::size_t depth) {
  const bool spreadsheet = IsSpreadsheetNamespace(name.space);
  if (depth == 1) {
    if (!spreadsheet || name.local != "worksheet") Fail(sheetPart_ + " holds no worksheet");
    return;
  }
  // Only the spreadsheet's own elements at their own depths count: rows in
  // the sheet data, cells in rows, values in cells.
  if (!spreadsheet) return;
  switch (depth) {
    case kSheetDataDepth:
      // An assignment, so any other element at this depth also turns the flag off.
      inSheetData_ = name.local == "sheetData";
      break;
    case kRowDepth:
      if (inSheetData_ && name.local == "row") StartRow(attributes);
      break;
    case kCellDepth:
      if (inRow_ && name.local == "c") StartCell(attributes);
      break;
    case kValueDepth:
      if (!inCell_) break;
      inValue_ = name.local == "v";
      inInline_ = name.local == "is";
      // Clears the depths of an earlier item, which would otherwise stop Start from noticing a new
      // text element.
      inlineText_.Reset();
      break;
    default:
      if (inInline_) inlineText_.Start(name.local, depth);
      break;
  }
}

// Gets only a depth, no name, so the flags set by StartElement decide what is closing: a foreign
// element ending at row depth does not end a row.
void WorkbookReader::EndElement(std::size_t depth) {
  switch (depth) {
    case kSheetDataDepth:
      inSheetData_ = false;
      break;
    case kRowDepth:
      if (inRow_) EndRow();
      break;
    case kCellDepth:
      if (inCell_) EndCell();
      break;
    case kValueDepth:
      inValue_ = inInline_ = false;
      break;
    default:
      if (inInline_) inlineText_.End(depth);
      break;
  }
}

void WorkbookReader::Text(std::string_view text) {
  // An inline string takes its text from the "is" element and every other type from "v". A
  // formula's own text is in neither and is dropped; only its stored result is read.
  const bool collecting = cellType_ == CellType::InlineString ? inInline_ && inlineText_.Collecting() : inValue_;
  if (!collecting) return;
  if (cellText_.size() + text.size() > limits_.cellTextBytes) {
    Fail(CellText() + " of " + sheetPart_ + " holds more than " + ByteCountText(limits_.cellTextBytes) +
         " of text, more than a cell can");
    return;
  }
  cellText_.append(text);
}

// Resets the row's state here as well as in Next, since one call of Next can pass over several
// blank rows. A row without a number follows the one before it: after row 4 comes row 5.
void WorkbookReader::StartRow(const XmlAttributes& attributes) {
  inRow_ = true;
  column_ = 0;
  malformed_ = false;
  problem_.clear();
  std::uint32_t row = row_ + 1;
  if (const auto number = attributes.Find({}, "r")) {
    const std::optional<std::uint32_t> parsed = ParseRowNumber(*number);
    if (!parsed) {
      Fail("row number " + Quoted(*number) + " in " + sheetPart_ + " is no row of a worksheet (1 to " +
           std::to_string(kLastRow) + ")");
      return;
    }
    row = *parsed;
  } else if (row_ == kLastRow) {
    Fail(sheetPart_ + " has rows past row " + std::to_string(kLastRow));
    return;
  }
  // Also refuses a repeated row number, so row numbers strictly rise.
  if (row <= row_) {
    Fail("row " + std::to_string(row) + " follows row " + std::to_string(row_) + " in " + sheetPart_ +
         ", out of order");
    return;
  }
  row_ = row;
}

void WorkbookReader::StartCell(const XmlAttributes& attributes) {
  inCell_ = true;
  cellText_.clear();
  std::uint32_t column = column_ + 1;
  if (const auto reference = attributes.Find({}, "r")) {
    const std::optional<CellPosition> position = ParseCellReference(*reference);
    if (!position) {
      Fail("cell reference " + Quoted(*reference) + " in " + sheetPart_ + " is no cell of a worksheet (A1 to " +
           CellName({kLastRow, kLastColumn}) + ")");
      return;
    }
    // The reference repeats the row number, and the two must agree; "B7" inside row 8 is refused.
    if (position->row != row_) {
      Fail("cell " + Shown(*reference) + " stands in row " + std::to_string(row_) + " of " + sheetPart_);
      return;
    }
    column = position->column;
  } else if (column_ == kLastColumn) {
    Fail("row " + std::to_string(row_) + " of " + sheetPart_ + " has cells past column " + ColumnName(kLastColumn));
    return;
  }
  // EndCell can only append fields to the record, so a cell to the left of the last one, or in the
  // same column, could not be put in its place.
  if (column <= column_) {
    Fail("cell " + CellName({row_, column}) + " follows cell " + CellName({row_, column_}) + " in " + sheetPart_ +
         ", out of order");
    return;
  }
  column_ = column;

  static constexpr std::pair<std::string_view, CellType> kTypes[] = {
      {"n", CellType::Number},         {"s", CellType::SharedString}, {"inlineStr", CellType::InlineString},
      {"str", CellType::FormulaString}, {"b", CellType::Boolean},      {"e", CellType::Error},
      {"d", CellType::Date}};
  // A cell without a type attribute holds a number.
  cellType_ = CellType::Number;
  if (const auto type = attributes.Find({}, "t")) {
    const auto known = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return t.first == *type; });
    if (known == std::end(kTypes)) {
      Fail(CellText() + " of " + sheetPart_ + " has the unknown type " + Quoted(*type));
      return;
    }
    cellType_ = known->second;
  }
}

// Turns the gathered text into the cell's value and appends it to the record. The value is only a
// view, of cellText_, a shared text or a literal, so it is used before any of these can change.
void WorkbookReader::EndCell() {
  inCell_ = inValue_ = inInline_ = false;
  std::string_view value = cellText_;
  if (cellType_ == CellType::SharedString && !value.empty()) {
    const std::optional<std::size_t> index = ParseIndex(value, strings_.Size());
    if (!index) {
      Fail(CellText() + " of " + sheetPart_ + " refers to shared text " + Quoted(value) + ", but the workbook has " +
           std::to_string(strings_.Size()));
      return;
    }
    value = strings_[*index];
  } else if (cellType_ == CellType::Boolean && !value.empty()) {
    if (value != "0" && value != "1") {
      Fail(CellText() + " of " + sheetPart_ + " holds the truth value " + Quoted(value) + ", neither 0 nor 1");
      return;
    }
    value = value == "1" ? "TRUE" : "FALSE";
  }
  // A blank cell adds no field. Tested before the column limit, so an empty formatted cell far to
  // the right does not spoil its row.
  if (value.empty()) return;
  if (column_ > limits_.columns) {
    MarkMalformed(CellText() + " lies beyond column " + ColumnName(static_cast<std::uint32_t>(limits_.columns)) +
                  ": only the first " + std::to_string(limits_.columns) + " columns are read");
    return;
  }
  while (record_->Size() + 1 < column_) record_->BeginField();
  // The columns passed over have just been given empty fields, so this one lands in its own
  // column: with only A read and a value in D, B and C were added first.
  record_->BeginField();
  record_->Append(value);
  // The error text stays in the record as the field's value; only the row's status changes.
  if (cellType_ == CellType::Error) MarkMalformed(CellText() + " holds the error " + Shown(value));
}

void WorkbookReader::EndRow() {
  inRow_ = false;
  // A row without values is passed over and Next goes on stepping. A malformed one is still
  // reported even if its only value lay beyond the column limit and left the record empty.
  if (record_->Size() == 0 && !malformed_) return;
  rowReady_ = true;
  // Makes Step return before the next row is parsed, which would otherwise add its cells to the
  // same record.
  sheet_->Pause();
}

}  // namespace karnwell::loadset
