// The built karnwell-batch run as a script would run it: files in, CSV and
// an exit status out.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "ToolProcess.h"
#include "calc/StressAnalysis.h"
#include "karnwell-batch/BatchTool.h"
#include "karnwell/SourceCommit.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/cases/CsvWriter.h"
#include "text/TextUtils.h"

namespace karnwell::loadset::test {

using karnwell::test::ScratchDirectory;
namespace {

// Runs the built karnwell-batch on small files in a scratch directory and compares standard
// output, standard error and exit status with expected texts. The fixture writes the size and
// material files before each of its tests; RunCases adds a cases file and starts the tool, and
// ParseCsv splits the output where field values matter more than quoting. The row constants pair
// an input line with its output, so they must change together with the fixture's data. Two tests
// also work in the test's own process: one hands RunBatchTool a broken stream, the other compares
// the tool with Calculate.
const std::string kOutputHeader =
    "case,size,material,area,proof,ultimate,axial_stress,shear_stress,p1,p2,von_mises,rf_proof,rf_ultimate,"
    "ms_proof,ms_ultimate,result\n";
const std::string kFullHeader = "case,size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n";
// Used whole after an unknown column; the message for a missing header takes it from character 26
// on, which drops "the accepted columns are: ". A change to that lead-in must change the offset
// too.
const std::string kAccepted =
    "the accepted columns are: case, size, material, axial, shear, acceleration, proof_factor, ultimate_factor";

// Rows of each result kind, in the full column order, and their output.
const std::string kOkCase = "ok,M50,Strong,5000,2000,1.5,2,3\n";
// With area 50 the stresses are 5000/50 = 100 and 2000/50 = 40, so von Mises is sqrt(100² + 3·40²)
// = 121.66. The reserve factors divide the strength by stress, acceleration and design factor:
// 640/(121.66·1.5·2) = 1.75 and 800/(121.66·1.5·3) = 1.46. The margins are these less 1.
const std::string kOkRow = "ok,M50,Strong,50.00,640.00,800.00,100.00,40.00,114.03,-14.03,121.66,1.75,1.46,0.75,0.46,OK\n";
// Chosen to fail by less than the output can show. The stress is 2000/50 = 40 against an ultimate
// strength of 39.84, so rf_ultimate is 0.996.
const std::string kFailCase = "fail,M50,Just,2000,0,1,1,1\n";
// The factor 0.996 is printed as 1.00 and its margin of -0.004 as 0.00, without a sign, yet the
// result is FAIL: the verdict comes from the unrounded value.
const std::string kFailRow = "fail,M50,Just,50.00,40.00,39.84,40.00,0.00,40.00,0.00,40.00,1.00,1.00,0.00,0.00,FAIL\n";
// The three empty fields at the end take their defaults, so the zero area is what makes this case
// an error.
const std::string kZeroAreaCase = "zero,Zero,Strong,5000,2000,,,\n";
const std::string kZeroAreaRow = "zero,Zero,Strong,,,,,,,,,,,,,ERROR: Floating point division by zero\n";
// The unknown name is echoed in quotes, so the result field must itself be quoted and its inner
// quotes doubled.
const std::string kUnknownCase = "unknown,M13,Strong,1,1,,,\n";
const std::string kUnknownRow = "unknown,M13,Strong,,,,,,,,,,,,,\"ERROR: Unknown size \"\"M13\"\"\"\n";

// Reads with the program's own CsvReader, so a quoting mistake shared by reader and writer would
// not show here; tests of quoting also search the raw text. The loop stops only at End, so a
// record with another status is kept as well.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::istringstream in(text);
  CsvReader reader(in);
  CsvRecord record;
  std::vector<std::vector<std::string>> records;
  while (reader.Next(record) != CsvReadStatus::End) records.push_back(record.ToVector());
  return records;
}

// GoogleTest builds a new fixture object for each test, so files written or replaced in one test
// do not reach the next. Both paths point into dir_.
class BatchToolRun : public testing::Test {
 protected:
  void SetUp() override {
    // The second M50 row, with area 99, proves that the first match wins: kOkRow expects 50.00.
    // The comment line must not become a size.
    sizes_ = dir_.Write("sizes.csv",
                        "# sizes for the tests\n"
                        "M50,50\n"
                        "M12,84.3\n"
                        "Zero,0\n"
                        "Bolt \"A\",50\n"
                        "M50,99\n");
    // Just has an ultimate strength below its proof strength, so a stress of 40 meets proof
    // exactly and misses ultimate.
    materials_ = dir_.Write("materials.csv",
                            "Strong,640,800\n"
                            "Just,40,39.84\n"
                            "Grade 8.8 (up to M16),640,800\n");
  }

