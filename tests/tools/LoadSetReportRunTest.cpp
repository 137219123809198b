// karnwell-batch --report run as a process: the report beside the
// unchanged CSV and summary, the same bytes from the same files, the exact
// inputs named by SHA-256, hostile names as text, a report that cannot be
// written, a large set drawn as densities with its FAIL cases on top, and
// the report of --method nasa-std-5020b: its cases at their ratios, the
// checks that govern, the values given for the run and the defaults used.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ReportElements.h"
#include "ScratchDirectory.h"
#include "ToolProcess.h"
#include "data/Sha256.h"

namespace karnwell::loadset::test {
namespace {

using karnwell::test::ReportElement;
using karnwell::test::ReportElements;
using karnwell::test::ScratchDirectory;
using Words = std::vector<std::string>;

const std::string kThreeCases =
    "case,size,material,axial,shear\n"
    "flange 1,M12,Grade 8.8 (up to M16),12000,3000\n"
    "flange 2,M12,Grade 8.8 (up to M16),30000,8000\n"
    "lid right,M7,Grade 8.8 (up to M16),4000,1000\n";

class LoadSetReportRun : public testing::Test {
 protected:
  void SetUp() override {
    sizes_ = dir_.Write("sizes.csv", "M12,84.3\nM50,50\n");
    materials_ = dir_.Write("materials.csv", "Grade 8.8 (up to M16),640,800\n");
  }

  ToolRun Run(std::vector<std::string> arguments, const std::string& input = {}) {
    std::vector<std::string> all = {"--sizes", sizes_, "--materials", materials_};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunTool(all, input);
  }

