/*
 * Runs the whole bolt calculation on text inputs and one-row tables, and checks the texts, the
 * colours and the order in which they reach the sink. MakeTables and Inputs build a case,
 * Calculate writes to a RecordingSink, and the tests read back what it kept. Faults and failed
 * lookups must raise an exception, and the sink then shows how far the output had come. The last
 * test calls the stress and reserve factor functions directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "calc/StressAnalysis.h"
#include "text/Exceptions.h"
#include "text/TextUtils.h"

using karnwell::BoxColour;
using karnwell::ResultBox;

namespace {

// Records what a calculation writes, in order, as a window would show it.
class RecordingSink : public karnwell::ResultSink {
 public:
  // The number is dropped and just the text kept, so the tests compare what a user would read. A
  // second write to a box would replace its text but add another entry to order.
  void WriteResult(ResultBox box, double, const karnwell::AnsiString& text) override {
    texts[box] = text;
    order.push_back("write " + std::to_string(static_cast<int>(box)));
  }
  void SetColour(ResultBox box, BoxColour colour) override {
    colours[box] = colour;
    order.push_back("colour " + std::to_string(static_cast<int>(box)));
  }
  // The map is sorted by box, so the texts come in box order whatever the order of writing. A box
  // never written has no entry, and the shorter list cannot equal the ten texts a case expects.
  std::vector<std::string> Texts() const {
    std::vector<std::string> all;
    for (const auto& [box, text] : texts) all.push_back(text);
    return all;
  }
  std::map<ResultBox, std::string> texts;
  std::map<ResultBox, BoxColour> colours;
  std::vector<std::string> order;
};

struct Tables {
  karnwell::BoltSizeTable sizes;
  karnwell::BoltMaterialTable materials;
};

Tables MakeTables(double area, double proof, double ultimate) {
  Tables t;
  t.sizes.SetLength(1);
  t.sizes[0] = {"S", area};
  t.materials.SetLength(1);
  t.materials[0] = {"G", proof, ultimate};
  return t;
}

// The two zeros are the table indices, which select the one row of each table from MakeTables. The
// default factors equal the values used for unreadable text, so the cases with unreadable factors
// must repeat the worked example's results.
karnwell::CalculationInput Inputs(std::string axial, std::string shear, std::string g = "1.5", std::string kp = "2",
                                  std::string ku = "3") {
  return {axial, shear, g, kp, ku, 0, 0};
}

struct ResultCase {
  const char* what;
  double area, proof, ultimate;
  karnwell::CalculationInput input;
  std::vector<std::string> expected;  // in box order: s, t, P1, P2, VM, RFy, RFu, area, proof, ultimate
  // The colour follows the unrounded factor: 39.84 / 40 = 0.996 shows as 1.00 yet is red, while
  // exactly 1 stays normal.
  BoxColour rfy, rfu;
};

TEST(Calculate, ResultsAndColours) {
  const auto N = BoxColour::Normal;
  const auto R = BoxColour::Red;
  // The worked example: s = 5000 / 50 = 100 and t = 2000 / 50 = 40, so P1 and P2 are 50 plus and
  // minus sqrt(50^2 + 40^2) = 64.03, and VM = sqrt(100^2 + 3 * 40^2) = 121.66. RFy = 640 / (121.66
  // * 1.5 * 2) = 1.75 and RFu = 800 / (121.66 * 1.5 * 3) = 1.46. A zero demand gives 1000000.00
  // instead of a division. Units are dropped, not converted: "2 kN" counts as 2, so t = 0.04.
  const ResultCase cases[] = {
      {"worked example", 50, 640, 800, Inputs("5000", "2000"),
       {"100.00", "40.00", "114.03", "-14.03", "121.66", "1.75", "1.46", "50.00", "640.00", "800.00"}, N, N},
      {"negative loads", 50, 640, 800, Inputs("-5000", "-2000"),
       {"-100.00", "-40.00", "14.03", "-114.03", "121.66", "1.75", "1.46", "50.00", "640.00", "800.00"}, N, N},
      {"compression only", 50, 640, 800, Inputs("-5000", "0"),
       {"-100.00", "0.00", "0.00", "-100.00", "100.00", "2.13", "1.78", "50.00", "640.00", "800.00"}, N, N},
      {"no load", 50, 640, 800, Inputs("", ""),
       {"0.00", "0.00", "0.00", "0.00", "0.00", "1000000.00", "1000000.00", "50.00", "640.00", "800.00"}, N, N},
      {"zero acceleration", 50, 640, 800, Inputs("5000", "2000", "0"),
       {"100.00", "40.00", "114.03", "-14.03", "121.66", "1000000.00", "1000000.00", "50.00", "640.00", "800.00"},
       N, N},
      {"zero proof factor", 50, 640, 800, Inputs("5000", "2000", "1.5", "0"),
       {"100.00", "40.00", "114.03", "-14.03", "121.66", "1000000.00", "1.46", "50.00", "640.00", "800.00"}, N, N},
      {"reserve factor exactly 1", 50, 40, 800, Inputs("2000", "0", "1", "1"),
       {"40.00", "0.00", "40.00", "0.00", "40.00", "1.00", "6.67", "50.00", "40.00", "800.00"}, N, N},
      {"just below 1 shows 1.00 on red", 50, 39.84, 800, Inputs("2000", "0", "1", "1"),
       {"40.00", "0.00", "40.00", "0.00", "40.00", "1.00", "6.67", "50.00", "39.84", "800.00"}, R, N},
      {"negative acceleration", 50, 640, 800, Inputs("5000", "2000", "-1.5"),
       {"100.00", "40.00", "114.03", "-14.03", "121.66", "-1.75", "-1.46", "50.00", "640.00", "800.00"}, R, R},
      {"unreadable acceleration uses 1.5", 50, 640, 800, Inputs("5000", "2000", "abc"),
       {"100.00", "40.00", "114.03", "-14.03", "121.66", "1.75", "1.46", "50.00", "640.00", "800.00"}, N, N},
      {"unreadable factors use 2 and 3", 50, 640, 800, Inputs("5000", "2000", "", "x", "y"),
       {"100.00", "40.00", "114.03", "-14.03", "121.66", "1.75", "1.46", "50.00", "640.00", "800.00"}, N, N},
      {"loads with units", 50, 640, 800, Inputs("5000 N", "2 kN"),
       {"100.00", "0.04", "100.00", "0.00", "100.00", "2.13", "1.78", "50.00", "640.00", "800.00"}, N, N},
      {"overloaded", 58, 640, 800, Inputs("100000", "0"),
       {"1724.14", "0.00", "1724.14", "0.00", "1724.14", "0.12", "0.10", "58.00", "640.00", "800.00"}, R, R},
      {"tiny load, huge reserve", 1, 640, 800, Inputs("1e-100", "0"),
       {"0.00", "0.00", "0.00", "0.00", "0.00", "2.13333333333333E102", "1.77777777777778E102", "1.00",
        "640.00", "800.00"}, N, N},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Tables t = MakeTables(c.area, c.proof, c.ultimate);
    RecordingSink sink;
    karnwell::Calculate(c.input, t.sizes, t.materials, sink);
    EXPECT_EQ(sink.Texts(), c.expected);
    EXPECT_EQ(sink.colours[ResultBox::RFy], c.rfy);
    EXPECT_EQ(sink.colours[ResultBox::RFu], c.rfu);
  }
}

TEST(Calculate, WritesInDisplayOrder) {
  const Tables t = MakeTables(50, 640, 800);
  RecordingSink sink;
  karnwell::Calculate(Inputs("1", "1"), t.sizes, t.materials, sink);
  // The numbers are ResultBox values. The colours of 5 and 6, the reserve factors, wait until both
  // are written, and the values from the tables come last.
  const std::vector<std::string> expected = {"write 0", "write 1", "write 2", "write 3", "write 4", "write 5",
                                             "write 6", "colour 5", "colour 6", "write 7", "write 8", "write 9"};
  EXPECT_EQ(sink.order, expected);
}

TEST(Calculate, FloatingPointFaultsStopBeforeAnyOutput) {
  // 0 / 0 is invalid rather than a division by zero; that case also shows that the axial stress
  // comes first, since the shear's 7 / 0 would raise the other message. 1e300 / 1e-300 = 1e600 and
  // 1e155 squared = 1e310 both exceed a double's 1.8e308. In the third overflow the demand is
  // 1e-150 * 1e-100 * 1e-100 = 1e-350, and 640 / 1e-350 = 6.4e352.
  const struct {
    const char* what;
    double area;
    karnwell::CalculationInput input;
    std::string message;
  } cases[] = {
      {"zero area", 0.0, Inputs("5000", "0"), "Floating point division by zero"},
      {"minus zero area", -0.0, Inputs("5000", "0"), "Floating point division by zero"},
      {"zero area and zero axial load", 0.0, Inputs("0", "7"), "Invalid floating point operation"},
      {"stress beyond the double range", 1e-300, Inputs("1e300", "0"), "Floating point overflow"},
      {"square beyond the double range", 1, Inputs("1e155", "0"), "Floating point overflow"},
      {"reserve factor beyond the range", 1, Inputs("1e-150", "0", "1e-100", "1e-100"), "Floating point overflow"},
      // The demand underflows a double but not the extended format: the
      // quotient overflows instead of dividing by zero.
      {"demand below the double range", 1, Inputs("82657.32262517614", "42", "1e-300", "1e200", "1e-300"),
       "Floating point overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Tables t = MakeTables(c.area, 640, 800);
    RecordingSink sink;
    try {
      karnwell::Calculate(c.input, t.sizes, t.materials, sink);
      ADD_FAILURE() << "no error";
    } catch (const karnwell::Exception& e) {
      // Faults are caught by their common base class, so the message is what tells them apart.
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_TRUE(sink.order.empty());
  }
}

TEST(Calculate, EmptyTablesFailAtTheirFirstLookup) {
  karnwell::BoltSizeTable noSizes;
  karnwell::BoltMaterialTable noMaterials;
  const Tables t = MakeTables(50, 640, 800);
  // One sink serves all three calls, so the first two must leave it empty for the count of 10 at
  // the end to hold.
  RecordingSink sink;

  auto input = Inputs("5000", "2000");
  input.sizeIndex = -1;
  try {
    karnwell::Calculate(input, noSizes, t.materials, sink);
    ADD_FAILURE() << "no error";
  } catch (const karnwell::DynArrayOutOfRange& e) {
    EXPECT_EQ(e.Index(), -1);
    EXPECT_EQ(e.Length(), 0);
  }
  EXPECT_TRUE(sink.order.empty());

  // A material is needed for the reserve factors: nothing is written.
  input = Inputs("5000", "2000");
  input.materialIndex = -1;
  EXPECT_THROW(karnwell::Calculate(input, t.sizes, noMaterials, sink), karnwell::DynArrayOutOfRange);
  EXPECT_TRUE(sink.order.empty());

  // Both reserve factors unbounded: the material is first needed for its
  // proof stress, after the results, the colours and the area.
  input = Inputs("0", "0");
  input.materialIndex = -1;
  EXPECT_THROW(karnwell::Calculate(input, t.sizes, noMaterials, sink), karnwell::DynArrayOutOfRange);
  // Seven results, two colours and the area.
  EXPECT_EQ(sink.order.size(), 10u);
  EXPECT_EQ(sink.order.back(), "write 7");
  EXPECT_EQ(sink.texts[ResultBox::BoltXSect], "50.00");
}

TEST(Calculate, SecondLoadStepRoundsThroughExtendedPrecision) {
  // P1 + P2 and P1 * P2 hold the invariants s and -t^2 to within rounding.
  double p1 = 0;
  double p2 = 0;
  karnwell::PrincipalStresses(100.0, 40.0, p1, p2);
  EXPECT_DOUBLE_EQ(p1 + p2, 100.0);
  EXPECT_NEAR(p1 * p2, -1600.0, 1e-9);
  // P1^2 - P1 * P2 + P2^2 equals (P1 + P2)^2 - 3 * P1 * P2, which here is 100^2 + 3 * 1600 =
  // 14800.
  EXPECT_DOUBLE_EQ(karnwell::VonMisesStress(p1, p2), std::sqrt(100.0 * 100.0 + 3 * 40.0 * 40.0));
  // 800 / (100 * 2 * 4) is exactly 1, so no tolerance is given.
  EXPECT_EQ(karnwell::ReserveFactor(800.0, 100.0, 2.0, 4.0), 1.0);
}

}  // namespace
