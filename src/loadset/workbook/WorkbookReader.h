// loadset/workbook: the cases as an Excel workbook (.xlsx): the ZIP container,
// its XML parts and shared strings, cell references and the reader's limits.
//
// Reads one worksheet of an Excel workbook (.xlsx) as a table of records,
// one row at a time, as CsvReader reads a CSV file: the load cases that
// engineers keep in workbooks.
//
// The workbook is a ZIP archive of XML parts. The sheet is found through
// xl/workbook.xml and its relationships; the shared strings are read whole
// (under a cap); the sheet's XML is inflated and parsed as rows are asked
// for, so that a sheet of a million rows takes no more memory than one of
// ten. WorkbookLimits bounds memory and time for any file, hostile or not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "loadset/cases/CsvReader.h"
#include "loadset/workbook/CellReference.h"
#include "loadset/workbook/SharedStrings.h"
#include "loadset/workbook/WorkbookLimits.h"
#include "loadset/workbook/XmlStream.h"
#include "loadset/workbook/ZipArchive.h"

namespace karnwell::loadset {

class WorkbookReader : private XmlHandler {
 public:
  // Opens the workbook whose whole file is bytes, on its worksheet named
  // sheet, or on its first worksheet in the workbook's order when sheet is
  // empty. Null, with error set to a sentence for the user, when the file
  // is no workbook, is damaged, has no such sheet or breaks a limit.
  static std::unique_ptr<WorkbookReader> Open(std::string bytes, const std::string& sheet, std::string& error,
                                              const WorkbookLimits& limits = {});
  ~WorkbookReader() override;

  // Reads the next row that has a value, as one field for each column from
  // A to its last cell with a value (empty fields for the cells between).
  // A number gives the text the workbook stores ("12.5", "1E-005"), a text
  // its text, a formula its stored result, TRUE and FALSE their words.
  // Returns Malformed for a row holding an error cell ("#DIV/0!", which
  // its field holds) or a value beyond the columns read, with Problem()
  // naming the cell; End after the last row, or when reading broke off
  // (Failure() then says why).
  CsvReadStatus Next(CsvRecord& record);

  // The last row's number, as the spreadsheet shows it.
  std::size_t RecordLine() const noexcept { return recordRow_; }
  // What is wrong with the last row read as Malformed.
  const std::string& Problem() const noexcept { return problem_; }
  // Why reading broke off before the end of the sheet; empty at a normal end.
  const std::string& Failure() const noexcept { return failure_; }
  // The name of the sheet read.
  const std::string& SheetName() const noexcept { return sheetName_; }

 private:
  enum class CellType { Number, SharedString, InlineString, FormulaString, Boolean, Error, Date };

  explicit WorkbookReader(const WorkbookLimits& limits) : limits_(limits) {}
  bool Start(std::string bytes, const std::string& sheet, std::string& error);

  void StartElement(const XmlName& name, const XmlAttributes& attributes, std::size_t depth) override;
  void EndElement(std::size_t depth) override;
  void Text(std::string_view text) override;
  void StartRow(const XmlAttributes& attributes);
  void StartCell(const XmlAttributes& attributes);
  void EndCell();
  void EndRow();
  void MarkMalformed(std::string problem);
  // Fails the sheet's parse with reason, a clause naming the place.
  void Fail(std::string reason);
  std::string CellText() const;

  const WorkbookLimits limits_;
  std::unique_ptr<ZipArchive> archive_;
  SharedStrings strings_;
  std::unique_ptr<XmlStream> sheet_;
  std::string sheetName_;
  std::string sheetPart_;

  // Where the parse stands in the sheet's XML.
  bool inSheetData_ = false;
  bool inRow_ = false;
  bool inCell_ = false;
  bool inValue_ = false;   // in a cell's <v>
  bool inInline_ = false;  // in a cell's inline string <is>
  StringItemText inlineText_;

  // The row being read, into the caller's record.
  CsvRecord* record_ = nullptr;
  std::uint32_t row_ = 0;
  std::uint32_t column_ = 0;
  CellType cellType_ = CellType::Number;
  std::string cellText_;
  bool malformed_ = false;
  bool rowReady_ = false;
  bool ended_ = false;

  std::size_t recordRow_ = 0;
  std::string problem_;
  std::string failure_;
};

}  // namespace karnwell::loadset