  std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  ScratchDirectory dir_;
  std::string sizes_;
  std::string materials_;
};

TEST_F(LoadSetReportRun, BesideTheUnchangedOutputTheSameFilesGiveTheSameReport) {
  const std::string cases = dir_.Write("cases.csv", kThreeCases);
  const ToolRun plain = Run({cases});
  const ToolRun first = Run({"--report", dir_.PathOf("first.html"), "--title", "Joint J-12, rev B", cases});
  const ToolRun second = Run({"--report=" + dir_.PathOf("second.html"), "--title=Joint J-12, rev B", cases});
  EXPECT_EQ(first.status, 2);
  EXPECT_EQ(first.out, plain.out);
  EXPECT_EQ(first.err, plain.err);
  const std::string report = dir_.Read("first.html");
  EXPECT_EQ(dir_.Read("second.html"), report);

  EXPECT_TRUE(report.starts_with("<!DOCTYPE html>"));
  const std::vector<ReportElement> page = ReportElements(report);
  EXPECT_EQ(Texts(Named(page, "h1")), Words{"Joint J-12, rev B"});
  const auto checked = WhatWasChecked(page);
  EXPECT_EQ(Texts(RowHeaded(checked, "Results")), (Words{"Results", "3 cases: 1 OK, 1 FAIL, 1 ERROR"}));
  EXPECT_EQ(Texts(RowHeaded(checked, "Lowest margin of safety")),
            (Words{"Lowest margin of safety",
                   "-0.55 (ms_ultimate), case \"flange 2\", size \"M12\", material \"Grade 8.8 (up to M16)\""}));
  // "lid right", on line 4, names a size the sizes file does not have.
  EXPECT_EQ(Texts(RowHeaded(checked, "First ERROR")), (Words{"First ERROR", "line 4"}));
  // Each input by name with the SHA-256 of its bytes.
  for (const auto& [role, name, path] : {std::tuple{"Cases", "cases.csv", cases},
                                         {"Sizes", "sizes.csv", sizes_},
                                         {"Materials", "materials.csv", materials_}}) {
    const std::vector<ReportElement> row = RowHeaded(checked, role);
    EXPECT_EQ(Texts(row), (Words{role, path, "SHA-256 " + Sha256Hex(dir_.Read(name))})) << name;
    EXPECT_TRUE(row.size() == 3 && row[2].HasClass("sha")) << name;
  }
  // Nothing but the report and the inputs is left in the folder.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.Path())) ++entries;
  EXPECT_EQ(entries, 5U);
}

TEST_F(LoadSetReportRun, CasesFromStandardInputAreNamedSoAndDigestedAsRead) {
  const ToolRun run = Run({"--report", dir_.PathOf("report.html")}, kThreeCases);
  EXPECT_EQ(run.status, 2);
  const std::vector<ReportElement> page = ReportElements(dir_.Read("report.html"));
  const std::vector<ReportElement> row = RowHeaded(WhatWasChecked(page), "Cases");
  EXPECT_EQ(Texts(row), (Words{"Cases", "standard input", "SHA-256 " + Sha256Hex(kThreeCases)}));
  EXPECT_TRUE(row.size() == 3 && row[2].HasClass("sha"));
  EXPECT_EQ(Texts(Named(page, "h1")), Words{"Load-set report"});
}

TEST_F(LoadSetReportRun, DataFilesBesideTheProgramAreNamedByTheirNamesAloneWithTheirDigests) {
  // Where the program lies differs from machine to machine; the page does not.
  const std::string cases = dir_.Write("cases.csv", kThreeCases);
  const ToolRun run = RunTool({"--report", dir_.PathOf("report.html"), cases});
  EXPECT_EQ(run.status, 2) << run.err;
  const std::string report = dir_.Read("report.html");
  const std::filesystem::path folder = std::filesystem::path(BuiltToolPath()).parent_path();
  const auto checked = WhatWasChecked(ReportElements(report));
  for (const auto& [role, name] : {std::pair{"Sizes", "BoltData.csv"}, {"Materials", "BoltMaterial.csv"}}) {
    const std::optional<std::string> digest = FileSha256Hex((folder / name).string());
    ASSERT_TRUE(digest.has_value()) << name;
    const std::vector<ReportElement> row = RowHeaded(checked, role);
    EXPECT_EQ(Texts(row), (Words{role, std::string(name) + " (beside karnwell-batch)", "SHA-256 " + *digest})) << name;
    EXPECT_TRUE(row.size() == 3 && row[2].HasClass("sha")) << name;
  }
  EXPECT_EQ(report.find(folder.string()), std::string::npos);
}

TEST_F(LoadSetReportRun, HostileNamesAreTextWhereverTheyAppear) {
  // A marker that would be an element if it reached the page unescaped, in
  // every text from outside: title, cases file name, case, size and
  // material names, and an error message that quotes a name.
  const std::string tag = "<x-hostile onload='run()'>";
  const std::string escaped = "&lt;x-hostile onload=&#39;run()&#39;&gt;";
  materials_ = dir_.Write("materials.csv", "Grade 8.8 (up to M16),640,800\nMat " + tag + ",300,400\n");
  sizes_ = dir_.Write("sizes.csv", "M12,84.3\nM " + tag + ",20\n");
#ifdef _WIN32
  // Windows refuses "<" and ">" in a file name: there the cases file has a
  // plain one, and its name is not among the places.
  const std::string casesName = "cases.csv";
  const std::size_t places = 13;
#else
  const std::string casesName = "cases " + tag + ".csv";
  const std::size_t places = 14;
#endif
  const std::string cases = dir_.Write(casesName,
                                       "case,size,material,axial,shear\n"
                                       "\"ok " + tag + "\",M " + tag + ",Mat " + tag + ",100,10\n"
                                       "\"bad " + tag + "\",M13 " + tag + ",Mat " + tag + ",100,10\n");
  const ToolRun run = Run({"--report", dir_.PathOf("report.html"), "--title", "Title " + tag, cases});
  EXPECT_EQ(run.status, 2) << run.err;
  const std::string report = dir_.Read("report.html");
  EXPECT_EQ(report.find("<x-hostile"), std::string::npos);
  // A reader sees the names as they were written.
  const std::vector<ReportElement> page = ReportElements(report);
  EXPECT_TRUE(Named(page, "x-hostile").empty());
  EXPECT_EQ(Texts(Named(page, "h1")), Words{"Title " + tag});
  // title and heading, file name, summary (case, size, material), the
  // lowest-margin table (case, size, material), the pair table (size,
  // material, case), the error table (case, message): 14 places in all.
  EXPECT_EQ(Occurrences(report, escaped), places) << report;
}

TEST_F(LoadSetReportRun, AReportThatCannotBeWrittenStopsTheRunAndLeavesTheOldOne) {
  const std::string cases = dir_.Write("cases.csv", kThreeCases);
  const std::string missing = dir_.PathOf("no such folder/report.html");
  const ToolRun run = Run({"--report", missing, cases});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Cannot write the report \"" + missing + "\": the folder does not exist\n");

  // A run that stops on its cases file does not touch an existing report.
  const std::string old = dir_.Write("report.html", "the old report");
  const ToolRun badHeader = Run({"--report", old, dir_.Write("bad.csv", "case,colour\n")});
  EXPECT_EQ(badHeader.status, 2);
  EXPECT_EQ(dir_.Read("report.html"), "the old report");
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "report.html.part-1"));
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_.Path())) ++entries;
  EXPECT_EQ(entries, 5U);  // sizes, materials, cases, bad, report
}

