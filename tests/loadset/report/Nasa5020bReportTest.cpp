// The report page of the NASA-STD-5020B check as its reader reads it: the
// method and the geometry file in "What was checked", the values given for
// the whole run and the defaults the OK and FAIL cases used, with how many,
// the lowest margins with their ratios, shear plane and the check that
// governs, the same for each size and material pair, and the histogram's
// words; where there were no values or defaults, a sentence that says so.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "ReportElements.h"
#include "loadset/report/ReportPage.h"

namespace karnwell::loadset::test {
namespace {

using karnwell::test::ReportElement;
using karnwell::test::ReportElements;
using TextRows = std::vector<std::vector<std::string>>;

// Entry i is the text for bit i of a case's defaults mask, so the order here fixes both the
// meaning of the masks below and the rows expected in the defaults table.
const std::array<std::string, 3> kDefaultTexts = {"acceleration 1", "diameter from BoltGeometry.csv",
                                                  "tension_allowable Ftu*As"};

// One case as a line of test data. Page carries it field by field into a Nasa5020bCase, so a field
// added here has no effect until Page sets it too.
struct Fastener {
  const char* name;
  const char* size;
  // Kept in step with size by hand: M12 is row 0 and M8 is row 1. The material row is 0 for every
  // case, so the cases form two pairs.
  std::int32_t sizeRow;
  CaseVerdict verdict;
  double tension, shear;
  // Empty for a case without a shear plane, as c has; its cell in the table of lowest margins is
  // then blank.
  std::optional<ShearPlane> plane;
  double margin;
  const char* governing;
  // A mask over kDefaultTexts: 0b101 is the acceleration and the tension_allowable default,
  // without the diameter.
  std::uint32_t defaults;
  const char* result;
};

// The margins are out of order on purpose of the tables: the file order a, b, c, d, e must come
// out as e, b, c, a, with the ERROR case d left out. The counts, worst case and lines in Page and
// in the tests are written out by hand from these rows, so a change here must be carried to them.
const Fastener kFasteners[] = {
    {"a", "M12", 0, CaseVerdict::Ok, 0.5, 0.25, ShearPlane::Body, 0.8, "ms_von_mises_yield", 0b101, "OK"},
    {"b", "M12", 0, CaseVerdict::Fail, 0.6, 0.72, ShearPlane::Threads, -0.02, "ms_interaction", 0b001, "FAIL"},
    {"c", "M8", 1, CaseVerdict::Ok, 0.95, 0.0, std::nullopt, 0.05, "ms_tension_ultimate", 0b111, "OK"},
    // An ERROR case uses no default the report counts, whatever it was given.
    {"d", "M8", 1, CaseVerdict::Error, 0, 0, std::nullopt, 0, "", 0b111, "ERROR: fs_ultimate is needed"},
    {"e", "M8", 1, CaseVerdict::Fail, 0.0, 1.3, ShearPlane::Body, -0.23, "ms_shear_ultimate", 0b100, "FAIL"},
};

// Builds the whole page and reads it back as elements, so that the tests compare what a reader
// sees. With withCases false the collector stays empty and the counts are zero, while the heading
// stays the same.
std::vector<ReportElement> Page(const std::vector<RunValue>& values, bool withCases = true) {
  ReportCollector cases;
  std::size_t line = 2;
  for (const Fastener& f : kFasteners) {
    if (!withCases) break;
    Nasa5020bCase fastener;
    fastener.verdict = f.verdict;
    fastener.result = f.result;
    fastener.tensionRatio = f.tension;
    fastener.shearRatio = f.shear;
    fastener.plane = f.plane;
    fastener.lowestMargin = f.margin;
    fastener.governing = f.governing;
    fastener.sizeRow = f.sizeRow;
    fastener.materialRow = 0;
    fastener.defaults = f.defaults;
    fastener.defaultTexts = kDefaultTexts;
    cases.Add({f.name, f.size, "Grade 8.8", line++}, fastener);
  }
  ReportHeading heading;
  heading.title = "Bracket";
  heading.program = "karnwell-batch 9.9";
  heading.inputs = {{"Cases", "cases.csv", "ab12"}, {"Sizes", "BoltData.csv", "cd34"},
                    {"Materials", "BoltMaterial.csv", "ef56"}, {"Geometry", "BoltGeometry.csv", "0789"}};
  heading.reading = "fields separated by \",\", decimal mark \".\"";
  heading.method = MethodKind::Nasa5020b;
  heading.values = values;
  // The counts go to the page beside the collector and are not worked out from it, so both must
  // describe the same five cases.
  CaseCounts counts;
  counts.cases = withCases ? 5 : 0;
  counts.failed = withCases ? 2 : 0;
  counts.errors = withCases ? 1 : 0;
  // Case e, with the lowest margin of the five rows. Without cases it stays unset.
  if (withCases) counts.worst = WorstCase{"e", "M8", "Grade 8.8", -0.23, "ms_shear_ultimate"};
  counts.firstErrorLine = withCases ? 5 : 0;
  return ReportElements(ReportPage(heading, counts, cases));
}

TextRows TextsOf(const std::vector<std::vector<ReportElement>>& rows) {
  TextRows texts;
  for (const auto& row : rows) texts.push_back(Texts(row));
  return texts;
}

// The rows of the table of class cls, header first; none when there is no
// such table.
TextRows TableRows(const std::vector<ReportElement>& page, const std::string& cls) {
  const std::vector<ReportElement> tables = Named(page, "table", cls);
  // Two tables of one class give no rows either, so a comparison with expected rows also fails
  // when a table appears twice.
  if (tables.size() != 1) return {};
  return TextsOf(karnwell::test::Rows(Inside(page, tables[0])));
}

TEST(Nasa5020bReport, WhatWasCheckedNamesTheMethodAndTheGeometryFile) {
  // Page sets no count of OK cases: the 2 OK in the results row are 5 cases less 2 FAIL and 1
  // ERROR.
  EXPECT_EQ(TextsOf(WhatWasChecked(Page({}))),
            (TextRows{{"Program", "karnwell-batch 9.9"},
                  {"Method", "nasa-std-5020b: the fastener check of NASA-STD-5020B"},
                  {"Cases", "cases.csv", "SHA-256 ab12"},
                  {"Sizes", "BoltData.csv", "SHA-256 cd34"},
                  {"Materials", "BoltMaterial.csv", "SHA-256 ef56"},
                  {"Geometry", "BoltGeometry.csv", "SHA-256 0789"},
                  {"Read with", "fields separated by \",\", decimal mark \".\""},
                  {"Results", "5 cases: 2 OK, 2 FAIL, 1 ERROR"},
                  {"Lowest margin of safety",
                   "-0.23 (ms_shear_ultimate), case \"e\", size \"M8\", material \"Grade 8.8\""},
                  {"First ERROR", "line 5"}}));
}

TEST(Nasa5020bReport, TheValuesForTheRunAndEachDefaultUsedWithItsOkAndFailCases) {
  // The angle brackets in the last value must reach the reader as text; written into the page as
  // they are, they would read as a tag and the cell would not match.
  const std::vector<ReportElement> page =
      Page({{"fs_ultimate", "1.4"}, {"diameter [in]", "0.25"}, {"shear_plane", "<body>"}});
  EXPECT_EQ(TableRows(page, "values"), (TextRows{{"given for the whole run (--value)", "value"},
                                             {"fs_ultimate", "1.4"},
                                             {"diameter [in]", "0.25"},
                                             {"shear_plane", "<body>"}}));
  // Bit 0 by a, b and c; bit 1 by c alone; bit 2 by a, c and e; d is an ERROR.
  EXPECT_EQ(TableRows(page, "defaults"), (TextRows{{"default used", "OK and FAIL cases"},
                                               {"acceleration 1", "3"},
                                               {"diameter from BoltGeometry.csv", "1"},
                                               {"tension_allowable Ftu*As", "3"}}));
  // Both tables belong to one section under one heading; comparing the full list of headings also
  // rules out a second one.
  const std::vector<ReportElement> sections = Named(page, "section", "inputs");
  ASSERT_EQ(sections.size(), 1U);
  EXPECT_EQ(Texts(Named(Inside(page, sections[0]), "h2")),
            std::vector<std::string>{"Values for the whole run and defaults used"});
}

TEST(Nasa5020bReport, WithoutValuesOrDefaultsItSaysSo) {
  // No values and no cases at once, so both tables are absent and each has its sentence in the
  // same section.
  const std::vector<ReportElement> page = Page({}, false);
  EXPECT_TRUE(TableRows(page, "values").empty());
  EXPECT_TRUE(TableRows(page, "defaults").empty());
  const std::vector<ReportElement> sections = Named(page, "section", "inputs");
  ASSERT_EQ(sections.size(), 1U);
  EXPECT_EQ(Texts(Named(Inside(page, sections[0]), "p")),
            (std::vector<std::string>{"No value was given for the whole run (--value).",
                                      "No OK or FAIL case used a default."}));
  EXPECT_TRUE(TableRows(page, "lowest").empty());
}

TEST(Nasa5020bReport, TheLowestMarginsNameTheirRatiosShearPlaneAndTheCheckThatGoverns) {
  const std::vector<ReportElement> page = Page({});
  // Lowest margin first, from -0.23 to 0.80, with ratios and margins to two decimals. The line
  // column still gives the place in the file, so sorting must keep each case with its line.
  EXPECT_EQ(TableRows(page, "lowest"),
            (TextRows{{"case", "line", "size", "material", "Rt", "Rs", "shear_plane", "ms_min", "governing", "result"},
                  {"e", "6", "M8", "Grade 8.8", "0.00", "1.30", "body", "-0.23", "ms_shear_ultimate", "FAIL"},
                  {"b", "3", "M12", "Grade 8.8", "0.60", "0.72", "threads", "-0.02", "ms_interaction", "FAIL"},
                  {"c", "4", "M8", "Grade 8.8", "0.95", "0.00", "", "0.05", "ms_tension_ultimate", "OK"},
                  {"a", "2", "M12", "Grade 8.8", "0.50", "0.25", "body", "0.80", "ms_von_mises_yield", "OK"}}));
  // The pairs too are ordered by their lowest margin, so M8 at -0.23 comes before M12 at -0.02
  // although M12 is first in the file. M8 counts 2 cases, c and e, because the ERROR case d is not
  // counted.
  EXPECT_EQ(TableRows(page, "pairs"),
            (TextRows{{"size", "material", "cases", "FAIL", "lowest margin", "governing", "case", "line"},
                  {"M8", "Grade 8.8", "2", "1", "-0.23", "ms_shear_ultimate", "e", "6"},
                  {"M12", "Grade 8.8", "2", "1", "-0.02", "ms_interaction", "b", "3"}}));
  // The message is the case's result without its leading "ERROR: ".
  EXPECT_EQ(TableRows(page, "errors"), (TextRows{{"line", "case", "message"}, {"5", "d", "fs_ultimate is needed"}}));
}

TEST(Nasa5020bReport, ThePicturesAreOfTheRatiosAndOfMsMin) {
  const std::vector<ReportElement> page = Page({});
  // The complete list of headings in page order, so a section added, dropped or moved fails here.
  EXPECT_EQ(Texts(Named(page, "h2")),
            (std::vector<std::string>{"What was checked", "Values for the whole run and defaults used",
                                      "Interaction of tension and shear at ultimate", "Margins of safety",
                                      "The 20 lowest margins of safety", "Lowest margin of each size and material",
                                      "ERROR cases"}));
  const std::vector<ReportElement> pictures = Named(page, "svg");
  // Checked before the pictures are taken by position: the interaction plot is first, the
  // histogram second.
  ASSERT_EQ(pictures.size(), 2U);
  EXPECT_EQ(pictures[0].Attribute("aria-label"), "Interaction plot of tension and shear ratios");
  EXPECT_EQ(Named(Inside(page, pictures[0]), "path", "curve").size(), 2U);
  std::vector<std::string> words = Texts(Named(Inside(page, pictures[1]), "text"));
  // Searched for among the texts, since the histogram's axis labels are text elements as well.
  EXPECT_NE(std::find(words.begin(), words.end(), "0: no margin left"), words.end());
  EXPECT_NE(std::find(words.begin(), words.end(),
                      "ms_min, the lowest margin of safety of each case; FAIL in red, OK in blue"),
            words.end());
}

}  // namespace
}  // namespace karnwell::loadset::test
