#include <gtest/gtest.h>

#include "text/TextUtils.h"

using karnwell::AnsiString;

namespace {

struct SplitCase {
  AnsiString text;
  AnsiString separator;
  AnsiString before;
  AnsiString after;
};

TEST(TextFields, FieldBeforeAndAfterSplitDataLines) {
  const SplitCase cases[] = {
      {"M10,58.0", ",", "M10", "58.0"},
      {",,M10,58", ",", "M10", ",M10,58"},
      {",58", ",", "", "58"},
      {"M10", ",", "", "M10"},
      {" M10 ,58", ",", " M10 ", "58"},
      {",,,", ",", "", ",,"},
      {"", ",", "", ""},
      {"a,b,c", ",", "a", "b,c"},
      {",,58", ",", "", ",58"},
      {"M10,", ",", "M10", ""},
      // Longer separators: found whole, never skipped as a prefix.
      {"a::b::c", "::", "a", "b::c"},
      {"::a::b", "::", "", "a::b"},
      // An empty separator is never found.
      {"abc", "", "", "abc"},
      // Bytes above 127 are ordinary characters.
      {"\xC4\xD6,1", ",", "\xC4\xD6", "1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(karnwell::FieldBefore(c.text, c.separator), c.before) << "'" << c.text << "'";
    EXPECT_EQ(karnwell::FieldAfter(c.text, c.separator), c.after) << "'" << c.text << "'";
  }
}

TEST(TextFields, ArgumentsAreNotChanged) {
  const AnsiString line = ",,M12,84.3";
  AnsiString copy = line;
  karnwell::FieldBefore(copy, ",");
  karnwell::FieldAfter(copy, ",");
  karnwell::LeftText(copy, 1);
  EXPECT_EQ(copy, line);
}

TEST(TextFields, LeftTextTakesAtMostCountCharacters) {
  const struct {
    AnsiString text;
    int count;
    AnsiString expected;
  } cases[] = {
      {"#abc", 1, "#"}, {"x", 1, "x"}, {"", 1, ""}, {"abc", 0, ""}, {"abc", -2, ""}, {"abc", 9, "abc"}, {"abc", 3, "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(karnwell::LeftText(c.text, c.count), c.expected) << c.text << " " << c.count;
}

}  // namespace
