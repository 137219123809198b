// The engine's entry point as a front end that is not a process uses it:
// cases from a stream, data files as paths or as bytes handed over, a
// watcher told the progress that can cancel, the report to a stream.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DecimalSeparatorScope.h"
#include "ScratchDirectory.h"
#include "WorkbookBuilder.h"
#include "loadset/LoadSetRun.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

using karnwell::test::ScratchDirectory;

const std::string kSizes = "# sizes\nM12,84.3\nM50,50\nLoose,5O\n";
const std::string kMaterials = "Grade 8.8 (up to M16),640,800\n";
const std::string kHeader = "case,size,material,axial,shear\n";

// count cases: OK, FAIL and ERROR (an unknown size) in turn.
std::string ManyCases(std::uint64_t count) {
  std::string cases = kHeader;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 3) {
      case 0: cases += "ok " + n + ",M12,Grade 8.8 (up to M16),12000,3000\n"; break;
      case 1: cases += "fail " + n + ",M12,Grade 8.8 (up to M16),30000,8000\n"; break;
      default: cases += "bad " + n + ",M7,Grade 8.8 (up to M16),1,1\n"; break;
    }
  }
  return cases;
}

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Notes every report, and cancels at the report named, if any.
class RecordingWatcher final : public LoadSetWatcher {
 public:
  explicit RecordingWatcher(std::size_t cancelAt = 0) : cancelAt_(cancelAt) {}
  void Progress(const LoadSetProgress& progress) override { reports.push_back(progress); }
  bool CancelRequested() override { return cancelAt_ != 0 && reports.size() == cancelAt_; }
  void CheckingEnded(const LoadSetProgress& progress) override { ended.push_back(progress); }

  std::vector<LoadSetProgress> reports;
  std::vector<LoadSetProgress> ended;

 private:
  std::size_t cancelAt_;
};

struct Ran {
  LoadSetResult result;
  std::string results;
  std::string messages;
  std::string report;
};

class LoadSetRun : public testing::Test {
 protected:
  LoadSetTables Tables() {
    std::string error;
    auto tables = ReadLoadSetTables({"sizes.csv", kSizes, ""}, {"materials.csv", kMaterials, ""}, error);
    EXPECT_TRUE(tables.has_value()) << error;
    return *tables;
  }

  Ran Run(const std::string& cases, LoadSetWatcher* watcher, bool report = true, LoadSetOptions options = {}) {
    const LoadSetTables tables = Tables();
    std::istringstream in(cases);
    std::ostringstream results, messages, page;
    Ran ran;
    ran.result = RunLoadSet(tables, {in, "cases.csv", cases.size()}, options,
                            {results, messages, report ? &page : nullptr}, watcher);
    ran.results = results.str();
    ran.messages = messages.str();
    ran.report = page.str();
    return ran;
  }
};

TEST_F(LoadSetRun, TellsTheWatcherHowFarItHasGotEveryFewThousandCases) {
  const std::string cases = ManyCases(3 * kCasesPerProgressReport + 5);
  RecordingWatcher watcher;
  const Ran ran = Run(cases, &watcher);
  ASSERT_EQ(watcher.reports.size(), 3u);
  for (std::size_t i = 0; i < watcher.reports.size(); ++i) {
    const LoadSetProgress& report = watcher.reports[i];
    EXPECT_EQ(report.cases, (i + 1) * kCasesPerProgressReport) << i;
    EXPECT_EQ(report.bytesTotal, cases.size()) << i;
    // At least the bytes of the cases checked have been read, and the
    // count only grows.
    EXPECT_GE(report.bytesRead, kHeader.size() + report.cases * 30) << i;
    EXPECT_LE(report.bytesRead, cases.size()) << i;
    if (i > 0) {
      EXPECT_GT(report.bytesRead, watcher.reports[i - 1].bytesRead) << i;
    }
  }
  ASSERT_EQ(watcher.ended.size(), 1u);
  EXPECT_EQ(watcher.ended[0].cases, 3 * kCasesPerProgressReport + 5);
  EXPECT_EQ(watcher.ended[0].bytesRead, cases.size());
  EXPECT_FALSE(ran.result.cancelled);
  EXPECT_EQ(ran.result.exitStatus, kExitErrorOrCannotRun);
  EXPECT_EQ(Lines(ran.results), 3 * kCasesPerProgressReport + 6);
  EXPECT_TRUE(ran.messages.starts_with("karnwell-batch: 12293 cases: 4098 OK, 4098 FAIL, 4097 ERROR\n"))
      << ran.messages;
  EXPECT_TRUE(ran.result.reportWritten);
  EXPECT_TRUE(ran.report.starts_with("<!DOCTYPE html>")) << ran.report.substr(0, 100);
  EXPECT_TRUE(ran.report.ends_with("</html>\n"));
}

TEST_F(LoadSetRun, ACancelledRunKeepsTheRowsCheckedAndSaysSoInsteadOfASummary) {
  const std::string cases = ManyCases(3 * kCasesPerProgressReport);
  RecordingWatcher watcher(2);
  const Ran ran = Run(cases, &watcher);
  EXPECT_EQ(watcher.reports.size(), 2u);
  EXPECT_TRUE(ran.result.cancelled);
  EXPECT_EQ(ran.result.exitStatus, kExitErrorOrCannotRun);
  EXPECT_EQ(ran.result.counts.cases, 2 * kCasesPerProgressReport);
  // The header and every row checked, whole, up to the last one asked about.
  EXPECT_EQ(Lines(ran.results), 2 * kCasesPerProgressReport + 1);
  EXPECT_TRUE(ran.results.ends_with(",M12,Grade 8.8 (up to M16),84.30,640.00,800.00,355.87,94.90,379.60,-23.72,392.00,0.54,"
                                    "0.45,-0.46,-0.55,FAIL\n"))
      << ran.results.substr(ran.results.size() - 200);
  EXPECT_EQ(ran.messages,
            "karnwell-batch: cancelled after 8192 cases: the results hold only those, and no summary or report "
            "follows\n");
  EXPECT_FALSE(ran.result.reportWritten);
  EXPECT_EQ(ran.report, "");
  ASSERT_EQ(watcher.ended.size(), 1u);
  EXPECT_EQ(watcher.ended[0].cases, 2 * kCasesPerProgressReport);
}

