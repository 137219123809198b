// --help describes every method, every column a cases file may have under
// each, and every result column of the NASA-STD-5020B check, so that a
// column added to a method without a word in the help fails here; and the
// manual page shows the help's example of that check (HelpExampleTest runs
// it), word for word.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "karnwell-batch/HelpText.h"
#include "loadset/methods/CheckMethods.h"
#include "loadset/methods/nasa5020b/Nasa5020bColumns.h"

namespace karnwell::batch::test {
namespace {

// The names that head the help's items: a line indented by two spaces that
// starts with one name or several separated by ", ", then two spaces.
std::set<std::string> ItemNames(const std::string& help) {
  static const std::regex item(R"(^  ([a-z_]+(, [a-z_]+)*)  )");
  std::set<std::string> names;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (!std::regex_search(line, found, item)) continue;
    std::istringstream list(found[1].str());
    for (std::string name; std::getline(list, name, ',');) names.insert(name.substr(name.front() == ' ' ? 1 : 0));
  }
  return names;
}

TEST(HelpText, DescribesEveryColumnOfEachMethod) {
  const std::string help = kHelpText;
  const std::set<std::string> items = ItemNames(help);
  for (const loadset::MethodColumns* method : loadset::KnownMethodColumns()) {
    EXPECT_NE(help.find(std::string(method->method)), std::string::npos) << method->method;
    for (const loadset::InputColumn& column : method->columns) {
      EXPECT_TRUE(items.contains(std::string(column.name))) << method->method << ": " << column.name;
    }
  }
}

TEST(HelpText, NamesEveryResultColumnOfTheFastenerCheck) {
  // The header as the help writes it, its lines joined.
  const std::string help = kHelpText;
  const std::size_t start = help.find("\n  case,size,material,area,tension_allowable,");
  ASSERT_NE(start, std::string::npos);
  std::string header;
  std::istringstream lines(help.substr(start + 1));
  for (std::string line; std::getline(lines, line) && line.starts_with("  ");) header += line.substr(2);
  std::string expected = "case,size,material";
  for (std::string_view column : loadset::kNasaResultColumns) expected += "," + std::string(column);
  EXPECT_EQ(header, expected);
}

// The lines of the example that starts with "$ cat loads.csv", each without
// the spaces that indent it, up to the first line that is not indented
// (help) or the end of the roff example (manual page).
std::vector<std::string> FastenerExample(std::istream& text, const std::string& end) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (lines.empty() && (start == std::string::npos || line.substr(start) != "$ cat loads.csv")) continue;
    if (line == end || (end.empty() && !line.starts_with("  "))) break;
    lines.push_back(start == std::string::npos ? "" : line.substr(start));
  }
  return lines;
}

TEST(HelpText, TheManualPageShowsItsFastenerExample) {
  std::istringstream help(kHelpText);
  std::vector<std::string> expected = FastenerExample(help, "");
  ASSERT_GT(expected.size(), 5u);
  // The exit status follows in the help only.
  ASSERT_EQ(expected.back(), "0");
  expected.resize(expected.size() - 2);

  std::ifstream page(KARNWELL_MAN_PAGE);
  ASSERT_TRUE(page) << KARNWELL_MAN_PAGE;
  std::vector<std::string> shown = FastenerExample(page, ".EE");
  // roff writes "-" as "\-" and "\" as "\e".
  for (std::string& line : shown) {
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    line = std::regex_replace(line, std::regex(R"(\\e)"), "\\");
  }
  EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace karnwell::batch::test
