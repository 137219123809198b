#include "loadset/report/ReportHtml.h"

#include "loadset/report/HtmlText.h"
#include "loadset/report/SvgNumber.h"

namespace karnwell::loadset {

std::string Escaped(std::string_view text) {
  std::string html;
  AppendHtmlText(html, text);
  return html;
}

std::string Count(std::uint64_t value) {
  std::string text;
  AppendCount(text, value);
  return text;
}

std::string Cell(const std::string& html, const char* cls) {
  return cls == nullptr ? "<td>" + html + "</td>" : std::string("<td class=\"") + cls + "\">" + html + "</td>";
}

std::string HeaderRow(std::initializer_list<const char*> names, std::string_view align) {
  std::string row = "<thead><tr>";
  std::size_t column = 0;
  for (const char* name : names) {
    row += align[column++] == 'n' ? "<th class=\"n\">" : "<th>";
    row += name;
    row += "</th>";
  }
  return row + "</tr></thead>\n";
}

}  // namespace karnwell::loadset