TEST_F(LoadSetReportRun, OptionsThatDoNotGoTogether) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } kCases[] = {
      {{"--title", "T", "cases.csv"}, "--title heads the report: give --report FILE as well"},
      {{"--report", "r.html", "--list"}, "--list checks no cases, so it makes no report"},
      {{"--report"}, "Option --report needs a file name"},
      {{"--report", "r.html", "--title"}, "Option --title needs a text"},
  };
  for (const auto& c : kCases) {
    const ToolRun run = Run(c.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message + "\nTry \"karnwell-batch --help\".\n");
  }
}

TEST_F(LoadSetReportRun, ALargeSetIsDrawnAsDensitiesWithItsFailCasesOnTop) {
  // 12 000 cases, one in four a FAIL.
  std::string cases = "case,size,material,axial,shear\n";
  for (int i = 0; i < 12000; ++i) {
    cases += "c" + std::to_string(i) + ",M50,Grade 8.8 (up to M16)," + std::to_string(i % 4 == 0 ? 12000 + i : i % 3000) +
             "," + std::to_string(i % 977) + "\n";
  }
  const ToolRun run = Run({"--report", dir_.PathOf("report.html"), dir_.Write("cases.csv", cases)});
  EXPECT_EQ(run.status, 1);
  const std::vector<ReportElement> page = ReportElements(dir_.Read("report.html"));
  EXPECT_FALSE(Named(page, "g", "density").empty());
  const std::vector<ReportElement> captions = Named(page, "figcaption");
  ASSERT_FALSE(captions.empty());
  const std::string& caption = captions[0].text;  // the interaction plot's
  EXPECT_NE(caption.find("The 12000 cases are more than 5000, so they are drawn as densities"), std::string::npos);
  EXPECT_NE(caption.find("at most 2000: here 2000 of 3000, those of highest utilisation."), std::string::npos);
  // The FAIL points drawn: every circle of the FAIL group.
  ASSERT_EQ(Named(page, "g", "fail").size(), 1U);
  std::size_t points = 0;
  for (const ReportElement& circle : Named(page, "circle")) points += circle.group == "fail" ? 1 : 0;
  EXPECT_EQ(points, 2000U);
  EXPECT_TRUE(Named(page, "g", "ok").empty());
}

// Cases of the NASA-STD-5020B check on a size of area 50 and a material
// of ultimate strength 1000, so Ptu-allow is 50 000 N; with FF and FSu 1,
// p1 to p4 lie at ratios that are exact binary fractions.
const std::string kNasaCases =
    "case,size,material,axial,shear,shear_plane,shear_allowable,shear_strength,minor_area\n"
    "p1,M10,Test,25000,10000,body,40000,,\n"     // Rt 0.5, Rs 0.25
    "p2,M10,Test,0,20000,threads,40000,,\n"      // Rt 0, Rs 0.5
    "p3,M10,Test,50000,30000,threads,,500,60\n"  // Rt 1, Rs 1 (Psu-allow by Eq. 13)
    "p4,M10,Test,10000,0,,,,\n"                  // Rt 0.2, no shear
    "p5,M10,Test,20000,5000,body,,500,\n"        // Psu-allow by Eq. 12
    "bad,M10,Test,1000,1000,thread,,500,60\n";

// The fields of each row of a results table by its case, from the
// header's names; the rows hold no quoted separator but the ERROR's.
std::map<std::string, std::map<std::string, std::string>> ResultsByCase(const std::string& results) {
  std::istringstream lines(results);
  std::vector<std::string> header;
  std::map<std::string, std::map<std::string, std::string>> rows;
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    if (header.empty()) {
      header = fields;
      continue;
    }
    for (std::size_t i = 0; i < fields.size() && i < header.size(); ++i) rows[fields[0]][header[i]] = fields[i];
  }
  return rows;
}