  // Runs the tool on cases written to a file, with the test's data files,
  // and the given option (such as --lenient) first.
  ToolRun RunCases(const std::string& cases, const std::string& option = {}) {
    // Each call writes cases.csv anew. Tests that call this repeatedly compare the captured
    // ToolRun values, not the files.
    std::vector<std::string> arguments = {"--sizes", sizes_, "--materials", materials_, dir_.Write("cases.csv", cases)};
    // An empty string passed on would be an argument of its own, so no option means nothing is
    // inserted.
    if (!option.empty()) arguments.insert(arguments.begin(), option);
    return RunTool(arguments);
  }

  ScratchDirectory dir_;
  std::string sizes_;
  std::string materials_;
};

// The summary of a run whose worst case is kOkCase, or kFailCase.
const std::string kOkWorst =
    "Lowest margin of safety: 0.46 (ms_ultimate), case \"ok\", size \"M50\", material \"Strong\"\n";
// Names the case with the margin of -0.004, which is shown as 0.00 here as in its row.
const std::string kFailWorst =
    "Lowest margin of safety: 0.00 (ms_ultimate), case \"fail\", size \"M50\", material \"Just\"\n";
// Expected for an empty table and also when the cases present all ended in ERROR, since such rows
// have no margin to compare.
const std::string kNoWorst = "Lowest margin of safety: none, no case was checked without an error\n";

TEST_F(BatchToolRun, EachResultKindAndItsExitStatus) {
  const struct {
    std::string cases;
    std::string rows;
    int status;
    std::string summary;  // on standard error, and nothing else there
  } runs[] = {
      {"", "", 0, "karnwell-batch: 0 cases: 0 OK, 0 FAIL, 0 ERROR\n" + kNoWorst},
      {kOkCase + kOkCase, kOkRow + kOkRow, 0, "karnwell-batch: 2 cases: 2 OK, 0 FAIL, 0 ERROR\n" + kOkWorst},
      {kOkCase + kFailCase, kOkRow + kFailRow, 1, "karnwell-batch: 2 cases: 1 OK, 1 FAIL, 0 ERROR\n" + kFailWorst},
      {kFailCase + kZeroAreaCase + kOkCase, kFailRow + kZeroAreaRow + kOkRow, 2,
       "karnwell-batch: 3 cases: 1 OK, 1 FAIL, 1 ERROR\n" + kFailWorst + "First ERROR: line 3\n"},
      {kUnknownCase + kOkCase, kUnknownRow + kOkRow, 2,
       "karnwell-batch: 2 cases: 1 OK, 0 FAIL, 1 ERROR\n" + kOkWorst + "First ERROR: line 2\n"},
      {kUnknownCase, kUnknownRow, 2, "karnwell-batch: 1 case: 0 OK, 0 FAIL, 1 ERROR\n" + kNoWorst + "First ERROR: line 2\n"},
  };
  for (const auto& run : runs) {
    const ToolRun result = RunCases(kFullHeader + run.cases);
    EXPECT_EQ(result.out, kOutputHeader + run.rows) << run.cases;
    EXPECT_EQ(result.status, run.status) << run.cases;
    EXPECT_EQ(result.err, run.summary) << run.cases;
  }
}

TEST_F(BatchToolRun, EveryMissingColumnReadsAsAnEmptyField) {
  // Values away from every default, so that losing any column shows.
  const std::vector<std::vector<std::string>> rows = {
      {"a", "M50", "Strong", "5000", "2000", "1.2", "1.5", "2.5"},
      {"b", "M12", "Grade 8.8 (up to M16)", "-3000", "800", "2", "1.1", "1.3"},
  };
  // What an empty or unreadable field stands for, column by column.
  const std::vector<std::string> defaults = {"", "", "", "0", "0", "1.5", "2", "3"};
  // In the same order as the cells of rows and defaults; the lambda below indexes the three lists
  // with one column number.
  const std::vector<std::string> names = {"case",  "size",         "material",       "axial",
                                          "shear", "acceleration", "proof_factor", "ultimate_factor"};
  // Builds the table with one column altered: "drop" leaves out the header name and its cells,
  // "empty" blanks the cells and "default" writes the default in them. Row 0 is the header, so
  // data row r is rows[r - 1].
  const auto table = [&](std::size_t column, const char* mode) {
    std::string text;
    for (std::size_t r = 0; r <= rows.size(); ++r) {
      std::vector<std::string> fields;
      for (std::size_t c = 0; c < names.size(); ++c) {
        if (c == column && std::string(mode) == "drop") continue;
        std::string field = r == 0 ? names[c] : rows[r - 1][c];
        if (r > 0 && c == column && std::string(mode) == "empty") field = "";
        if (r > 0 && c == column && std::string(mode) == "default") field = defaults[c];
        fields.push_back(field);
      }
      for (std::size_t f = 0; f < fields.size(); ++f) text += (f == 0 ? "" : ",") + fields[f];
      text += "\n";
    }
    return text;
  };
  // The column number names.size() matches no column, so this is the unaltered table.
  const std::string full = RunCases(table(names.size(), "")).out;
  for (std::size_t column = 0; column < names.size(); ++column) {
    const ToolRun dropped = RunCases(table(column, "drop"));
    // No refusal on standard error, only the summary of two cases.
    EXPECT_EQ(dropped.err.rfind("karnwell-batch: 2 cases: ", 0), 0u) << names[column] << dropped.err;
    // Guards the comparisons below: if a column did not affect the output, dropping it and
    // emptying it would agree for no reason worth testing.
    EXPECT_NE(dropped.out, full) << names[column] << " makes no difference, so the test shows nothing";
    EXPECT_EQ(dropped.out, RunCases(table(column, "empty")).out) << names[column];
    // The three name columns have an empty default, so for them "default" would repeat the "empty"
    // run.
    if (column >= 3) {
      EXPECT_EQ(dropped.out, RunCases(table(column, "default")).out) << names[column];
    }
  }
  // A missing size makes the row an error, not a refused header: three records are the header and
  // two rows.
  const auto noSize = ParseCsv(RunCases(table(1, "drop")).out);
  ASSERT_EQ(noSize.size(), 3u);
  EXPECT_EQ(noSize[1].back(), "ERROR: No size given");
}

TEST_F(BatchToolRun, QuotedNamesSurviveTheRoundTrip) {
  // The names hold what needs quoting: a comma, doubled quotes and a line break. The last row also
  // quotes Strong and 5000, which need none, to show that input quoting is not copied to the
  // output.
  const ToolRun run = RunCases(
      "case,size,material,axial,shear\n"
      "\"left, upper\",M50,Strong,5000,2000\n"
      "\"say \"\"hi\"\"\",M50,Strong,5000,2000\n"
      "\"two\r\nlines\",M50,Strong,5000,2000\n"
      "plain,\"Bolt \"\"A\"\"\",\"Strong\",\"5000\",2000\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // The leading line break ties the match to the start of a row. The raw text is searched because
  // ParseCsv would hide a wrong choice of quoting.
  EXPECT_NE(run.out.find("\n\"left, upper\",M50,Strong,50.00,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nplain,\"Bolt \"\"A\"\"\",Strong,50.00,"), std::string::npos) << run.out;
  const auto records = ParseCsv(run.out);
  ASSERT_EQ(records.size(), 5u);
  const std::vector<std::string> cases = {"left, upper", "say \"hi\"", "two\r\nlines", "plain"};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // ASSERT, since the next lines index column 15, the last of the 16.
    ASSERT_EQ(records[i + 1].size(), 16u);
    EXPECT_EQ(records[i + 1][0], cases[i]);
    EXPECT_EQ(records[i + 1][15], "OK");
  }
  EXPECT_EQ(records[4][1], "Bolt \"A\"");
}

TEST_F(BatchToolRun, BrokenRecordsAreErrorsAndTheRestGoesOn) {
  const ToolRun run = RunCases(
      "case,size,material,axial,shear\n"
      "short,M50,Strong,5000\n"
      "long,M50,Strong,5000,2000,9\n"
      "\"stray\"x,M50,Strong,5000,2000\n" +
      kOkCase.substr(0, kOkCase.find(",1.5")) + "\n" + "\"open,M50\n");
  EXPECT_EQ(run.status, 2);
  const auto records = ParseCsv(run.out);
  ASSERT_EQ(records.size(), 6u) << run.out;
  EXPECT_EQ(records[1][15], "ERROR: The record on line 2 has 4 fields, the header 5");
  EXPECT_EQ(records[2][15], "ERROR: The record on line 3 has 6 fields, the header 5");
  // Text after a closing quote is joined to the field, so the row can still be recognised by its
  // case name.
  EXPECT_EQ(records[3][0], "strayx");
  EXPECT_EQ(records[3][15], "ERROR: Malformed CSV record on line 4: text follows the closing quote of a field");
  EXPECT_EQ(records[4][15], "OK");
  EXPECT_EQ(records[5][15],
            "ERROR: Malformed CSV record on line 6: a quoted field is not closed before the end of the input");
  // Row 4 is the good one and is left out. Columns 3 to 14 hold the numbers, which must stay empty
  // for an error so that no stale value from another row appears.
  for (std::size_t row : {1, 2, 3, 5}) {
    for (std::size_t number = 3; number < 15; ++number) EXPECT_EQ(records[row][number], "") << row;
  }
}

// A bad header stops the run before the output header is written, so standard output stays empty
// even though a data row follows. The unclosed quote on the first line swallows that row too, and
// a file of blank lines counts as having no header.
TEST_F(BatchToolRun, RefusesAHeaderItCannotMap) {
  const struct {
    std::string table;
    std::string problem;
  } cases[] = {
      {"case,size,weight\n" + kOkCase, "Unknown column \"weight\" in the header; " + kAccepted},
      {"size,case,size\n" + kOkCase, "Column \"size\" appears twice in the header"},
      {"\"case,size\n" + kOkCase, "Malformed header line: a quoted field is not closed before the end of the input"},
      {"\n\n", "No header line: the first line must name the columns (" + kAccepted.substr(26) + ")"},
  };
  for (const auto& c : cases) {
    const std::string file = dir_.Write("cases.csv", c.table);
    const ToolRun run = RunTool({"--sizes", sizes_, "--materials", materials_, file});
    EXPECT_EQ(run.status, 2) << c.table;
    EXPECT_EQ(run.out, "") << c.table;
    EXPECT_EQ(run.err, file + ": " + c.problem + "\n");
  }
  // With no cases file named, the second argument of RunTool is fed to standard input, and the
  // message has to name that source in place of a path.
  const ToolRun fromInput = RunTool({"--sizes", sizes_, "--materials", materials_}, "case,weight\n");
  EXPECT_EQ(fromInput.err, "standard input: Unknown column \"weight\" in the header; " + kAccepted + "\n");
}

// A folder is tried as well as a missing file: on POSIX systems opening a directory for reading
// can succeed and fail only at the first read. A cases file that cannot be opened must also be
// noticed before the output header is written.
TEST_F(BatchToolRun, FilesThatCannotBeOpenedStopTheRunBeforeAnyOutput) {
  const std::string cases = dir_.Write("cases.csv", kFullHeader + kOkCase);
  const std::string missing = dir_.PathOf("missing.csv");
  const std::string folder = dir_.Path().string();
  const struct {
    std::vector<std::string> arguments;
    std::string path;
  } runs[] = {
      {{"--sizes", missing, "--materials", materials_, cases}, missing},
      {{"--sizes", sizes_, "--materials", missing, cases}, missing},
      {{"--sizes", sizes_, "--materials", materials_, missing}, missing},
      {{"--sizes", sizes_, "--materials", materials_, folder}, folder},
      {{"--sizes", folder, "--materials", materials_, "--list"}, folder},
  };
  for (const auto& run : runs) {
    const ToolRun result = RunTool(run.arguments);
    EXPECT_EQ(result.status, 2) << run.path;
    EXPECT_EQ(result.out, "") << run.path;
    EXPECT_EQ(result.err, "Cannot open file " + run.path + "\n");
  }
}

// Five forms of one table must give the same bytes: LF, CRLF, a leading UTF-8 byte order mark,
// blank lines at the end and a blank line before the header. Each is sent both with no cases
// argument and with "-". The status is 1 because kFailCase is in the table.
TEST_F(BatchToolRun, ReadsStandardInputLikeAFileWhateverTheLineBreaks) {
  const std::string cases = kFullHeader + kOkCase + kFailCase;
  const std::string expected = kOutputHeader + kOkRow + kFailRow;
  std::string crlf;
  for (char c : cases) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& input : {cases, crlf, "\xEF\xBB\xBF" + cases, cases + "\n\n", "\n" + cases}) {
    for (const std::vector<std::string>& source : {std::vector<std::string>{}, std::vector<std::string>{"-"}}) {
      std::vector<std::string> arguments = {"--sizes", sizes_, "--materials", materials_};
      arguments.insert(arguments.end(), source.begin(), source.end());
      const ToolRun run = RunTool(arguments, input);
      EXPECT_EQ(run.out, expected) << testing::PrintToString(input);
      EXPECT_EQ(run.status, 1);
    }
  }
}

