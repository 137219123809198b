/*
 * Turns texts, counts and table parts into pieces of HTML, returned as strings for the page to
 * join. Escaped is the one step that escapes; Cell and HeaderRow write what they are given as it
 * stands, so a caller escapes a text before it puts it in a cell.
 */
#include "loadset/report/ReportHtml.h"

#include <algorithm>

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
    // align is read by position without a check, so it must have at least as many letters as there
    // are names.
    row += align[column++] == 'n' ? "<th class=\"n\">" : "<th>";
    row += name;
    row += "</th>";
  }
  return row + "</tr></thead>\n";
}

std::string DensitiesCaption(const InteractionPoints& plot, const char* kept) {
  // The failures on top are all of them up to the cap, which settles the ending: fewer than
  // FailCount() names the ones kept, otherwise "every one", also for 0 of 0.
  const std::uint64_t drawn = std::min<std::uint64_t>(plot.FailCount(), InteractionPoints::kFailPointCap);
  return " The " + Count(plot.CaseCount()) + " cases are more than " + Count(InteractionPoints::kAllPointsLimit) +
         ", so they are drawn as densities: cells shaded by how many cases fall in them. On top, the FAIL cases are "
         "drawn as points, at most " + Count(InteractionPoints::kFailPointCap) + ": here " + Count(drawn) + " of " +
         Count(plot.FailCount()) +
         (drawn < plot.FailCount() ? ", those of " + std::string(kept) + "." : ", every one.");
}

}  // namespace karnwell::loadset
