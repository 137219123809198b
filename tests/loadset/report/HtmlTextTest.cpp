// Text from outside made safe for the report's page: every character that
// could open markup or end an attribute is a character reference.
#include <gtest/gtest.h>

#include <string>

#include "loadset/report/HtmlText.h"

namespace karnwell::loadset {
namespace {

TEST(HtmlText, EscapesWhatCouldBeMarkup) {
  const struct {
    std::string text;
    std::string html;
  } kCases[] = {
      {"M12", "M12"},
      {"", ""},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a & b", "a &amp; b"},
      {"&amp;", "&amp;amp;"},
      {"say \"hi\"", "say &quot;hi&quot;"},
      {"it's", "it&#39;s"},
      {std::string("nul\0byte", 8), "nul&#xFFFD;byte"},
      {"Prüfung Расчёт 𝔅", "Prüfung Расчёт 𝔅"},
      {"\xe9t\xe9", "\xe9t\xe9"},
      {"two\nlines", "two\nlines"},
  };
  for (const auto& c : kCases) {
    std::string html = "x";
    AppendHtmlText(html, c.text);
    EXPECT_EQ(html, "x" + c.html) << c.text;
  }
}

}  // namespace
}  // namespace karnwell::loadset
