// Load sets run on two threads at once, one read with decimal commas and
// one with points: each thread reads and writes numbers with its own
// decimal separator, so each gets the results it gets alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include "loadset/LoadSetRun.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

const std::string kSizes = "M12,84.3\nM8,36.6\n";
const std::string kMaterials = "Grade 8.8 (up to M16),640,800\n";
constexpr int kCases = 20000;
constexpr int kRounds = 3;

// Cases with a fraction in every load, written with mark as the decimal
// mark and separator between the fields.
std::string Cases(char separator, char mark) {
  std::string cases = std::string("case") + separator + "size" + separator + "material" + separator + "axial" +
                      separator + "shear\n";
  for (int i = 0; i < kCases; ++i) {
    const std::string n = std::to_string(i);
    cases += "c" + n + separator + (i % 2 ? "M12" : "M8") + separator + "Grade 8.8 (up to M16)" + separator + n +
             mark + "25" + separator + std::to_string(i % 977) + mark + "5\n";
  }
  return cases;
}

struct Output {
  std::string results;
  std::string messages;
  std::string report;
};

Output RunCases(const std::string& cases, bool decimalComma) {
  std::string error;
  const auto tables = ReadLoadSetTables({"sizes.csv", kSizes, ""}, {"materials.csv", kMaterials, ""}, error);
  if (!tables) return {"", error, ""};
  std::istringstream in(cases);
  std::ostringstream results, messages, report;
  LoadSetOptions options;
  options.decimalComma = decimalComma;
  RunLoadSet(*tables, {in, "cases.csv", cases.size()}, options, {results, messages, &report});
  return {results.str(), messages.str(), report.str()};
}

class LoadSetThreads : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // The WebAssembly engine runs in one thread (the page's worker) and has
    // no other to start.
    GTEST_SKIP() << "this build has no threads";
#endif
  }
  // Whatever a test did, the next starts with a point.
  void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(LoadSetThreads, EachThreadReadsWithItsOwnDecimalMark) {
  const std::string points = Cases(',', '.');
  const std::string commas = Cases(';', ',');
  const Output alonePoints = RunCases(points, false);
  const Output aloneCommas = RunCases(commas, true);
  ASSERT_NE(alonePoints.results.find(",84.30,640.00,"), std::string::npos);
  ASSERT_NE(aloneCommas.results.find(";84,30;640,00;"), std::string::npos);
  // Every case is read, as OK or FAIL: none is an ERROR.
  ASSERT_EQ(alonePoints.messages.substr(0, alonePoints.messages.find('\n')),
            "karnwell-batch: 20000 cases: 10704 OK, 9296 FAIL, 0 ERROR");
  ASSERT_EQ(aloneCommas.messages.substr(0, aloneCommas.messages.find('\n')),
            "karnwell-batch: 20000 cases: 10704 OK, 9296 FAIL, 0 ERROR");

  Output pointRuns[kRounds];
  Output commaRuns[kRounds];
  std::thread pointThread([&] {
    for (Output& output : pointRuns) output = RunCases(points, false);
  });
  std::thread commaThread([&] {
    for (Output& output : commaRuns) output = RunCases(commas, true);
  });
  pointThread.join();
  commaThread.join();
  for (int i = 0; i < kRounds; ++i) {
    EXPECT_EQ(pointRuns[i].results, alonePoints.results) << "round " << i;
    EXPECT_EQ(pointRuns[i].messages, alonePoints.messages) << "round " << i;
    EXPECT_EQ(pointRuns[i].report, alonePoints.report) << "round " << i;
    EXPECT_EQ(commaRuns[i].results, aloneCommas.results) << "round " << i;
    EXPECT_EQ(commaRuns[i].messages, aloneCommas.messages) << "round " << i;
    EXPECT_EQ(commaRuns[i].report, aloneCommas.report) << "round " << i;
  }
  // The test's own thread kept its separator throughout.
  EXPECT_EQ(DecimalSeparator(), '.');
}

TEST_F(LoadSetThreads, ANewThreadStartsWithAPoint) {
  SetDecimalSeparator(',');
  char seen = '?';
  std::thread([&] { seen = DecimalSeparator(); }).join();
  EXPECT_EQ(seen, '.');
  EXPECT_EQ(DecimalSeparator(), ',');
}

}  // namespace
}  // namespace karnwell::loadset
