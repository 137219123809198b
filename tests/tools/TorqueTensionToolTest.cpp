// karnwell-batch --torque-tension run as a user runs it: the standard's own
// 30 tests (Table 6 of NASA-STD-5020B, as resources/verification holds
// them) give the figures its example works out, and problems give an exit
// status of 2, a message and no figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "ToolProcess.h"

namespace karnwell::loadset::test {

using karnwell::test::ScratchDirectory;
namespace {

// The data file shipped with the resources, so the test also guards that file against changes.
const std::string kTable6 = std::string(KARNWELL_RESOURCES_DIR) + "/verification/TorqueTensionTable6.csv";

// 4721 lbf, 0.254, 0.644, 0.353, 1097 lbf, s = 2.145 and 0.498 as the
// standard rounds them.
const std::string kTable6Figures =
    "figure,value\n"
    "tests,30\n"
    "preload_nominal,4720.63\n"
    "nut_factor,0.2542\n"
    "variation_max,0.6438\n"
    "variation_min,0.3531\n"
    "standard_deviation,1096.96\n"
    "tolerance_factor,2.1450\n"
    "variation_90_95,0.4984\n";

// Compares the output as a whole, so the order of the figures, their decimals and the absence of
// further lines are checked along with the values.
TEST(TorqueTensionTool, GivesTheStandardsExampleFromItsThirtyTests) {
  const ToolRun run = RunTool({"--torque-tension", kTable6});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, kTable6Figures);
}

// The file name "-" stands for standard input. The lines end in CR LF and the header carries
// units, so both must be handled on this path too.
TEST(TorqueTensionTool, ReadsTheTestsFromStandardInput) {
  const ToolRun run = RunTool({"--torque-tension", "-"},
                              "torque [lbf*in],diameter [in],preload [lbf]\r\n450,0.375,4000\r\n450,0.375,6000\r\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The mean of 4000 and 6000 lbf is 5000, and the nut factor is 450 / (0.375 * 5000) = 0.24.
  EXPECT_NE(run.out.find("tests,2\npreload_nominal,5000.00\nnut_factor,0.2400\n"), std::string::npos) << run.out;
}

TEST(TorqueTensionTool, ProblemsGiveAMessageAndNoFigures) {
  ScratchDirectory dir;
  // A single test is one short of the smallest number the table covers.
  const std::string one = dir.Write("one.csv", "torque,diameter,preload\n50,10,20000\n");
  const std::string twoTorques = dir.Write("two.csv", "torque,diameter,preload\n50,10,20000\n51,10,20000\n");
  // Only the path is formed and no file is written, so opening it must fail.
  const std::string missing = dir.PathOf("missing.csv");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } runs[] = {
      {{"--torque-tension", one}, one + ": Table 5 gives the tolerance factor for 2 to 100 tests, and the file holds 1"},
      {{"--torque-tension", twoTorques},
       twoTorques + ": line 3: torque \"51\" differs from \"50\" on line 2: the tests must all be at one torque and one "
                    "diameter"},
      {{"--torque-tension", missing}, "Cannot open file " + missing},
      {{"--torque-tension"}, "Option --torque-tension needs a file name\nTry \"karnwell-batch --help\"."},
  };
  for (const auto& run : runs) {
    const ToolRun result = RunTool(run.arguments);
    EXPECT_EQ(result.status, 2) << run.message;
    EXPECT_EQ(result.out, "");
    // The whole of standard error is compared, so a second message or a missing line end would
    // fail.
    EXPECT_EQ(result.err, run.message + "\n");
  }
}

// Adds one foreign option at a time to a command that is valid without it, so the refusal can only
// come from that option. The same text is expected for each.
TEST(TorqueTensionTool, TakesNoOptionOfACaseRun) {
  const std::string refusal =
      "--torque-tension reads its file of tests alone, so it takes no cases file, --list, --self-test, --report, "
      "--sheet, --sizes, --materials, --geometry, --value or --lenient\nTry \"karnwell-batch --help\".\n";
  // None of the files named here is created by the test. Getting the refusal instead of a message
  // about opening them shows that the options are judged first.
  for (const std::vector<std::string>& others : std::vector<std::vector<std::string>>{
           {"cases.csv"}, {"--list"}, {"--self-test"}, {"--report", "r.html"}, {"--sheet", "Tests"},
           {"--sizes", "s.csv"}, {"--materials", "m.csv"}, {"--geometry", "g.csv"}, {"--value", "fs_yield=1.25"},
           {"--lenient"}}) {
    std::vector<std::string> arguments = {"--torque-tension", kTable6};
    arguments.insert(arguments.end(), others.begin(), others.end());
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2) << others.front();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, refusal) << others.front();
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