TEST_F(LoadSetReportRun, TheNasa5020bReportShowsEachCaseAtItsRatiosWithTheChecksThatGovern) {
  sizes_ = dir_.Write("sizes.csv", "M10,50\n");
  materials_ = dir_.Write("materials.csv", "Test,600,1000\n");
  const std::string geometry = dir_.Write("geometry.csv", "M10,10\n");
  const std::string cases = dir_.Write("cases.csv", kNasaCases);
  // The values in another order than the method's columns.
  const std::vector<std::string> method = {"--geometry", geometry, "--method", "nasa-std-5020b",
                                           "--value", "fs_yield=1.25", "--value", "diameter [in]=0.375",
                                           "--value", "fitting_factor=1", "--value", "fs_ultimate=1"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = method;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const ToolRun plain = Run(with({cases}));
  const ToolRun first = Run(with({"--report", dir_.PathOf("first.html"), "--title", "Bracket", cases}));
  const ToolRun second = Run(with({"--report", dir_.PathOf("second.html"), "--title", "Bracket", cases}));
  EXPECT_EQ(first.status, 2) << first.err;
  EXPECT_EQ(first.out, plain.out);
  EXPECT_EQ(first.err, plain.err);
  const std::string report = dir_.Read("first.html");
  EXPECT_EQ(dir_.Read("second.html"), report);
  const std::vector<ReportElement> page = ReportElements(report);

  const auto checked = WhatWasChecked(page);
  EXPECT_EQ(Texts(RowHeaded(checked, "Method")),
            (Words{"Method", "nasa-std-5020b: the fastener check of NASA-STD-5020B"}));
  const std::vector<ReportElement> geometryRow = RowHeaded(checked, "Geometry");
  EXPECT_EQ(Texts(geometryRow), (Words{"Geometry", geometry, "SHA-256 " + Sha256Hex(dir_.Read("geometry.csv"))}));
  EXPECT_TRUE(geometryRow.size() == 3 && geometryRow[2].HasClass("sha"));

  // The values in the order of the method's columns, each name as given.
  const auto table = [&](const std::string& cls) {
    std::vector<Words> rows;
    const std::vector<ReportElement> tables = Named(page, "table", cls);
    if (tables.size() == 1) {
      for (const auto& row : Rows(Inside(page, tables[0]))) rows.push_back(Texts(row));
    }
    return rows;
  };
  EXPECT_EQ(table("values"), (std::vector<Words>{{"given for the whole run (--value)", "value"},
                                                 {"fitting_factor", "1"},
                                                 {"fs_ultimate", "1"},
                                                 {"fs_yield", "1.25"},
                                                 {"diameter [in]", "0.375"}}));
  // The defaults as the summary's last line names them: "NAME (N cases)".
  const std::string marker = "Defaults used: ";
  const std::size_t from = plain.err.find(marker);
  ASSERT_NE(from, std::string::npos) << plain.err;
  std::vector<Words> defaults = {{"default used", "OK and FAIL cases"}};
  static const std::regex entry(R"re(([^,(]+) \((\d+) cases?\)(, |\n))re");
  const std::string line = plain.err.substr(from + marker.size());
  for (std::sregex_iterator it(line.begin(), line.end(), entry), end; it != end; ++it) {
    defaults.push_back({(*it)[1], (*it)[2]});
  }
  EXPECT_GE(defaults.size(), 4U) << plain.err;
  EXPECT_EQ(table("defaults"), defaults);

  // The lowest margins: each case's ms_min and governing column as the
  // results give them.
  const auto results = ResultsByCase(plain.out);
  const std::vector<Words> lowest = table("lowest");
  ASSERT_EQ(lowest.size(), 6U);  // the header and the five checked cases
  for (std::size_t i = 1; i < lowest.size(); ++i) {
    const Words& row = lowest[i];
    ASSERT_EQ(row.size(), 10U);
    const auto& result = results.at(row[0]);
    EXPECT_EQ(row[7], result.at("ms_min")) << row[0];
    EXPECT_EQ(row[8], result.at("governing")) << row[0];
    EXPECT_EQ(row[9], result.at("result")) << row[0];
    if (i > 1) EXPECT_LE(std::stod(lowest[i - 1][7]), std::stod(row[7])) << row[0];
  }

  // The cases at their ratios: the plot reaches 1.25, 256 pixels to 1 from
  // the origin at (60, 380); a circle where the body is in the shear plane,
  // a square where the threads are, in the colour of the verdict.
  const struct {
    const char* name;
    double x, y;
    const char* shape;
  } kPoints[] = {
      {"p1", 188, 316, "circle"}, {"p2", 60, 252, "rect"}, {"p3", 316, 124, "rect"}, {"p4", 111.2, 380, "circle"}};
  const std::vector<ReportElement> pictures = Named(page, "svg");
  ASSERT_EQ(pictures.size(), 2U);
  const std::vector<ReportElement> marks = Inside(page, pictures[0]);
  for (const auto& point : kPoints) {
    const std::string group = results.at(point.name).at("result") == "OK" ? "ok" : "fail";
    std::size_t found = 0;
    for (const ReportElement& mark : marks) {
      if (mark.group != "ok" && mark.group != "fail") continue;
      const bool circle = mark.name == "circle";
      const double x = circle ? mark.Number("cx") : mark.Number("x") + mark.Number("width") / 2;
      const double y = circle ? mark.Number("cy") : mark.Number("y") + mark.Number("height") / 2;
      if (std::abs(x - point.x) > 0.051 || std::abs(y - point.y) > 0.051) continue;
      ++found;
      EXPECT_EQ(mark.name, point.shape) << point.name;
      EXPECT_EQ(mark.group, group) << point.name;
    }
    EXPECT_EQ(found, 1U) << point.name;
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
