// Case tables as spreadsheets save them: ";" or tab between fields, decimal
// commas when the user says so, loads in other units named in the header;
// the results come back in the table's own dialect. Run as the built tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ReportElements.h"
#include "ScratchDirectory.h"
#include "ToolProcess.h"

namespace karnwell::loadset {
namespace {

using karnwell::test::ReportElement;
using karnwell::test::ReportElements;
using karnwell::test::ScratchDirectory;
using test::RunTool;
using test::ToolRun;

const std::string kResultHeader =
    "case,size,material,area,proof,ultimate,axial_stress,shear_stress,p1,p2,von_mises,rf_proof,rf_ultimate,"
    "ms_proof,ms_ultimate,result\n";

// text with every "," turned into separator and, in the numbers, every "."
// into decimal: a comma-and-point table written in another dialect.
std::string InDialect(std::string text, char separator, char decimal) {
  for (char& c : text) {
    if (c == ',') {
      c = separator;
    } else if (c == '.' && decimal != '.') {
      c = decimal;
    }
  }
  return text;
}

class CaseDialect : public testing::Test {
 protected:
  void SetUp() override {
    sizes_ = dir_.Write("sizes.csv", "M50,50\n");
    materials_ = dir_.Write("materials.csv", "Strong,640,800\n");
  }

  ToolRun Run(const std::string& cases, std::vector<std::string> options = {}) {
    std::vector<std::string> arguments = {"--sizes", sizes_, "--materials", materials_};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(dir_.Write("cases.csv", cases));
    return RunTool(arguments);
  }