// The values appear as loaded, 84.3 and 39.84, not padded to two decimals as in results. Indexes
// restart for materials, and the fields a table does not have stay empty. Both M50 rows are
// listed, though a lookup by name finds the first.
TEST_F(BatchToolRun, ListsTheLoadedRowsExactly) {
  const ToolRun run = RunTool({"--sizes", sizes_, "--materials", materials_, "--list"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "table,index,name,area,proof,ultimate\n"
            "size,0,M50,50,,\n"
            "size,1,M12,84.3,,\n"
            "size,2,Zero,0,,\n"
            "size,3,\"Bolt \"\"A\"\"\",50,,\n"
            "size,4,M50,99,,\n"
            "material,0,Strong,,640,800\n"
            "material,1,Just,,40,39.84\n"
            "material,2,Grade 8.8 (up to M16),,640,800\n");
}

TEST(BatchToolCommandLine, HelpAndRefusals) {
  const ToolRun help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // The line break and indent before "--version" tie that match to the start of an indented line,
  // so a mention inside a sentence does not satisfy it.
  for (const char* mention : {"--sizes FILE", "--materials FILE", "--list", "\n  --version", "proof_factor",
                              "ultimate_factor", "ms_ultimate", "Exit status", "Example", "$ karnwell-batch",
                              "--strict", "is not a number", "Lowest margin of safety", "First ERROR"}) {
    EXPECT_NE(help.out.find(mention), std::string::npos) << mention;
  }

  // The name, the version CMake gave the project and the commit of the
  // build's source, alone on one line.
  const ToolRun version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.out, "karnwell-batch " KARNWELL_PROJECT_VERSION " (commit " KARNWELL_SOURCE_COMMIT ")\n");
  // The comparison above builds its text from the same macros, so it could agree on a malformed
  // value. This pattern checks their form: three numbers, then 12 hexadecimal digits or "unknown".
  EXPECT_TRUE(std::regex_match(version.out, std::regex("karnwell-batch [0-9]+\\.[0-9]+\\.[0-9]+ "
                                                        "\\(commit ([0-9a-f]{12}|unknown)\\)\n")))
      << version.out;

  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } refusals[] = {
      {{"--fast"}, "Unknown option \"--fast\""},
      {{"--sizes"}, "Option --sizes needs a file name"},
      {{"a.csv", "b.csv"}, "Only one cases file can be given, not both \"a.csv\" and \"b.csv\""},
  };
  // A refused command line gets a second line pointing to --help, which the file errors above do
  // not have.
  for (const auto& refusal : refusals) {
    const ToolRun run = RunTool(refusal.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, refusal.message + "\nTry \"karnwell-batch --help\".\n");
  }
}

