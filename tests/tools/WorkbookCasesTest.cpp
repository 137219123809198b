// karnwell-batch on Excel workbooks, run as the built tool: a workbook that
// LibreOffice Calc saved gives the results of the same cases as CSV; the
// choice of sheet, error cells, units in the header, and the refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ReportElements.h"
#include "ScratchDirectory.h"
#include "ToolProcess.h"
#include "WorkbookBuilder.h"
#include "data/Sha256.h"

namespace karnwell::loadset {
namespace {

using karnwell::test::ReportElement;
using karnwell::test::ReportElements;
using karnwell::test::ScratchDirectory;
using test::RunTool;
using test::ToolRun;

const std::string kWorkbooks = KARNWELL_CALC_WORKBOOKS;
const std::string kResources = KARNWELL_RESOURCES_DIR;

ToolRun RunShipped(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(),
                   {"--sizes", kResources + "/BoltData.csv", "--materials", kResources + "/BoltMaterial.csv"});
  return RunTool(arguments);
}

// A workbook of one sheet "Cases" whose rows are given as XML.
std::string SmallWorkbook(std::string_view rows) {
  return karnwell::test::ZipBytes(karnwell::test::WorkbookEntries({{"Cases", karnwell::test::WorksheetXml(rows)}}));
}

std::string InlineCell(const char* reference, const char* text) {
  return std::string("<c r=\"") + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}
std::string NumberCell(const char* reference, const char* value) {
  return std::string("<c r=\"") + reference + "\"><v>" + value + "</v></c>";
}

TEST(WorkbookCases, CalcsWorkbookGivesTheResultsOfTheSameCsv) {
  const ToolRun workbook = RunShipped({kWorkbooks + "/GeneratedCases.xlsx"});
  const ToolRun csv = RunShipped({kWorkbooks + "/GeneratedCases.csv"});
  ASSERT_GT(csv.out.size(), 100000u);
  EXPECT_EQ(workbook.out, csv.out);
  EXPECT_EQ(workbook.status, csv.status);
  // The summary numbers the first ERROR by its row, where the CSV says line.
  std::string summary = csv.err;
  summary.replace(summary.find("First ERROR: line"), 17, "First ERROR: row");
  EXPECT_EQ(workbook.err, summary);
}

TEST(WorkbookCases, SheetsFormulasAndErrorCells) {
  const std::string file = kWorkbooks + "/LoadSets.xlsx";
  const ToolRun first = RunShipped({file});
  EXPECT_EQ(first.status, 2);
  EXPECT_NE(first.out.find("\nPrüfung Ø 12,M12-A2-70,#DIV/0!,,,,,,,,,,,,,ERROR: cell C4 holds the error #DIV/0!\n"),
            std::string::npos)
      << first.out;
  EXPECT_NE(first.err.find("First ERROR: row 4\n"), std::string::npos) << first.err;
  const ToolRun named = RunShipped({"--sheet", "Second set", file});
  EXPECT_NE(named.out, first.out);
  EXPECT_TRUE(named.out.starts_with("case,size,material,area,")) << named.out << named.err;
  const ToolRun unknown = RunShipped({"--sheet=Nope", file});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err,
            file + ": The workbook has no sheet \"Nope\"; its worksheets are \"Loads\", \"Notes\", \"Second set\"\n");
}

// A row may stop before the header's last column; a value right of it is
// an error, as an extra field of a CSV record is. Units work as in CSV.
TEST(WorkbookCases, RowsUnitsAndTheReport) {
  ScratchDirectory dir;
  const std::string rows =
      "<row r=\"1\">" + InlineCell("A1", "case") + InlineCell("B1", "size") + InlineCell("C1", "material") +
      InlineCell("D1", "axial [kN]") + "</row>" + "<row r=\"3\">" + InlineCell("A3", "short") +
      InlineCell("B3", "M12") + InlineCell("C3", "A2-70") + NumberCell("D3", "12.5") + "</row>" + "<row r=\"4\">" +
      InlineCell("A4", "wide") + InlineCell("B4", "M12") + InlineCell("C4", "A2-70") + NumberCell("F4", "1") +
      "</row>" + "<row r=\"5\">" + InlineCell("A5", "text") + InlineCell("B5", "M12") + InlineCell("C5", "A2-70") +
      InlineCell("D5", "12 kN") + "</row>";
  const std::string bytes = SmallWorkbook(rows);
  const std::string file = dir.Write("loads.xlsx", bytes);
  const std::string report = dir.PathOf("report.html");
  const ToolRun run = RunShipped({"--report", report, file});
  const ToolRun inNewtons = RunShipped({dir.Write("n.csv", "case,size,material,axial\nshort,M12,A2-70,12500\n")});
  EXPECT_EQ(run.out.substr(0, run.out.find("\nwide")) + "\n", inNewtons.out);
  EXPECT_NE(run.out.find("\nwide,M12,A2-70,,,,,,,,,,,,,ERROR: cell F4 holds a value right of the header's last "
                         "column\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\ntext,M12,A2-70,,,,,,,,,,,,,\"ERROR: axial load \"\"12 kN\"\" is not a number"),
            std::string::npos)
      << run.out;
  const auto checked = WhatWasChecked(ReportElements(dir.Read("report.html")));
  using Words = std::vector<std::string>;
  EXPECT_EQ(Texts(RowHeaded(checked, "Read with")), (Words{"Read with", "worksheet \"Cases\"; axial in kN"}));
  EXPECT_EQ(Texts(RowHeaded(checked, "Cases")), (Words{"Cases", file, "SHA-256 " + Sha256Hex(bytes)}))
      << "the report names the workbook's SHA-256";
  // The first ERROR by the worksheet's row, as the summary names it.
  EXPECT_EQ(Texts(RowHeaded(checked, "First ERROR")), (Words{"First ERROR", "row 4"}));
}

TEST(WorkbookCases, OptionsThatDoNotFitAreRefused) {
  ScratchDirectory dir;
  const std::string workbook = kWorkbooks + "/GeneratedCases.xlsx";
  const std::string csv = dir.Write("cases.csv", "case;axial\na;1\n");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--decimal-comma", workbook},
       workbook + ": --decimal-comma is for text files: a workbook stores its numbers without a decimal mark of its "
                  "own\n"},
      {{"--sheet", "Loads", csv}, csv + ": --sheet picks a worksheet of an Excel workbook, but this is a text file\n"},
      {{dir.Write("broken.xlsx", std::string("PK\x03\x04", 4) + "not a zip at all")}, ""},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunShipped(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments.back();
    EXPECT_EQ(run.out, "");
    if (!c.message.empty()) {
      EXPECT_EQ(run.err, c.message);
    }
    EXPECT_FALSE(run.err.empty());
  }
}

}  // namespace
}  // namespace karnwell::loadset
