// The report's file: replaced only by a complete new one, a clear message
// when it cannot be written, and no temporary file left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchDirectory.h"
#include "karnwell-batch/ReplacingFile.h"

namespace karnwell::batch {
namespace {

using karnwell::test::ScratchDirectory;

std::size_t Entries(const std::filesystem::path& folder) {
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  return entries;
}

TEST(ReplacingFile, ReplacesAnExistingFileOnlyWhenCommitted) {
  ScratchDirectory dir;
  const std::string target = dir.Write("report.html", "the old report");
  {
    ReplacingFile file(target);
    ASSERT_TRUE(file.IsOpen()) << file.Problem();
    // Until the commit the old report stays as it was, the new bytes beside it.
    EXPECT_EQ(dir.Read("report.html"), "the old report");
    EXPECT_EQ(Entries(dir.Path()), 2U);
    ASSERT_TRUE(file.Commit("the new report")) << file.Problem();
  }
  EXPECT_EQ(dir.Read("report.html"), "the new report");
  EXPECT_EQ(Entries(dir.Path()), 1U);
}

TEST(ReplacingFile, AFileNeverCommittedLeavesTheOldOneAndNoTrace) {
  ScratchDirectory dir;
  const std::string target = dir.Write("report.html", "the old report");
  {
    ReplacingFile file(target);
    ASSERT_TRUE(file.IsOpen());
  }
  EXPECT_EQ(dir.Read("report.html"), "the old report");
  EXPECT_EQ(Entries(dir.Path()), 1U);
}

TEST(ReplacingFile, SaysWhyItCannotBeWritten) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.Path() / "folder");
  const struct {
    std::string target;
    std::string reason;
  } kCases[] = {
      {dir.PathOf("no such folder/report.html"), "the folder does not exist"},
      {dir.PathOf("folder"), "it is a folder"},
  };
  for (const auto& c : kCases) {
    ReplacingFile file(c.target);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Problem(), "Cannot write the report \"" + c.target + "\": " + c.reason);
    EXPECT_FALSE(file.Commit("bytes"));
  }
  EXPECT_EQ(Entries(dir.Path()), 1U);
}

}  // namespace
}  // namespace karnwell::batch