#ifndef _WIN32
// Copies the program into a folder with its own data files and links to it from a folder with
// different ones. Whether started directly or through the link, it must list the rows beside the
// real program.
TEST(BatchToolDataFiles, ComeFromTheProgramsOwnDirectoryEvenThroughALink) {
  ScratchDirectory home;
  ScratchDirectory elsewhere;
  const std::filesystem::path tool = home.Path() / "karnwell-batch";
  std::filesystem::copy_file(BuiltToolPath(), tool);
  // Built for WebAssembly, the program is a script that loads its module
  // from its own folder: the module goes along.
  const std::filesystem::path module = std::filesystem::path(BuiltToolPath()).replace_extension(".wasm");
  // Other builds have no module beside the program, so a missing one is no error.
  if (std::filesystem::exists(module)) std::filesystem::copy_file(module, home.Path() / module.filename());
  home.Write("BoltData.csv", "Home size,12.5\n");
  home.Write("BoltMaterial.csv", "Home material,1,2\n");
  // Files beside the link, or in the working directory, must not be used.
  elsewhere.Write("BoltData.csv", "Wrong size,1\n");
  elsewhere.Write("BoltMaterial.csv", "Wrong material,1,2\n");
  const std::filesystem::path link = elsewhere.Path() / "karnwell-batch";
  std::filesystem::create_symlink(tool, link);

  const std::string expected =
      "table,index,name,area,proof,ultimate\nsize,0,Home size,12.5,,\nmaterial,0,Home material,,1,2\n";
  for (const std::filesystem::path& program : {tool, link}) {
    const ToolRun run = RunProgram(program.string(), {"--list"});
    EXPECT_EQ(run.out, expected) << program;
    EXPECT_EQ(run.status, 0);
  }

  // With the home file gone, the copy beside the link is the tempting fallback. The run must fail
  // instead and name the path in the real program's folder.
  std::filesystem::remove(home.Path() / "BoltMaterial.csv");
  const ToolRun run = RunProgram(link.string(), {"--list"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "Cannot open file " + (home.Path() / "BoltMaterial.csv").string() + "\n");
}
#endif

// Keeps the texts of the boxes as the window's calculation writes them.
class BoxTexts : public ResultSink {
 public:
  // The text is kept and the number ignored, because the tool's output is compared as text,
  // rounding included.
  void WriteResult(ResultBox box, double, const AnsiString& text) override {
    texts[static_cast<std::size_t>(box)] = text;
  }
  // Once set, red stays set: a later colour for either reserve factor cannot clear it. Red on
  // other boxes does not count, as the verdict rests on RFy and RFu.
  void SetColour(ResultBox box, BoxColour colour) override {
    red = red || (colour == BoxColour::Red && (box == ResultBox::RFy || box == ResultBox::RFu));
  }
  // Indexed by the numeric value of ResultBox. operator[] does not check its range, so a box with
  // a value of 10 or more needs a longer array.
  std::array<std::string, 10> texts;
  bool red = false;
};

TEST_F(BatchToolRun, GivesTheTextsOfTheWindowsCalculation) {
  // Inputs typed as a user might type them, read leniently by both (the
  // tool when asked with --lenient).
  const std::vector<std::vector<std::string>> inputs = {
      {"5000", "2000", "1.5", "2", "3"},     {"12 kN", "1,5", "2 e 0", "$2", "abc"},
      {"-7.25e3", " 300 ", "", "", ""},      {"1e400", "1e-400", "1e", ".", "-."},
      {"0.125", "2.675", "0.5", "0.1", "7"}, {"123456789", "987654321", "1", "1", "1"},
      {"", "", "0", "0", "0"},
  };
  std::string cases = "size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n";
  for (const auto& row : inputs) {
    cases += "M12,Grade 8.8 (up to M16)";
    // The quotes keep "1,5" in one field; without them its comma would shift the columns after it.
    for (const std::string& text : row) cases += ",\"" + text + "\"";
    cases += "\n";
  }
  const auto records = ParseCsv(RunCases(cases, "--lenient").out);
  ASSERT_EQ(records.size(), inputs.size() + 1);

  // The window's calculation runs in this process, so the decimal mark is set here to match the
  // point the tool writes.
  SetDecimalSeparator('.');
  BoltSizeTable sizes;
  sizes.SetLength(1);
  // Repeats the fixture's M12 row, as the material below repeats Grade 8.8. If the fixture's
  // values change, these must follow.
  sizes[0] = {"M12", 84.3};
  BoltMaterialTable materials;
  materials.SetLength(1);
  materials[0] = {"Grade 8.8 (up to M16)", 640.0, 800.0};
  // Result columns 3 to 12 against the boxes that hold the same values.
  const ResultBox boxes[] = {ResultBox::BoltXSect,   ResultBox::ProofStress, ResultBox::UltimateStress,
                             ResultBox::AxialStress, ResultBox::ShearStress, ResultBox::P1Stress,
                             ResultBox::P2Stress,    ResultBox::VMStress,    ResultBox::RFy,
                             ResultBox::RFu};
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const auto& in = inputs[i];
    BoxTexts window;
    Calculate({in[0], in[1], in[2], in[3], in[4], 0, 0}, sizes, materials, window);
    const auto& row = records[i + 1];
    // The order of boxes is the order of the output columns: entry b belongs to column 3 + b, from
    // area at 3 to rf_ultimate at 12.
    for (std::size_t b = 0; b < std::size(boxes); ++b) {
      EXPECT_EQ(row[3 + b], window.texts[static_cast<std::size_t>(boxes[b])]) << i << ", column " << 3 + b;
    }
    // Expecting only FAIL or OK also rules out ERROR for these inputs, the unreadable and empty
    // ones included.
    EXPECT_EQ(row[15], window.red ? "FAIL" : "OK") << i;
  }
}