TEST_F(LoadSetRun, AWorkbookCanBeCancelledWhileItIsRead) {
  // Stored, not deflated, so that the archive is larger than one piece read.
  std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>size</t></is></c></row>";
  for (int r = 2; r < 4000; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
            "\" t=\"inlineStr\"><is><t>M12</t></is></c></row>";
  }
  std::vector<test::ZipEntry> entries = test::WorkbookEntries({{"Sheet1", test::WorksheetXml(rows)}});
  for (test::ZipEntry& entry : entries) entry.stored = true;
  const std::string workbook = test::ZipBytes(entries);
  ASSERT_GT(workbook.size(), 2 * 64 * 1024u);
  RecordingWatcher watcher(1);
  const Ran ran = Run(workbook, &watcher);
  ASSERT_EQ(watcher.reports.size(), 1u);
  EXPECT_EQ(watcher.reports[0].cases, 0u);
  EXPECT_GT(watcher.reports[0].bytesRead, 0u);
  EXPECT_LT(watcher.reports[0].bytesRead, workbook.size());
  EXPECT_EQ(watcher.reports[0].bytesTotal, workbook.size());
  EXPECT_TRUE(ran.result.cancelled);
  EXPECT_EQ(ran.results, "");
  EXPECT_EQ(ran.messages,
            "karnwell-batch: cancelled after 0 cases: the results hold only those, and no summary or report follows\n");
  EXPECT_EQ(watcher.ended.size(), 1u);

  // Not cancelled, the same workbook is read to its end.
  RecordingWatcher patient;
  const Ran whole = Run(workbook, &patient);
  EXPECT_FALSE(whole.result.cancelled);
  EXPECT_EQ(whole.result.counts.cases, 3998u);
  EXPECT_GE(patient.reports.size(), 2u);
}

TEST_F(LoadSetRun, DataFilesHandedOverAsBytesGiveWhatTheSameFilesReadFromDiskGive) {
  ScratchDirectory dir;
  const std::string sizes = dir.Write("sizes.csv", kSizes);
  const std::string materials = dir.Write("materials.csv", kMaterials);
  const std::string cases = kHeader + "a,M12,Grade 8.8 (up to M16),12000,3000\nb,Loose,Grade 8.8 (up to M16),1,1\n";
  std::string error;
  const auto fromDisk = ReadLoadSetTables({sizes, std::nullopt, "S"}, {materials, std::nullopt, "M"}, error);
  const auto handed = ReadLoadSetTables({sizes, kSizes, "S"}, {materials, kMaterials, "M"}, error);
  ASSERT_TRUE(fromDisk && handed);
  EXPECT_EQ(fromDisk->sizesFile.sha256, handed->sizesFile.sha256);
  EXPECT_EQ(fromDisk->sizesFile.name, "S");
  EXPECT_EQ(fromDisk->materialsFile.role, "Materials");
  std::string outputs[2][3];
  for (int i = 0; i < 2; ++i) {
    std::istringstream in(cases);
    std::ostringstream results, messages, page;
    RunLoadSet(i == 0 ? *fromDisk : *handed, {in, "c.csv", std::nullopt}, {}, {results, messages, &page});
    outputs[i][0] = results.str();
    outputs[i][1] = messages.str();
    outputs[i][2] = page.str();
  }
  for (int part = 0; part < 3; ++part) EXPECT_EQ(outputs[0][part], outputs[1][part]) << part;
  // The strict reading names the data file's line as the messages name the file.
  EXPECT_NE(outputs[0][0].find("ERROR: area \"\"5O\"\" on line 4 of " + sizes + " is not a number"), std::string::npos)
      << outputs[0][0];

  EXPECT_FALSE(ReadLoadSetTables({sizes, std::nullopt, ""}, {dir.PathOf("none.csv"), std::nullopt, ""}, error));
  EXPECT_EQ(error, "Cannot open file " + dir.PathOf("none.csv"));
}

TEST_F(LoadSetRun, LeavesTheDecimalSeparatorAsItFoundIt) {
  const LoadSetTables tables = Tables();
  // A page's own form may have set another separator meanwhile.
  const test::DecimalSeparatorScope scope('#');
  std::istringstream in("case;size;material;axial;shear\na;M12;Grade 8.8 (up to M16);12000,5;3000\n");
  std::ostringstream results, messages;
  LoadSetOptions options;
  options.decimalComma = true;
  EXPECT_EQ(RunLoadSet(tables, {in, "c.csv", std::nullopt}, options, {results, messages}).exitStatus, kExitAllOk)
      << messages.str();
  EXPECT_NE(results.str().find(";84,30;640,00;800,00;142,35;35,59;150,76;"), std::string::npos) << results.str();
  EXPECT_EQ(DecimalSeparator(), '#');
}

}  // namespace
}  // namespace karnwell::loadset