  ScratchDirectory dir_;
  std::string sizes_;
  std::string materials_;
};

// The same cases in each dialect give the same results, written back in
// that dialect: the numbers the window shows, with its decimal mark.
TEST_F(CaseDialect, EachSeparatorAndDecimalMarkComesBackAsItWent) {
  const std::string cases = "case,size,material,axial,shear\nok,M50,Strong,5000.5,2000\nbig,M50,Strong,40000,0\n";
  const ToolRun plain = Run(cases);
  ASSERT_EQ(plain.status, 1) << plain.err;
  ASSERT_TRUE(plain.out.starts_with(kResultHeader));
  const struct {
    char separator;
    char decimal;
    std::vector<std::string> options;
  } dialects[] = {
      {';', '.', {}}, {'\t', '.', {}}, {';', ',', {"--decimal-comma"}}, {'\t', ',', {"--decimal-comma"}},
  };
  for (const auto& d : dialects) {
    const ToolRun run = Run(InDialect(cases, d.separator, d.decimal), d.options);
    EXPECT_EQ(run.out, InDialect(plain.out, d.separator, d.decimal)) << d.separator << d.decimal;
    EXPECT_EQ(run.status, plain.status);
  }
  // The one row spelled out: decimal commas, ";" between fields.
  EXPECT_EQ(Run("case;size;material;axial\nok;M50;Strong;5000\n", {"--decimal-comma"}).out,
            InDialect(kResultHeader, ';', '.') +
                "ok;M50;Strong;50,00;640,00;800,00;100,00;0,00;100,00;0,00;100,00;2,13;1,78;1,13;0,78;OK\n");
}

TEST_F(CaseDialect, FieldsAreQuotedForTheirOwnSeparator) {
  const ToolRun run = Run("case;size;material;axial\n\"a;b\";M50;Strong;1\n\"c,d\";M50;Strong;1\n");
  EXPECT_NE(run.out.find("\n\"a;b\";M50;"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nc,d;M50;"), std::string::npos) << run.out;
}

// Refusals, each naming what to do: for the whole file on standard error,
// for one field in its row's result.
TEST_F(CaseDialect, MisreadNumbersAreErrorsThatSayWhy) {
  const struct {
    std::string cases;
    std::vector<std::string> options;
    std::string result;  // the result field of the one row
  } cases[] = {
      {"case;axial;size;material\na;30.000,5;M50;Strong\n", {"--decimal-comma"},
       "\"ERROR: axial load \"\"30.000,5\"\" is not a number (write decimals with \"\",\"\" and no thousands "
       "separator)\""},
      {"case;axial;size;material\na;1.000;M50;Strong\n", {"--decimal-comma"},
       "\"ERROR: axial load \"\"1.000\"\" is not a number (write decimals with \"\",\"\" and no thousands "
       "separator)\""},
      {"case;axial;size;material\na;12,5;M50;Strong\n", {},
       "\"ERROR: axial load \"\"12,5\"\" is not a number (a decimal comma: give --decimal-comma to read decimal "
       "commas)\""},
      {"case\tshear\tsize\tmaterial\na\t1,5e3\tM50\tStrong\n", {},
       "\"ERROR: shear load \"\"1,5e3\"\" is not a number (a decimal comma: give --decimal-comma to read decimal "
       "commas)\""},
      {"case;axial;size;material\na;30.000,5;M50;Strong\n", {},
       "\"ERROR: axial load \"\"30.000,5\"\" is not a number (write decimals with \"\".\"\" and no thousands "
       "separator)\""},
      {"case,axial,size,material\na,\"1,000.5\",M50,Strong\n", {},
       "\"ERROR: axial load \"\"1,000.5\"\" is not a number (write decimals with \"\".\"\" and no thousands "
       "separator)\""},
      {"case;axial [kN];size;material\na;12 kN;M50;Strong\n", {},
       "\"ERROR: axial load \"\"12 kN\"\" is not a number (write the number alone, and its unit in the header, as "
       "\"\"axial [kN]\"\"; loads without one are in N)\""},
      {"case;axial [kip];size;material\na;1e305;M50;Strong\n", {},
       "\"ERROR: axial load \"\"1e305\"\" kip is too large a number in N\""},
  };
  for (const auto& c : cases) {
    const ToolRun run = Run(c.cases, c.options);
    EXPECT_EQ(run.status, 2) << c.cases;
    const std::string lastField = run.out.substr(run.out.find("\na") + 1);
    EXPECT_TRUE(lastField.ends_with(c.result + "\n")) << c.cases << "\n" << run.out;
  }
}

TEST_F(CaseDialect, FileLevelRefusals) {
  const struct {
    std::string cases;
    std::vector<std::string> options;
    std::string message;
  } cases[] = {
      {"case,axial\na,1\n", {"--decimal-comma"},
       "--decimal-comma needs a file separated by \";\" or tabs: in a comma-separated file a decimal comma would "
       "split the number into two fields"},
      {"case;axial [kgf]\n", {}, "Unknown unit \"kgf\" in column \"axial [kgf]\": loads are given in N, daN, kN, MN, lbf or kip"},
      {"case;proof_factor [kN]\n", {}, "Column \"proof_factor [kN]\" takes no unit: the design factors have none"},
      {"case\tacceleration [g]\n", {}, "Column \"acceleration [g]\" takes no unit: the acceleration factor is in gn"},
      {"case;size;mass\n", {}, "Unknown column \"mass\" in the header"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Run(c.cases, c.options);
    EXPECT_EQ(run.status, 2) << c.cases;
    EXPECT_EQ(run.out, "") << c.cases;
    EXPECT_NE(run.err.find(": " + c.message), std::string::npos) << run.err;
  }
}

// Each unit against the same load typed in N: the results must be the same
// bytes, because the value read is the exact product rounded once.
TEST_F(CaseDialect, EachUnitReadsAsTheSameLoadInNewtons) {
  const struct {
    const char* unit;
    const char* load;
    const char* inNewtons;
  } units[] = {
      {"N", "7", "7"},
      {"daN", "1250.3", "12503"},
      {"kN", "12.5", "12500"},
      {"MN", "0.0125", "12500"},
      {"lbf", "1000", "4448.2216152605"},
      {"lbf", "1.1", "4.89304377678655"},
      {"kip", "1.5", "6672.33242289075"},
      {"kip", "0.001", "4.4482216152605"},
  };
  for (const auto& u : units) {
    for (const char* column : {"axial", "shear"}) {
      const std::string header = std::string("case;size;material;") + column;
      const ToolRun inUnit = Run(header + " [" + u.unit + "]\nc;M50;Strong;" + u.load + "\n");
      const ToolRun inNewtons = Run(header + "\nc;M50;Strong;" + u.inNewtons + "\n");
      EXPECT_EQ(inUnit.out, inNewtons.out) << column << " " << u.load << " " << u.unit;
      EXPECT_EQ(inUnit.out.find("ERROR"), std::string::npos) << inUnit.out;
    }
  }
  // With decimal commas too, and read leniently as the window reads text.
  EXPECT_EQ(Run("case;size;material;axial [kN]\nc;M50;Strong;12,5\n", {"--decimal-comma"}).out,
            Run("case;size;material;axial\nc;M50;Strong;12500\n", {"--decimal-comma"}).out);
  EXPECT_EQ(Run("case;size;material;axial [kN]\nc;M50;Strong;12.5 kN\n", {"--lenient"}).out,
            Run("case;size;material;axial\nc;M50;Strong;12500\n", {"--lenient"}).out);
}

TEST_F(CaseDialect, TheReportSaysHowTheFileWasRead) {
  const std::string report = dir_.PathOf("report.html");
  const ToolRun run =
      Run("case;size;material;axial [kN];shear\nc;M50;Strong;1,5;0\n", {"--decimal-comma", "--report", report});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<ReportElement> row =
      RowHeaded(WhatWasChecked(ReportElements(dir_.Read("report.html"))), "Read with");
  EXPECT_EQ(Texts(row), (std::vector<std::string>{
                            "Read with", "fields separated by \";\", decimal mark \",\"; axial in kN, shear in N"}));
  EXPECT_TRUE(row.size() == 2 && row[1].Attribute("colspan") == "2");
}

}  // namespace
}  // namespace karnwell::loadset