// Calls RunBatchTool directly, as a stream that is bad from the start can be handed over that way.
// The case itself would give status 0, so the 2 comes from the lost output, and the exact error
// text shows that no summary follows.
TEST_F(BatchToolRun, ALostOutputIsAnErrorNotSuccess) {
  std::istringstream noInput;
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  std::ostringstream err;
  const int status = batch::RunBatchTool({"--sizes", sizes_, "--materials", materials_, dir_.Write("c.csv", kFullHeader + kOkCase)},
                                  "", {noInput, out, err, false});
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err.str(), "Cannot write the results to standard output\n");
}

#ifdef __linux__
// /dev/full takes every write and fails it when the data reach the device,
// so rows still in a buffer at the end are lost unless the last flush is
// checked.
TEST_F(BatchToolRun, AFullDeviceIsAnErrorAndNoSummaryClaimsSuccess) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // A result row is longer than its case, so this much input makes the output pass the writer's
  // flush threshold several times and the failure comes while rows are still being written.
  std::string manyCases = kFullHeader;
  while (manyCases.size() < 4 * CsvWriter::kFlushThreshold) manyCases += kOkCase;
  const std::string message = "Cannot write the results to standard output\n";
  // Lost help and version texts give status 2 with nothing on standard error, while lost results
  // and lists give the message. The few rows include a FAIL, so the write error must also outrank
  // status 1.
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    std::string err;  // all of standard error
  } runs[] = {
      {"a few rows, all in the buffers until the end", {dir_.Write("few.csv", kFullHeader + kOkCase + kFailCase)},
       message},
      {"more rows than the buffers hold", {dir_.Write("many.csv", manyCases)}, message},
      {"--list", {"--list"}, message},
      {"--help", {"--help"}, ""},
      {"--version", {"--version"}, ""},
  };
  for (const auto& run : runs) {
    std::vector<std::string> arguments = {"--sizes", sizes_, "--materials", materials_};
    arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
    // The last argument sends the program's standard output to the device; standard error is still
    // captured.
    const ToolRun result = RunProgram(BuiltToolPath(), arguments, {}, "/dev/full");
    EXPECT_EQ(result.status, 2) << run.what;
    EXPECT_EQ(result.err, run.err) << run.what;
  }
}
#endif

}  // namespace
}  // namespace karnwell::loadset::test

