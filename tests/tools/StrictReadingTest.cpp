// Strict reading, the default: a number field must be empty or a plain
// number, and the data rows a case uses must have been read without a
// default or the filter. With --lenient the window's reading is used.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "ToolProcess.h"
#include "loadset/cases/CsvWriter.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

using karnwell::test::ScratchDirectory;
using test::RunTool;
using test::ToolRun;

class StrictReadingTest : public testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator('.');
    sizes_.SetLength(1);
    sizes_[0] = {"M50", 50.0};
    materials_.SetLength(1);
    materials_[0] = {"Strong", 640.0, 800.0};
  }

  CaseOutcome Check(const CaseInputs& inputs, bool strict) {
    StrictReading reading;
    reading.enabled = strict;
    CaseChecker checker(sizes_, materials_, reading);
    CaseOutcome outcome;
    checker.Check(inputs, outcome);
    return outcome;
  }

  BoltSizeTable sizes_;
  BoltMaterialTable materials_;
};

TEST_F(StrictReadingTest, NumberFieldsMustBeEmptyOrPlain) {
  const struct {
    const char* what;
    CaseInputs inputs;
    std::string strictResult;  // empty: the case is checked as without --strict
    std::uint32_t looseFields = 0;  // counted when read leniently
  } cases[] = {
      {"plain numbers", {"M50", "Strong", "5000", "-2000.5", "1.5", "2", "3"}, ""},
      {"the strict syntax's own forms", {"M50", "Strong", " 7 ", "+5", ".5", "5.", "1e3"}, ""},
      {"too small for a double reads as 0", {"M50", "Strong", "1e-400", "2E3", "1e", "-.5", "0"}, ""},
      {"empty fields take their defaults", {"M50", "Strong", "", "", "", "", ""}, ""},
      {"a unit", {"M50", "Strong", "12 kN", "2000", "", "", ""},
       "ERROR: axial load \"12 kN\" is not a number (write the number alone, and its unit in the header, as "
       "\"axial [kN]\"; loads without one are in N)", 1},
      {"a unit on the shear load", {"M50", "Strong", "5000", "5N ", "", "", ""},
       "ERROR: shear load \"5N \" is not a number (write the number alone, and its unit in the header, as "
       "\"shear [kN]\"; loads without one are in N)", 1},
      {"an acceleration in g", {"M50", "Strong", "5000", "", "1.5 g", "", ""},
       "ERROR: acceleration factor \"1.5 g\" is not a number (the acceleration factor is in gn, without a unit)", 1},
      {"a load's unit on a factor", {"M50", "Strong", "5000", "", "", "2 N", ""},
       "ERROR: proof factor \"2 N\" is not a number", 1},
      {"a letter O for a zero", {"M50", "Strong", "1O000", "", "", "", ""},
       "ERROR: axial load \"1O000\" is not a number", 1},
      {"a thousands point and a decimal comma", {"M50", "Strong", "30.000,5", "", "", "", ""},
       "ERROR: axial load \"30.000,5\" is not a number (write decimals with \".\" and no thousands separator)", 1},
      {"a decimal comma", {"M50", "Strong", "5000", "", "2,5", "", ""},
       "ERROR: acceleration factor \"2,5\" is not a number (write decimals with \".\" and no thousands separator)", 1},
      {"a decimal comma and a unit", {"M50", "Strong", "12,5 kN", "", "", "", ""},
       "ERROR: axial load \"12,5 kN\" is not a number (write decimals with \".\" and no thousands separator)", 1},
      {"two points", {"M50", "Strong", "5000", "", "", "1.2.3", ""},
       "ERROR: proof factor \"1.2.3\" is not a number", 1},
      {"letters only", {"M50", "Strong", "5000", "", "", "", "abc"},
       "ERROR: ultimate factor \"abc\" is not a number", 1},
      {"beyond the double range", {"M50", "Strong", "1e400", "", "", "", ""},
       "ERROR: axial load \"1e400\" is not a number", 1},
      {"a tab before the digits", {"M50", "Strong", "\t7", "", "", "", ""},
       "ERROR: axial load \"\t7\" is not a number", 1},
      {"the first bad field in column order", {"M50", "Strong", "5000", "1 O", "x", "", "3 kN"},
       "ERROR: shear load \"1 O\" is not a number", 3},
      {"an unknown size still comes first", {"M13", "Strong", "1O000", "", "", "", ""}, "ERROR: Unknown size \"M13\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CaseOutcome lenient = Check(c.inputs, false);
    const CaseOutcome strict = Check(c.inputs, true);
    EXPECT_EQ(lenient.looseFields, c.looseFields);
    if (c.strictResult.empty()) {
      ASSERT_NE(strict.verdict, CaseVerdict::Error) << strict.result;
      EXPECT_EQ(NumberTexts(strict), NumberTexts(lenient));
      EXPECT_EQ(strict.result, lenient.result);
    } else {
      EXPECT_EQ(strict.verdict, CaseVerdict::Error);
      EXPECT_EQ(strict.result, c.strictResult);
      EXPECT_EQ(NumberTexts(strict), NumberTexts(CaseOutcome{}));
      // Without --strict the same case is read as the window reads it.
      if (c.inputs.size == "M50") {
        EXPECT_NE(lenient.verdict, CaseVerdict::Error) << lenient.result;
      }
    }
  }
}

TEST(StrictReadingTool, DataRowsReadByDefaultOrThroughTheFilterAreErrors) {
  ScratchDirectory dir;
  const std::string sizes = dir.Write("sizes.csv",
                                      "# sizes\n"
                                      "M50,50\n"
                                      "Unit,84.3 mm2\n"
                                      "Blank,\n"
                                      "Word,abc\n"
                                      ",60\n");
  const std::string materials = dir.Write("materials.csv",
                                          "Strong,640,800\n"
                                          "Loose,640 MPa,800\n"
                                          "NoProof,,800\n");
  const std::string cases = dir.Write("cases.csv",
                                      "case,size,material,axial,shear\n"
                                      "clean,M50,Strong,5000,2000\n"
                                      "unit,Unit,Strong,5000,2000\n"
                                      "blank,Blank,Strong,5000,2000\n"
                                      "word,Word,Strong,5000,2000\n"
                                      "nameless,M10,Strong,5000,2000\n"
                                      "loose,M50,Loose,5000,2000\n"
                                      "no proof,M50,NoProof,5000,2000\n"
                                      "both,Unit,Loose,1O000,2000\n");
  const std::vector<std::string> expected = {
      "OK",
      "ERROR: area \"84.3 mm2\" on line 3 of " + sizes + " is not a number",
      "ERROR: area on line 4 of " + sizes + " is empty",
      "ERROR: area \"abc\" on line 5 of " + sizes + " is not a number",
      "ERROR: name on line 6 of " + sizes + " is empty",
      "ERROR: proof \"640 MPa\" on line 2 of " + materials + " is not a number",
      "ERROR: proof on line 3 of " + materials + " is empty",
      "ERROR: area \"84.3 mm2\" on line 3 of " + sizes + " is not a number",
  };
  const ToolRun strict = RunTool({"--sizes", sizes, "--materials", materials, cases});
  const ToolRun lenient = RunTool({"--lenient", "--sizes", sizes, "--materials", materials, cases});
  // Strict reading is the default; --strict names it for older scripts.
  const ToolRun named = RunTool({"--strict", "--sizes", sizes, "--materials", materials, cases});
  EXPECT_EQ(named.out, strict.out);
  EXPECT_EQ(named.status, strict.status);
  EXPECT_EQ(strict.status, 2);
  EXPECT_EQ(lenient.status, 1) << lenient.out;  // the default proof of 260 fails
  std::istringstream strictRows(strict.out);
  std::istringstream lenientRows(lenient.out);
  std::string strictRow;
  std::string lenientRow;
  std::getline(strictRows, strictRow);
  std::getline(lenientRows, lenientRow);
  EXPECT_EQ(strictRow, lenientRow);
  for (const std::string& result : expected) {
    ASSERT_TRUE(std::getline(strictRows, strictRow));
    ASSERT_TRUE(std::getline(lenientRows, lenientRow));
    if (result == "OK") {
      EXPECT_EQ(strictRow, lenientRow);
    } else {
      std::string field = ",,,,,,,,,,,,,";
      AppendCsvField(field, result);
      EXPECT_TRUE(strictRow.ends_with(field)) << strictRow;
      // With --lenient the case is checked as the window would.
      EXPECT_EQ(lenientRow.find("ERROR"), std::string::npos) << lenientRow;
    }
  }
}

// A load set from a spreadsheet in another locale, and loads typed with
// their unit: each an ERROR that says why, unless --lenient asks for the
// window's reading, whose leniency the summary then reports.
TEST(StrictReadingTool, LocaleAndUnitSlipsAreErrorsUnlessLenient) {
  ScratchDirectory dir;
  const std::string sizes = dir.Write("sizes.csv", "M12,84.3\n");
  const std::string materials = dir.Write("materials.csv", "Grade 8.8,640,800\n");
  const std::string cases = dir.Write("cases.csv",
                                      "case,size,material,axial,shear\n"
                                      "decimal comma,M12,Grade 8.8,\"30.000,5\",0\n"
                                      "unit,M12,Grade 8.8,12 kN,0\n");
  const ToolRun strict = RunTool({"--sizes", sizes, "--materials", materials, cases});
  EXPECT_EQ(strict.status, 2);
  EXPECT_EQ(strict.out.substr(strict.out.find('\n') + 1),
            "decimal comma,M12,Grade 8.8,,,,,,,,,,,,,\"ERROR: axial load \"\"30.000,5\"\" is not a number (write "
            "decimals with \"\".\"\" and no thousands separator)\"\n"
            "unit,M12,Grade 8.8,,,,,,,,,,,,,\"ERROR: axial load \"\"12 kN\"\" is not a number (write the number "
            "alone, and its unit in the header, as \"\"axial [kN]\"\"; loads without one are in N)\"\n");
  EXPECT_EQ(strict.err.find("plain"), std::string::npos) << strict.err;

  // Read as the window reads them: 30.0005 N and 12 N, both far from failing.
  const ToolRun lenient = RunTool({"--lenient", "--sizes", sizes, "--materials", materials, cases});
  EXPECT_EQ(lenient.status, 0) << lenient.err;
  EXPECT_NE(lenient.out.find("decimal comma,M12,Grade 8.8,84.30,640.00,800.00,0.36,0.00,"), std::string::npos);
  EXPECT_TRUE(lenient.err.ends_with("2 fields were not plain numbers and were read as the window reads them; first: "
                                    "line 2, axial \"30.000,5\" read as 30.0005\n"))
      << lenient.err;

  const ToolRun both = RunTool({"--strict", "--lenient", cases});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.out, "");
  EXPECT_TRUE(both.err.starts_with("--strict and --lenient cannot both be given\n")) << both.err;
}

}  // namespace
}  // namespace karnwell::loadset
