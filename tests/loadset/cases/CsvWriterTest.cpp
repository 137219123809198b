// Writing CSV: quoting exactly when a field needs it, so that any text
// reads back unchanged, and no row lost silently.
#include "loadset/cases/CsvWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "loadset/cases/CsvReader.h"

namespace karnwell::loadset {
namespace {

// A comma, a quote, a line feed or a carriage return calls for quotes; leading and trailing spaces
// do not, as the reader keeps them.
TEST(CsvWriter, QuotesOnlyFieldsThatNeedIt) {
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"", ""},
      {"M12", "M12"},
      {" spaced ", " spaced "},
      {"Grade 8.8 (up to M16)", "Grade 8.8 (up to M16)"},
      {"a,b", "\"a,b\""},
      {"6\" bolt", "\"6\"\" bolt\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"ERROR: Unknown size \"M13\"", "\"ERROR: Unknown size \"\"M13\"\"\""},
  };
  for (const auto& c : cases) {
    std::string line;
    // The function adds to the text it is given, so each case starts from an empty line.
    AppendCsvField(line, c.text);
    EXPECT_EQ(line, c.written) << c.text;
    // The writer quotes the same way, after the separator of a field before.
    std::ostringstream out;
    CsvWriter writer(out);
    writer.Field("before");
    writer.Field(c.text);
    writer.EndRecord();
    // The rows may still be in the writer's buffer, so it is flushed before the stream's text is
    // looked at.
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(out.str(), "before," + c.written + "\n") << c.text;
  }
}

TEST(CsvWriter, AnyFieldsReadBackUnchanged) {
  // The field that is a byte-order mark stands in a later record, since at the very start the
  // reader would drop it.
  const std::vector<std::vector<std::string>> records = {
      {"case", "size", "result"},
      {"\"quoted\"", "a,b,c", "line\r\nbreak"},
      {"", ",", "\n"},
      {"\xEF\xBB\xBF", "\xFF\xFE", " "},
      // Fields longer than the writer's buffer, one of them all quotes.
      {std::string(200'000, '"'), std::string(100'000, 'x'), "end"},
  };
  std::ostringstream out;
  CsvWriter writer(out);
  for (const auto& record : records) {
    for (const std::string& field : record) writer.Field(field);
    writer.EndRecord();
  }
  ASSERT_TRUE(writer.Flush());

  std::istringstream in(out.str());
  CsvReader reader(in);
  CsvRecord record;
  std::vector<std::vector<std::string>> readBack;
  while (reader.Next(record) == CsvReadStatus::Record) readBack.push_back(record.ToVector());
  EXPECT_EQ(readBack, records);
}

// A long run must not pile up in memory: rows have to reach the stream before Flush is called.
TEST(CsvWriter, HandsRowsOnAsTheBufferFills) {
  std::ostringstream out;
  CsvWriter writer(out);
  const std::string field(1000, 'x');
  std::size_t records = 0;
  while (out.str().empty()) {
    writer.Field(field);
    writer.EndRecord();
    ++records;
    // A record is 1000 characters and a line break. The limit also ends the loop should the writer
    // never hand anything on.
    ASSERT_LE(records * 1001, 2 * CsvWriter::kFlushThreshold) << "rows held back without limit";
  }
  writer.Field("last");
  writer.EndRecord();
  ASSERT_TRUE(writer.Flush());
  // "last" and its line break are the 5; the exact total shows that no row was lost or written
  // twice.
  EXPECT_EQ(out.str().size(), records * 1001 + 5);
}

TEST(CsvWriter, ReportsAFailedStream) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  CsvWriter writer(out);
  writer.Field("lost");
  writer.EndRecord();
  // The failure can be seen before Flush is called, and Flush then reports it as well.
  EXPECT_FALSE(writer.Good());
  EXPECT_FALSE(writer.Flush());
}

}  // namespace
}  // namespace karnwell::loadset
