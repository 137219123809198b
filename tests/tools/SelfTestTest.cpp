// karnwell-batch --self-test: the built-in reference cases pass on the
// program as built, a changed expectation fails and names its case, and the
// data files beside the program are reported but never change the verdict.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "ScratchDirectory.h"
#include "ToolProcess.h"
#include "data/BoltDataLoader.h"
#include "data/Sha256.h"
#include "karnwell-batch/BatchOptions.h"
#include "loadset/CaseRun.h"
#include "loadset/verification/ReferenceCases.h"
#include "loadset/verification/ReferenceData.h"
#include "loadset/verification/SelfTest.h"

namespace karnwell::loadset::test {

using karnwell::test::ScratchDirectory;
namespace {

std::string ResourceText(const std::string& name) {
  std::ifstream in(std::string(KARNWELL_RESOURCES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A directory holding the data files as shipped.
void WriteShippedFiles(const ScratchDirectory& dir) {
  dir.Write(kShippedSizes.name, kShippedSizes.bytes);
  dir.Write(kShippedMaterials.name, kShippedMaterials.bytes);
}

struct SelfTestRun {
  int status;
  std::string out;
};

SelfTestRun RunOn(std::string_view cases, const ScratchDirectory& dir) {
  std::ostringstream out;
  const int status = RunSelfTest(cases, dir.Path().string(), out);
  return {status, out.str()};
}

// The built-in table with one field of one case replaced.
std::string WithField(const std::string& caseId, std::size_t field, const std::string& text) {
  std::istringstream in{std::string(kReferenceCasesCsv)};
  std::string table;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(caseId + ",")) {
      std::size_t begin = 0;
      for (std::size_t i = 0; i < field; ++i) begin = line.find(',', begin) + 1;
      line.replace(begin, line.find(',', begin) - begin, text);
    }
    table += line + "\n";
  }
  return table;
}

TEST(SelfTest, BuiltInDataAreTheShippedFiles) {
  EXPECT_EQ(kShippedSizes.bytes, ResourceText("BoltData.csv"));
  EXPECT_EQ(kShippedMaterials.bytes, ResourceText("BoltMaterial.csv"));
  EXPECT_EQ(kReferenceCasesCsv, ResourceText("verification/ReferenceCases.csv"));
  EXPECT_EQ(kShippedSizes.sha256, Sha256Hex(kShippedSizes.bytes));
  EXPECT_EQ(kShippedMaterials.sha256, Sha256Hex(kShippedMaterials.bytes));

  // The shipped rows first, in file order, then the extra ones.
  BoltSizeTable sizes;
  BoltMaterialTable materials;
  LoadReferenceTables(sizes, materials);
  BoltSizeTable shippedSizes;
  BoltMaterialTable shippedMaterials;
  LoadBoltSizes(std::string(KARNWELL_RESOURCES_DIR) + "/BoltData.csv", shippedSizes);
  LoadBoltMaterials(std::string(KARNWELL_RESOURCES_DIR) + "/BoltMaterial.csv", shippedMaterials);
  ASSERT_EQ(sizes.Length(), shippedSizes.Length() + 1);
  for (std::int32_t i = 0; i < shippedSizes.Length(); ++i) {
    EXPECT_EQ(sizes[i].name, shippedSizes[i].name);
    EXPECT_EQ(sizes[i].area, shippedSizes[i].area);
  }
  EXPECT_EQ(sizes[shippedSizes.Length()].name, "Zero area");
  EXPECT_EQ(sizes[shippedSizes.Length()].area, 0.0);
  ASSERT_EQ(materials.Length(), shippedMaterials.Length());
  EXPECT_EQ(materials[5].name, shippedMaterials[5].name);
  EXPECT_EQ(materials[5].ultimate, shippedMaterials[5].ultimate);
}

TEST(SelfTest, EveryReferenceCasePasses) {
  ScratchDirectory dir;
  WriteShippedFiles(dir);
  const SelfTestRun run = RunOn(kReferenceCasesCsv, dir);
  EXPECT_EQ(run.status, kExitAllOk) << run.out;
  const std::size_t cases = ReadReferenceCases(kReferenceCasesCsv).size();
  EXPECT_NE(run.out.find("Self-test PASSED: all " + std::to_string(cases) + " reference cases"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("FAIL R"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  BoltData.csv: as shipped\n    SHA-256 " + std::string(kShippedSizes.sha256) + "\n"),
            std::string::npos);
  EXPECT_NE(
      run.out.find("  BoltMaterial.csv: as shipped\n    SHA-256 " + std::string(kShippedMaterials.sha256) + "\n"),
      std::string::npos);
}

TEST(SelfTest, AChangedExpectationFailsAndNamesItsCase) {
  // Fields: 9 is area, 15 is p2, 21 is the result.
  const struct {
    std::string caseId;
    std::size_t field;
    std::string text;
    std::string difference;
  } cases[] = {
      {"R03", 15, "-24.20", "  differs: p2 expected \"-24.20\", obtained \"-24.19\"\n"},
      {"R23", 21, "FAIL", "  differs: result expected \"FAIL\", obtained \"OK\"\n"},
      {"R27", 21, "ERROR: Floating point overflow",
       "  differs: result expected \"ERROR: Floating point overflow\", obtained \"ERROR: Floating point division by "
       "zero\"\n"},
      {"R25", 9, "58.00", "  differs: area expected \"58.00\", obtained \"\"\n"},
  };
  ScratchDirectory dir;
  WriteShippedFiles(dir);
  for (const auto& c : cases) {
    const SelfTestRun run = RunOn(WithField(c.caseId, c.field, c.text), dir);
    EXPECT_EQ(run.status, kExitSomeFailed) << c.caseId;
    EXPECT_NE(run.out.find(c.difference + "  FAIL " + c.caseId + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Self-test FAILED: 1 of 30 reference cases does not give its expected values: " +
                           c.caseId + "\n"),
              std::string::npos)
        << run.out;
  }
}

TEST(SelfTest, DataFilesBesideTheProgramAreReportedButDoNotDecide) {
  // M10's area edited beside the program: the cases still run on the rows
  // built in, so R01 keeps its area of 58.00.
  std::string editedSizes(kShippedSizes.bytes);
  editedSizes.replace(editedSizes.find("M10,58.0"), 8, "M10,60.0");
  ScratchDirectory dir;
  dir.Write(kShippedSizes.name, editedSizes);
  const SelfTestRun run = RunOn(kReferenceCasesCsv, dir);
  EXPECT_EQ(run.status, kExitAllOk) << run.out;
  EXPECT_NE(run.out.find("  BoltData.csv: EDITED\n    SHA-256 " + Sha256Hex(editedSizes) + "\n    shipped " +
                         kShippedSizes.sha256 + "\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  BoltMaterial.csv: MISSING or unreadable\n    shipped " +
                         std::string(kShippedMaterials.sha256) + "\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Self-test PASSED"), std::string::npos);
}

TEST(SelfTest, ADataFilesPlaceGivenHeadsTheirPartInsteadOfTheProgramsFolder) {
  ScratchDirectory dir;
  WriteShippedFiles(dir);
  const SelfTestRun beside = RunOn(kReferenceCasesCsv, dir);
  const std::string besideHeading = "\nData files beside the program, in " + dir.Path().string() +
                                    "\n(the window and karnwell-batch read these; the self-test does not):\n";
  ASSERT_NE(beside.out.find(besideHeading), std::string::npos) << beside.out;
  const std::string place = "Data files opened in the page:\n";
  std::ostringstream out;
  EXPECT_EQ(RunSelfTest(kReferenceCasesCsv, dir.Path().string(), out, place), kExitAllOk);
  // The same text, the heading alone replaced; the files are still those
  // of the directory.
  std::string expected = beside.out;
  expected.replace(expected.find(besideHeading), besideHeading.size(), "\n" + place);
  EXPECT_EQ(out.str(), expected);
}

TEST(SelfTest, DataFileStates) {
  const struct {
    const char* bytes;  // null for no file
    DataFileState state;
  } cases[] = {
      {nullptr, DataFileState::Missing},
      {"", DataFileState::Edited},
      {"x", DataFileState::Edited},
  };
  for (const auto& c : cases) {
    ScratchDirectory dir;
    if (c.bytes != nullptr) dir.Write(kShippedSizes.name, std::string_view(c.bytes));
    std::string sha256;
    EXPECT_EQ(CheckDataFile(kShippedSizes, dir.Path().string(), sha256), c.state) << (c.bytes ? c.bytes : "none");
    EXPECT_EQ(sha256, c.bytes ? Sha256Hex(c.bytes) : "");
  }
  // A shipped file with one more line break is no longer the shipped file.
  ScratchDirectory dir;
  dir.Write(kShippedSizes.name, std::string(kShippedSizes.bytes) + "\n");
  std::string sha256;
  EXPECT_EQ(CheckDataFile(kShippedSizes, dir.Path().string(), sha256), DataFileState::Edited);
}

TEST(SelfTest, ABrokenTableCannotRun) {
  ScratchDirectory dir;
  for (const std::string& table : {std::string(), std::string("case,covers\nR01,x\n"),
                                  WithField("R01", 0, "\"R01") /* a quote left open */}) {
    const SelfTestRun run = RunOn(table, dir);
    EXPECT_EQ(run.status, kExitErrorOrCannotRun) << table;
    EXPECT_TRUE(run.out.starts_with("Self-test cannot run: ")) << run.out;
  }
}

TEST(SelfTest, TakesNoCasesOrDataFiles) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--self-test", "cases.csv"}, {"--self-test", "--list"}, {"--sizes", "s.csv", "--self-test"},
           {"--self-test", "--materials=m.csv"}, {"--decimal-comma", "--self-test"}, {"--self-test", "--sheet=Loads"}}) {
    std::string error;
    EXPECT_FALSE(batch::ParseBatchOptions(arguments, error).has_value()) << arguments.back();
    EXPECT_EQ(error,
              "--self-test runs its own cases on its own data rows, so it takes no cases file, --list, --sizes, "
              "--materials, --decimal-comma or --sheet");
  }
  std::string error;
  const auto options = batch::ParseBatchOptions({"--self-test"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_TRUE(options->selfTest);
}

TEST(SelfTest, TheBuiltToolPassesAndReportsItsOwnFiles) {
  const ToolRun run = RunTool({"--self-test"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("Self-test of karnwell-batch ")) << run.out;
  EXPECT_TRUE(run.out.ends_with(" reference cases give their expected values.\n")) << run.out;
  // The build puts the shipped files beside the tool.
  EXPECT_NE(run.out.find("  BoltData.csv: as shipped\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace karnwell::loadset::test
