// The command line: files, the cases source, and refusals.
#include "karnwell-batch/BatchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace karnwell::batch {
namespace {

// Checks ParseBatchOptions, which turns an argument list into an optional set of options and fills
// an error text when it refuses. Two tables drive it: one of argument lists that must parse,
// compared field by field, and one of lists that must yield no options and an exact message. The
// tests create no files, so the names are plain text here.
TEST(BatchOptions, ReadsEveryAcceptedForm) {
  // The row {"--sizes", "--list"} fixes that an option takes the next argument as its value
  // whatever it looks like: sizes becomes "--list" and list stays false. After "--" a name may
  // begin with a dash.
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> sizes;
    std::optional<std::string> materials;
    // Arguments that name no cases file give "-", the same value as a lone "-".
    std::string cases;
    bool list;
    bool help;
    bool version;
  } cases[] = {
      {{}, std::nullopt, std::nullopt, "-", false, false, false},
      {{"-"}, std::nullopt, std::nullopt, "-", false, false, false},
      {{"loads.csv"}, std::nullopt, std::nullopt, "loads.csv", false, false, false},
      {{"--sizes", "s.csv", "--materials", "m.csv", "c.csv"}, "s.csv", "m.csv", "c.csv", false, false, false},
      {{"c.csv", "--materials=m.csv", "--sizes=s.csv"}, "s.csv", "m.csv", "c.csv", false, false, false},
      {{"--sizes", "--list"}, "--list", std::nullopt, "-", false, false, false},
      {{"--list", "--sizes", "s.csv"}, "s.csv", std::nullopt, "-", true, false, false},
      {{"--", "-odd name.csv"}, std::nullopt, std::nullopt, "-odd name.csv", false, false, false},
      {{"--help"}, std::nullopt, std::nullopt, "-", false, true, false},
      {{"-h", "c.csv"}, std::nullopt, std::nullopt, "c.csv", false, true, false},
      {{"--version"}, std::nullopt, std::nullopt, "-", false, false, true},
      {{"--list", "--version"}, std::nullopt, std::nullopt, "-", true, false, true},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto options = ParseBatchOptions(c.arguments, error);
    const std::string shown = testing::PrintToString(c.arguments);
    // ASSERT leaves the test on a refusal, because the lines below dereference the optional.
    ASSERT_TRUE(options.has_value()) << shown << ": " << error;
    EXPECT_EQ(options->sizesPath, c.sizes) << shown;
    EXPECT_EQ(options->materialsPath, c.materials) << shown;
    EXPECT_EQ(options->casesPath, c.cases) << shown;
    EXPECT_EQ(options->list, c.list) << shown;
    EXPECT_EQ(options->help, c.help) << shown;
    EXPECT_EQ(options->version, c.version) << shown;
  }
}

TEST(BatchOptions, RefusesWhatItCannotUse) {
  // Near misses such as "--size" and "--versions" must be refused, not matched to the known option
  // they resemble.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--verbose"}, "Unknown option \"--verbose\""},
      {{"-x", "c.csv"}, "Unknown option \"-x\""},
      {{"--size", "s.csv"}, "Unknown option \"--size\""},
      {{"--versions"}, "Unknown option \"--versions\""},
      {{"--sizes"}, "Option --sizes needs a file name"},
      {{"c.csv", "--materials"}, "Option --materials needs a file name"},
      {{"a.csv", "b.csv"}, "Only one cases file can be given, not both \"a.csv\" and \"b.csv\""},
      {{"--list", "c.csv"}, "--list reads no cases file, but \"c.csv\" was given"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseBatchOptions(c.arguments, error).has_value()) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace karnwell::batch
