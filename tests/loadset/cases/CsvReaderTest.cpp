// Reading CSV records: RFC 4180 quoting, every kind of line break, and
// records that straddle the reader's buffer refills.
#include "loadset/cases/CsvReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace karnwell::loadset {
namespace {

using Records = std::vector<std::vector<std::string>>;

// The four lists run in step: index i is the same record in each, with an empty problem for a
// sound one.
struct ReadResult {
  Records records;
  std::vector<CsvReadStatus> statuses;
  std::vector<std::size_t> lines;
  std::vector<std::string> problems;
};

// Reads to the end with a buffer of the given size, so that one text can be compared across sizes.
ReadResult ReadAll(const std::string& text, std::size_t bufferSize) {
  std::istringstream in(text);
  CsvReader reader(in, bufferSize);
  CsvRecord record;
  ReadResult result;
  // The End status closes the loop before anything is stored, so it does not appear among the
  // statuses.
  for (CsvReadStatus status; (status = reader.Next(record)) != CsvReadStatus::End;) {
    // The one record is filled again by the next call, so its fields are copied out here, and the
    // line and problem are asked for before that call too.
    result.records.push_back(record.ToVector());
    result.statuses.push_back(status);
    result.lines.push_back(reader.RecordLine());
    result.problems.push_back(reader.Problem());
  }
  return result;
}

// The smallest buffer forces a refill inside almost every token.
constexpr std::size_t kBufferSizes[] = {CsvReader::kMinimumBufferSize, 4, 7, CsvReader::kDefaultBufferSize};

struct WellFormed {
  const char* name;
  std::string text;
  Records records;
};

// Some literals are split after the byte-order mark because a hex escape takes in all hex digits
// that follow: "\xBF" joined to "case" would swallow the c and the a. Before a quote no split is
// needed.
const WellFormed kWellFormed[] = {
    {"plain fields", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
    {"no final line break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
    {"CR LF, lone CR and LF all end records", "a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
    {"empty fields", ",a,,\n", {{"", "a", "", ""}}},
    {"empty lines hold no record", "\n\na\r\n\r\n\nb\n\n", {{"a"}, {"b"}}},
    {"a comma inside quotes", "\"a,b\",c\n", {{"a,b", "c"}}},
    {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}},
    {"an empty quoted field", "\"\",x\n", {{"", "x"}}},
    {"line breaks inside quotes are kept", "\"one\ntwo\r\nthree\rfour\",x\nnext\n",
     {{"one\ntwo\r\nthree\rfour", "x"}, {"next"}}},
    {"a quote inside an unquoted field is text", "6\" bolt,x\n", {{"6\" bolt", "x"}}},
    {"spaces belong to the field", " a , \"b\"\n", {{" a ", " \"b\""}}},
    {"a byte-order mark before the header", "\xEF\xBB\xBF" "case,size\n", {{"case", "size"}}},
    {"a byte-order mark before a quoted field", "\xEF\xBB\xBF\"case\"\n", {{"case"}}},
    {"a byte-order mark later is text", "a\n\xEF\xBB\xBF" "b\n", {{"a"}, {"\xEF\xBB\xBF" "b"}}},
    {"bytes above 127 pass through", "\xE9t\xE9,\xFF\n", {{"\xE9t\xE9", "\xFF"}}},
    {"a quoted field at the very end", "a,\"b\"", {{"a", "b"}}},
    {"a comma at the very end", "a,", {{"a", ""}}},
    {"nothing at all", "", {}},
};

TEST(CsvReader, ReadsWellFormedRecordsWhateverTheBufferSize) {
  // The expected records do not depend on the buffer, so a result that changes with the size
  // points to a token cut by a refill.
  for (const WellFormed& c : kWellFormed) {
    for (std::size_t size : kBufferSizes) {
      const ReadResult result = ReadAll(c.text, size);
      EXPECT_EQ(result.records, c.records) << c.name << ", buffer " << size;
      for (CsvReadStatus status : result.statuses) EXPECT_EQ(status, CsvReadStatus::Record) << c.name;
    }
  }
}

TEST(CsvReader, LongFieldsCrossManyRefills) {
  const std::string longText(200000, 'x');
  // The doubled quote stands for one, and the 70000 commas are inside the quotes, so they are text
  // and must not split the field.
  const std::string quoted = "a,\"b\"\"" + std::string(70000, ',') + "\"";
  const ReadResult result = ReadAll(longText + "," + quoted + "\n" + longText + "\n", CsvReader::kDefaultBufferSize);
  const Records expected = {{longText, "a", "b\"" + std::string(70000, ',')}, {longText}};
  EXPECT_EQ(result.records, expected);
}

TEST(CsvReader, CountsLinesFromTheStartOfEachRecord) {
  // Line breaks inside quotes count as lines; empty lines are counted too.
  const std::string text = "h\n\n\"x\ny\r\nz\",1\r\n\r\nnext\rlast";
  for (std::size_t size : kBufferSizes) {
    const ReadResult result = ReadAll(text, size);
    EXPECT_EQ(result.lines, (std::vector<std::size_t>{1, 3, 7, 8})) << "buffer " << size;
  }
}

TEST(CsvReader, MarksBrokenQuotingButKeepsTheRecordInPlace) {
  for (std::size_t size : kBufferSizes) {
    // Text after a closing quote: the record ends where it would, the
    // stray text stays in its field, and the next record is unharmed.
    ReadResult result = ReadAll("\"a\"b,c\nd,e\n", size);
    // Indexing below needs both records, so a wrong count ends the test here.
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(result.records[0], (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(result.statuses[0], CsvReadStatus::Malformed);
    EXPECT_EQ(result.problems[0], "text follows the closing quote of a field");
    EXPECT_EQ(result.records[1], (std::vector<std::string>{"d", "e"}));
    EXPECT_EQ(result.statuses[1], CsvReadStatus::Record);
    EXPECT_EQ(result.problems[1], "");

    // A quote never closed runs to the end of the input.
    result = ReadAll("ok\n\"open,\nstill open", size);
    ASSERT_EQ(result.records.size(), 2u);
    // With the quote still open, the comma and the line break are text of the one field.
    EXPECT_EQ(result.records[1], (std::vector<std::string>{"open,\nstill open"}));
    EXPECT_EQ(result.statuses[1], CsvReadStatus::Malformed);
    EXPECT_EQ(result.problems[1], "a quoted field is not closed before the end of the input");
    // The line is where the record starts, not where the input ran out.
    EXPECT_EQ(result.lines[1], 2u);
  }
}

TEST(CsvReader, ReusesFieldsWithoutLeakingOldText) {
  // A shorter record after a longer one must not show the longer one's fields.
  std::istringstream in("aaaa,bbbb,cccc\nx\n,\n");
  CsvReader reader(in);
  CsvRecord record;
  ASSERT_EQ(reader.Next(record), CsvReadStatus::Record);
  ASSERT_EQ(reader.Next(record), CsvReadStatus::Record);
  EXPECT_EQ(record.ToVector(), (std::vector<std::string>{"x"}));
  ASSERT_EQ(reader.Next(record), CsvReadStatus::Record);
  // A lone comma is a record of two empty fields, unlike an empty line, which holds none.
  EXPECT_EQ(record.ToVector(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(reader.Next(record), CsvReadStatus::End);
  // Asking again after the end is allowed and gives the same answer.
  EXPECT_EQ(reader.Next(record), CsvReadStatus::End);
}

}  // namespace
}  // namespace karnwell::loadset
