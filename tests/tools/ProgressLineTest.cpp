// The progress line: silent for short runs, rewritten in place, and
// blanked at the end.
#include "karnwell-batch/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace karnwell::batch {
namespace {

using std::chrono::milliseconds;

TEST(ProgressLine, StaysSilentForTheFirstSecond) {
  std::ostringstream out;
  const auto start = ProgressLine::Clock::time_point{};
  ProgressLine progress(out, start);
  progress.Update(500000, start + milliseconds(1000));
  progress.Finish();
  EXPECT_EQ(out.str(), "");
}

TEST(ProgressLine, RewritesOneLineAtMostFourTimesASecondAndBlanksIt) {
  std::ostringstream out;
  const auto start = ProgressLine::Clock::time_point{};
  ProgressLine progress(out, start);
  progress.Update(2000000, start + milliseconds(2000));
  const std::string first = "\rkarnwell-batch: 2000000 cases checked, 1000000 per second";
  EXPECT_EQ(out.str(), first);

  progress.Update(2100000, start + milliseconds(2100));  // too soon to redraw
  EXPECT_EQ(out.str(), first);

  // A shorter line covers the remains of the longer one.
  progress.Update(2500, start + milliseconds(2500));
  const std::string second = "\rkarnwell-batch: 2500 cases checked, 1000 per second";
  const std::size_t pad = first.size() - second.size();
  EXPECT_EQ(out.str(), first + second + std::string(pad, ' '));

  out.str("");
  progress.Finish();
  EXPECT_EQ(out.str(), "\r" + std::string(first.size() - 1, ' ') + "\r");
}

}  // namespace
}  // namespace karnwell::batch
