// The torque–tension figures: Table 5 and its rule between rows, the
// figures of small sets worked by hand, units and dialects, and every
// problem that stops the figures with its message.
#include "loadset/methods/nasa5020b/TorqueTension.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "loadset/CaseRun.h"
#include "text/TextUtils.h"

namespace karnwell::loadset::test {
namespace {

// What one run leaves behind, with figures and messages kept apart so that a test can show a
// stopped run writes no figures.
struct TestsRun {
  int status = -1;
  std::string results;
  std::string messages;
};

// Runs the figures on text in memory; the name "tests.csv" opens no file here and only comes back
// as the prefix of each message.
TestsRun RunOn(const std::string& tests, bool decimalComma = false) {
  std::istringstream in(tests);
  std::ostringstream results;
  std::ostringstream messages;
  TestsRun run;
  run.status = RunTorqueTension(in, "tests.csv", decimalComma, results, messages);
  run.results = results.str();
  run.messages = messages.str();
  return run;
}

// The same preloads at the same torque and diameter, in the units given.
std::string Tests(const std::string& header, const std::string& torque, const std::string& diameter,
                  const std::vector<std::string>& preloads, char separator = ',') {
  std::string text = header + "\n";
  // Torque and diameter repeat on every row because the figures need all tests at one of each. The
  // header passed in must use the same separator and end with the preload column.
  for (const std::string& preload : preloads) text += torque + separator + diameter + separator + preload + "\n";
  return text;
}

TEST(TorqueTensionTest, ToleranceFactorsAreTable5sWithTheLowerRowBetweenRows) {
  // A count between two rows takes the row below it: 31 and 34 tests both get 2.145, the factor of
  // 30, and 79 gets 1.931, the factor of 70. As the factor falls with more tests, this takes the
  // larger of the two neighbours.
  const struct {
    std::size_t tests;
    double factor;
  } cases[] = {{2, 31.092}, {3, 8.306},  {10, 2.856}, {29, 2.157}, {30, 2.145}, {31, 2.145}, {34, 2.145},
               {35, 2.094}, {69, 1.944}, {70, 1.931}, {79, 1.931}, {80, 1.908}, {99, 1.890}, {100, 1.875}};
  for (const auto& c : cases) {
    // Stops the test on an empty optional, since reading its value on the next line would be
    // undefined.
    ASSERT_TRUE(ToleranceFactor(c.tests).has_value()) << c.tests;
    EXPECT_EQ(*ToleranceFactor(c.tests), c.factor) << c.tests;
  }
  // Outside 2 to 100 tests there is no factor at all, neither the nearest row's nor an
  // extrapolated one.
  for (const std::size_t tests : {0u, 1u, 101u, 1000u}) EXPECT_FALSE(ToleranceFactor(tests).has_value()) << tests;
}

// 9, 10 and 11 kN: mean 10, sample deviation 1, extremes 10 % either way.
TEST(TorqueTensionTest, FiguresOfASmallSetAreTheHandWorkedOnes) {
  // Out of order on purpose: neither the smallest nor the largest comes last, so extremes taken
  // from the ends of the list would show.
  const std::vector<double> preloads = {11.0, 9.0, 10.0};
  // Torque in N*mm, diameter in mm, then the newtons in one unit of preload, here kN: 20000 / (10
  // * 10 * 1000) = 0.2.
  const TorqueTensionFigures figures = FiguresOfTests(preloads, 20000.0, 10.0, 1000.0);
  EXPECT_EQ(figures.tests, 3u);
  EXPECT_EQ(figures.preloadNominal, 10.0);
  EXPECT_EQ(figures.nutFactor, 0.2);  // 20 N*m over 10 mm and 10 kN
  // Both variations are positive fractions of the mean, (11 - 10) / 10 and (10 - 9) / 10; the
  // tolerance leaves room for rounding, as 0.1 has no exact binary form.
  EXPECT_NEAR(figures.variationMax, 0.1, 1e-15);
  EXPECT_NEAR(figures.variationMin, 0.1, 1e-15);
  // Divided by one less than the number of tests: sqrt((1 + 1 + 0) / 2) = 1. Dividing by 3 would
  // give about 0.816.
  EXPECT_EQ(figures.standardDeviation, 1.0);
  EXPECT_EQ(figures.toleranceFactor, 8.306);
  // Tolerance factor times deviation over mean: 8.306 * 1 / 10.
  EXPECT_DOUBLE_EQ(figures.variation9095, 0.8306);
}

TEST(TorqueTensionTest, WritesEachFigureInItsRowAndDigits) {
  // The set worked by hand above, now in newtons: mean and deviation grow a thousandfold, while
  // the nut factor and the variations stay as they were.
  const TestsRun run = RunOn(Tests("torque,diameter,preload", "20", "10", {"11000", "9000", "10000"}));
  EXPECT_EQ(run.status, kExitAllOk) << run.messages;
  EXPECT_EQ(run.messages, "");
  EXPECT_EQ(run.results,
            "figure,value\ntests,3\npreload_nominal,10000.00\nnut_factor,0.2000\nvariation_max,0.1000\n"
            "variation_min,0.1000\nstandard_deviation,1000.00\ntolerance_factor,8.3060\nvariation_90_95,0.8306\n");
}

// The nut factor is the same in any consistent units; the preloads are
// written in their column's unit.
TEST(TorqueTensionTest, ReadsEachColumnInTheUnitItsHeaderNames) {
  const std::vector<std::string> pounds = {"4000", "5000", "6000"};
  const std::vector<std::string> kips = {"4", "5", "6"};
  const std::string nutFactor = "nut_factor,0.2400\n";
  // Each set comes to 450 lbf*in over 0.375 in and 5000 lbf, so 450 / (0.375 * 5000) = 0.24. The
  // second has its columns in another order and 37.5 lbf*ft, which is 450 / 12; in the third,
  // 9.525 mm is 0.375 * 25.4.
  for (const std::string& tests :
       {Tests("torque [lbf*in],diameter [in],preload [lbf]", "450", "0.375", pounds),
        std::string("preload [lbf],torque [lbf*ft],diameter [in]\n4000,37.5,0.375\n5000,37.5,0.375\n6000,37.5,0.375\n"),
        Tests("torque [lbf*in],diameter [mm],preload [kip]", "450", "9.525", kips),
        Tests("torque [N*mm],diameter [in],preload [lbf]", "50843.17306242751", "0.375", pounds)}) {
    const TestsRun run = RunOn(tests);
    EXPECT_EQ(run.status, kExitAllOk) << tests << run.messages;
    EXPECT_NE(run.results.find(nutFactor), std::string::npos) << tests << run.results;
  }
  // The mean must come out as 5 kip, not as the 22241.11 N it equals.
  const TestsRun kip = RunOn(Tests("torque [lbf*in],diameter [in],preload [kip]", "450", "0.375", kips));
  EXPECT_NE(kip.results.find("preload_nominal,5.00\n"), std::string::npos) << kip.results;
  EXPECT_NE(kip.results.find("standard_deviation,1.00\n"), std::string::npos) << kip.results;
  // Without units: N*m, mm and N.
  const TestsRun metric = RunOn(Tests("torque,diameter,preload", "24", "10", {"9000", "10000", "11000"}));
  // 24 N*m is 24000 N*mm, and 24000 / (10 * 10000) = 0.24.
  EXPECT_NE(metric.results.find("nut_factor,0.2400\n"), std::string::npos) << metric.results;
}

TEST(TorqueTensionTest, ASemicolonFileWithDecimalCommasGetsItsFiguresSo) {
  // The decimal separator is shared state outside the run, so a run that left the comma set would
  // change how later code reads and writes numbers.
  const char kept = DecimalSeparator();
  const TestsRun run = RunOn(Tests("torque;diameter;preload", "24", "10", {"9000,5", "10000", "10999,5"}, ';'), true);
  EXPECT_EQ(run.status, kExitAllOk) << run.messages;
  // The results take the input's semicolon as well, since a comma between fields could not be told
  // from a decimal comma.
  EXPECT_NE(run.results.find("figure;value\ntests;3\npreload_nominal;10000,00\nnut_factor;0,2400\n"),
            std::string::npos)
      << run.results;
  EXPECT_EQ(DecimalSeparator(), kept);
}

TEST(TorqueTensionTest, ProblemsStopTheFiguresWithAMessage) {
  const std::string h = "torque,diameter,preload\n";
  // Two sound records, the fewest Table 5 covers, so that a case using them stops for its header,
  // unit or separator and not for its count.
  const std::string two = "450,10,5000\n450,10,6000\n";
  const struct {
    std::string tests;
    // Without the file name and line end, which the loop adds; an empty one stands for the long
    // --decimal-comma message spelt out there.
    std::string message;
    bool decimalComma = false;
  } cases[] = {
      {"", "No header line: the first line must name the columns torque, diameter, preload"},
      {"torque,diameter,preload,case\n" + two,
       "Unknown column \"case\" in the header; the accepted columns are: torque, diameter, preload"},
      {"torque,,preload\n", "Column 2 of the header has no name; the accepted columns are: torque, diameter, preload"},
      {"torque,diameter\n450,10\n",
       "The header names no column \"preload\": the tests need the columns torque, diameter, preload"},
      {"torque,diameter,torque\n", "Column \"torque\" appears twice in the header"},
      {"torque [lbf*inch],diameter,preload\n" + two,
       "Unknown unit \"lbf*inch\" in column \"torque [lbf*inch]\": torques are given in N*m, N*mm, lbf*in or lbf*ft"},
      {"torque,diameter [cm],preload\n" + two,
       "Unknown unit \"cm\" in column \"diameter [cm]\": lengths are given in mm or in"},
      {"torque,diameter,preload [kg]\n" + two,
       "Unknown unit \"kg\" in column \"preload [kg]\": loads are given in N, daN, kN, MN, lbf or kip"},
      {h + two, "", true},
      {h + "450,10\n", "The record on line 2 has 2 fields, the header 3"},
      {h + "450,10,\"5000\n", "Malformed CSV record on line 2: a quoted field is not closed before the end of the input"},
      {h + "450,10,5000\n450,10,\n", "line 3: preload is empty"},
      {h + "450,10,5000\n450,10,5 kN\n", "line 3: preload \"5 kN\" is not a number"},
      {h + "450,10,5000\n450,10,1e400\n", "line 3: preload \"1e400\" is too large a number"},
      {"torque;diameter;preload\n450;10;5000\n450;10;5000,5\n",
       "line 3: preload \"5000,5\" is not a number (a decimal comma: give --decimal-comma to read decimal commas)"},
      {"torque;diameter;preload\n450;10.5;5000\n", "line 2: diameter \"10.5\" is not a number (write decimals with "
       "\",\" and no thousands separator)", true},
      {h + "1e306,10,5000\n", "line 2: torque \"1e306\" N*m is too large a number in N*mm"},
      {h + "450,0,5000\n", "line 2: diameter must be above 0, not \"0\""},
      {h + "-450,10,5000\n", "line 2: torque must be above 0, not \"-450\""},
      {h + "450,10,-0\n", "line 2: preload must be above 0, not \"-0\""},
      {h + "450,10,5000\n460,10,5000\n",
       "line 3: torque \"460\" differs from \"450\" on line 2: the tests must all be at one torque and one diameter"},
      {h + "450,10,5000\n450,10.0,5000\n450,10.5,5000\n",
       "line 4: diameter \"10.5\" differs from \"10\" on line 2: the tests must all be at one torque and one diameter"},
      {h, "Table 5 gives the tolerance factor for 2 to 100 tests, and the file holds none"},
      {h + "450,10,5000\n", "Table 5 gives the tolerance factor for 2 to 100 tests, and the file holds 1"},
  };
  // Some cases turn on values rather than text: "10.0" agrees with "10" and only "10.5" is
  // refused, while 1e306 N*m is a valid number until the factor of 1000 to N*mm takes it past the
  // range of a double.
  for (const auto& c : cases) {
    const TestsRun run = RunOn(c.tests, c.decimalComma);
    const std::string message =
        c.message.empty() ? "--decimal-comma needs a file separated by \";\" or tabs: in a comma-separated file a "
                            "decimal comma would split the number into two fields"
                          : c.message;
    EXPECT_EQ(run.status, kExitErrorOrCannotRun) << c.tests;
    // Compares the whole text, so a second message after the first would fail too.
    EXPECT_EQ(run.messages, "tests.csv: " + message + "\n") << c.tests;
    EXPECT_EQ(run.results, "") << c.tests;
  }
}

TEST(TorqueTensionTest, OneHundredTestsAreTheMost) {
  std::string tests = "torque,diameter,preload\n";
  for (int i = 0; i < 100; ++i) tests += "450,10," + std::to_string(5000 + i) + "\n";
  const TestsRun hundred = RunOn(tests);
  EXPECT_EQ(hundred.status, kExitAllOk) << hundred.messages;
  // The line end in the pattern keeps a longer count such as 1000 from matching.
  EXPECT_NE(hundred.results.find("tests,100\n"), std::string::npos);
  EXPECT_NE(hundred.results.find("tolerance_factor,1.8750\n"), std::string::npos);
  // The added record has the same torque and diameter, so only the count can stop this run; the
  // message then says "more than 100" instead of giving the number.
  const TestsRun more = RunOn(tests + "450,10,5000\n");
  EXPECT_EQ(more.status, kExitErrorOrCannotRun);
  EXPECT_EQ(more.messages,
            "tests.csv: Table 5 gives the tolerance factor for 2 to 100 tests, and the file holds more than 100\n");
}

}  // namespace
}  // namespace karnwell::loadset::test
