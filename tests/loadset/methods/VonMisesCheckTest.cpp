// One case through the checker: the window's texts, the verdict by the
// window's red test, margins of safety, and errors with empty numbers.
#include "loadset/methods/vonmises/VonMisesCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

using Numbers = std::array<std::string, kNumberColumnCount>;

class CaseCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator('.');
    sizes_.SetLength(4);
    sizes_[0] = {"M50", 50.0};
    sizes_[1] = {"Zero", 0.0};
    sizes_[2] = {"M50", 99.0};  // a second row of the same name is never picked
    sizes_[3] = {"Huge", 1e-300};
    materials_.SetLength(3);
    materials_[0] = {"Strong", 640.0, 800.0};
    materials_[1] = {"Just", 40.0, 39.84};
    materials_[2] = {"Strong", 1.0, 1.0};
  }

  // Read as the window reads typed text, so that every input the window
  // takes can be compared.
  CaseOutcome Check(const CaseInputs& inputs) {
    StrictReading lenient;
    lenient.enabled = false;
    CaseChecker checker(sizes_, materials_, lenient);
    CaseOutcome outcome;
    checker.Check(inputs, outcome);
    return outcome;
  }

  BoltSizeTable sizes_;
  BoltMaterialTable materials_;
};

TEST_F(CaseCheckTest, GivesTheWindowsTextsAndMargins) {
  const struct {
    CaseInputs inputs;
    Numbers numbers;
    CaseVerdict verdict;
  } cases[] = {
      {{"M50", "Strong", "5000", "2000", "1.5", "2", "3"},
       {"50.00", "640.00", "800.00", "100.00", "40.00", "114.03", "-14.03", "121.66", "1.75", "1.46", "0.75", "0.46"},
       CaseVerdict::Ok},
      {{"M50", "Strong", "-5000", "-2000", "", "", ""},
       {"50.00", "640.00", "800.00", "-100.00", "-40.00", "14.03", "-114.03", "121.66", "1.75", "1.46", "0.75",
        "0.46"},
       CaseVerdict::Ok},
      // No load: both reserve factors stand at one million.
      {{"M50", "Strong", "", "abc", "1.5", "2", "3"},
       {"50.00", "640.00", "800.00", "0.00", "0.00", "0.00", "0.00", "0.00", "1000000.00", "1000000.00", "999999.00",
        "999999.00"},
       CaseVerdict::Ok},
      // Reserve factor exactly 1 is not a failure; 39.84 / 40 = 0.996 shows
      // as 1.00 but fails, as the window shows it on red.
      {{"M50", "Just", "2000", "0", "1", "1", "1"},
       {"50.00", "40.00", "39.84", "40.00", "0.00", "40.00", "0.00", "40.00", "1.00", "1.00", "0.00", "0.00"},
       CaseVerdict::Fail},
      {{"M50", "Strong", "5000", "2000", "-1", "2", "3"},
       {"50.00", "640.00", "800.00", "100.00", "40.00", "114.03", "-14.03", "121.66", "-2.63", "-2.19", "-3.63",
        "-3.19"},
       CaseVerdict::Fail},
  };
  for (const auto& c : cases) {
    const CaseOutcome outcome = Check(c.inputs);
    EXPECT_EQ(NumberTexts(outcome), c.numbers) << c.inputs.axialLoad;
    EXPECT_EQ(outcome.verdict, c.verdict) << c.inputs.axialLoad;
    EXPECT_EQ(outcome.result, c.verdict == CaseVerdict::Ok ? "OK" : "FAIL") << c.inputs.axialLoad;
  }
}

TEST_F(CaseCheckTest, ErrorsLeaveEveryNumberEmpty) {
  const struct {
    CaseInputs inputs;
    std::string result;
  } cases[] = {
      {{"M13", "Strong", "1", "1", "", "", ""}, "ERROR: Unknown size \"M13\""},
      {{"m50", "Strong", "1", "1", "", "", ""}, "ERROR: Unknown size \"m50\""},
      {{"M50 ", "Strong", "1", "1", "", "", ""}, "ERROR: Unknown size \"M50 \""},
      {{"", "Strong", "1", "1", "", "", ""}, "ERROR: No size given"},
      {{"M50", "Weak", "1", "1", "", "", ""}, "ERROR: Unknown material \"Weak\""},
      {{"M50", "", "1", "1", "", "", ""}, "ERROR: No material given"},
      {{"Nope", "Nope", "1", "1", "", "", ""}, "ERROR: Unknown size \"Nope\""},
      {{"Zero", "Strong", "5000", "2000", "", "", ""}, "ERROR: Floating point division by zero"},
      {{"Zero", "Strong", "", "2000", "", "", ""}, "ERROR: Invalid floating point operation"},
      {{"Huge", "Strong", "1e300", "0", "", "", ""}, "ERROR: Floating point overflow"},
  };
  CaseChecker checker(sizes_, materials_);
  CaseOutcome outcome;
  for (const auto& c : cases) {
    // A good case first, so that stale numbers would show.
    checker.Check({"M50", "Strong", "5000", "2000", "", "", ""}, outcome);
    checker.Check(c.inputs, outcome);
    EXPECT_EQ(outcome.verdict, CaseVerdict::Error) << c.result;
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(NumberTexts(outcome), Numbers{}) << c.result;
  }
}

TEST_F(CaseCheckTest, PicksTheFirstRowOfAName) {
  const CaseOutcome outcome = Check({"M50", "Strong", "5000", "2000", "", "", ""});
  EXPECT_EQ(NumberTexts(outcome)[0], "50.00");
  EXPECT_EQ(NumberTexts(outcome)[1], "640.00");
}

}  // namespace
}  // namespace karnwell::loadset
