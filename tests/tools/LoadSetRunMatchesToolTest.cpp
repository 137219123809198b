// The built karnwell-batch and the engine's entry point called as a page
// calls it (data files handed over as bytes, the report to a stream) on the
// same files: results, summary, report and exit status, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "ToolProcess.h"
#include "WorkbookBuilder.h"
#include "loadset/LoadSetRun.h"

namespace karnwell::loadset::test {
namespace {

using karnwell::test::ScratchDirectory;

// The last area is a 5 and the letter O, so it does not parse whole as a number. The row "loose
// row" of plain.csv uses that size, which brings the bad line into a case.
const std::string kSizes = "# sizes\nM12,84.3\nM50,50\nLoose,5O\n";
const std::string kMaterials = "Grade 8.8 (up to M16),640,800\nA2-70,450,700\n";

// Each run goes through the built program first, then through ReadLoadSetTables and RunLoadSet in
// this process, with the same files and matching options. Neither side is compared with a stored
// result, so a change made to both passes here.
TEST(LoadSetRunMatchesTool, TheToolsBytesAreTheEntryPointsBytes) {
  ScratchDirectory dir;
  const std::string sizes = dir.Write("sizes.csv", kSizes);
  const std::string materials = dir.Write("materials.csv", kMaterials);
  // The quoted case name holds the separator and angle brackets, so it has to survive both CSV
  // quoting and the report's HTML. M7 is not among the sizes.
  const std::string plain = dir.Write(
      "plain.csv",
      "case,size,material,axial,shear\n"
      "flange 1,M12,Grade 8.8 (up to M16),12000,3000\n"
      "flange 2,M12,Grade 8.8 (up to M16),30000,8000\n"
      "\"lid, <left>\",M50,A2-70,4000,1000\n"
      "typed,M12,A2-70,12 kN,1\n"
      "loose row,Loose,A2-70,100,1\n"
      "lid right,M7,A2-70,4000,1000\n");
  // Semicolons separate the fields here, which leaves the comma free for decimals: "12,5" under
  // axial [kN] is 12.5 kN, or 12500 N, and "1,5e3" is 1500 lbf.
  const std::string semicolons = dir.Write("semicolons.csv",
                                           "case;size;material;axial [kN];shear [lbf]\r\n"
                                           "a;M12;A2-70;12,5;300\r\n"
                                           "b;M50;Grade 8.8 (up to M16);30;1,5e3\r\n"
                                           "c;M7;A2-70;1;1\r\n");
  // The sheet has no case or shear column. Its second data row lacks the material cell and holds
  // an error value as its axial load.
  const std::string workbook = dir.Write(
      "cases.xlsx", karnwell::test::ZipBytes(karnwell::test::WorkbookEntries({{"Loads", karnwell::test::WorksheetXml(
                                                   "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>size</t></is></c>"
                                                   "<c r=\"B1\" t=\"inlineStr\"><is><t>material</t></is></c>"
                                                   "<c r=\"C1\" t=\"inlineStr\"><is><t>axial</t></is></c></row>"
                                                   "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>M12</t></is></c>"
                                                   "<c r=\"B2\" t=\"inlineStr\"><is><t>A2-70</t></is></c>"
                                                   "<c r=\"C2\"><v>1234.5</v></c></row>"
                                                   "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>M50</t></is></c>"
                                                   "<c r=\"C3\" t=\"e\"><v>#DIV/0!</v></c></row>")}})));
  const struct {
    const char* what;
    std::string cases;
    // Filled by position, so the order of the fields matters: --lenient goes with false in the
    // first, --decimal-comma with true in the second, then come sheet and title. Change a run's
    // options and arguments together.
    LoadSetOptions options;
    std::vector<std::string> arguments;  // the same options on the command line
  } runs[] = {
      {"strict", plain, {}, {}},
      {"lenient", plain, {false, false, std::nullopt, "", MethodKind::VonMises, {}}, {"--lenient"}},
      {"decimal comma, units", semicolons, {true, true, std::nullopt, "Flange <B> & lid", MethodKind::VonMises, {}},
       {"--decimal-comma", "--title", "Flange <B> & lid"}},
      {"workbook", workbook, {true, false, std::string("Loads"), "", MethodKind::VonMises, {}}, {"--sheet", "Loads"}},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    const std::string reportPath = dir.PathOf("report.html");
    std::vector<std::string> arguments = {"--sizes", sizes, "--materials", materials, "--report", reportPath};
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    arguments.push_back(run.cases);
    const ToolRun tool = RunTool(arguments);
    // Binary mode keeps line ends as they were written; a text-mode read on Windows would turn CR
    // LF into LF and spoil the byte comparison.
    std::ifstream reportFile(reportPath, std::ios::binary);
    const std::string toolReport{std::istreambuf_iterator<char>(reportFile), {}};

    std::string error;
    // The report names inputs by path and digest, so the paths and bytes handed over must be those
    // the tool was given.
    const auto tables = ReadLoadSetTables({sizes, kSizes, sizes}, {materials, kMaterials, materials}, error);
    ASSERT_TRUE(tables) << error;
    std::ifstream cases(run.cases, std::ios::binary);
    std::ostringstream results, messages, report;
    const LoadSetResult result =
        RunLoadSet(*tables, {cases, run.cases, std::nullopt}, run.options, {results, messages, &report});
    EXPECT_EQ(result.exitStatus, tool.status);
    EXPECT_EQ(results.str(), tool.out);
    EXPECT_EQ(messages.str(), tool.err);
    EXPECT_TRUE(result.reportWritten);
    EXPECT_EQ(report.str(), toolReport);
    // The runs reach what they are meant to: results, errors, a report.
    EXPECT_GT(tool.out.size(), 200u) << tool.out;
    EXPECT_NE(tool.out.find("ERROR"), std::string::npos) << tool.out;
    // Two empty reports would also compare equal; the minimum size rules that out.
    EXPECT_GT(toolReport.size(), 2000u);
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