namespace karnwell::loadset::test {
namespace {

// Hand-edited data files at their worst: the tool lists what the loader
// defines for them and goes on checking cases.
TEST_F(BatchToolRun, HostileDataFilesGiveTheLoadersRows) {
  std::string millionRows;
  for (int i = 0; i < 1000000; ++i) millionRows += "S" + std::to_string(i) + ",50\n";
  // The binary text needs its length of 14 given, since a string built from the bare literal would
  // end at the NUL. Quotes in a size file are part of the name: "M10" keeps them and is listed
  // with them doubled. The lone carriage returns must end a row.
  const struct {
    const char* what;
    std::string sizes;
    std::vector<std::string> firstRows;  // --list rows of the sizes
    std::size_t sizeRows;
  } cases[] = {
      {"binary, a NUL ends the text", std::string("\x01\xff,\x80\0M12,84.3\n", 14), {"size,0,\x01\xff,49.49,,"}, 1},
      {"quotes, tabs and Latin-1 bytes", "\"M10\",58\nM\t12,84.3\nM16 \xe4,157\n",
       {"size,0,\"\"\"M10\"\"\",58,,", "size,1,M\t12,84.3,,", "size,2,M16 \xe4,157,,"}, 3},
      {"CR only breaks", "M50,50\rM12,84.3\r", {"size,0,M50,50,,", "size,1,M12,84.3,,"}, 2},
      {"a million rows", millionRows, {"size,0,S0,50,,"}, 1000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Replaces the fixture's size file for this case, so the later RunCases uses it too; the
    // materials stay as SetUp wrote them.
    sizes_ = dir_.Write("sizes.csv", c.sizes);
    const ToolRun list = RunTool({"--sizes", sizes_, "--materials", materials_, "--list"});
    ASSERT_EQ(list.status, 0) << list.err;
    const std::vector<std::vector<std::string>> rows = ParseCsv(list.out);
    std::size_t sizeRows = 0;
    // Adds 1 for a size row and 0 otherwise, which leaves out the header and the materials.
    for (const auto& row : rows) sizeRows += !row.empty() && row[0] == "size";
    EXPECT_EQ(sizeRows, c.sizeRows);
    // The first rows are compared as raw lines, because parsing would remove the quoting they are
    // meant to show.
    std::istringstream lines(list.out);
    std::string line;
    std::getline(lines, line);  // header
    for (const std::string& expected : c.firstRows) {
      std::getline(lines, line);
      EXPECT_EQ(line, expected);
    }
    // The last size still checks a case, its row read as the window reads it.
    const std::string lastName = rows[c.sizeRows][2];
    // The name is put between quotes without doubling quotes inside it, so the last size of each
    // table must not contain any.
    const ToolRun run = RunCases("case,size,material,axial\nlast,\"" + lastName + "\",Strong,5000\n", "--lenient");
    // Status 0 or 1 means the size was found and checked; whether the case passes depends on the
    // area and does not matter here.
    EXPECT_LE(run.status, 1) << run.out << run.err;
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
