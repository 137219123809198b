/*
 * Escapes text in a single pass over the input, so the & that starts each replacement is never
 * itself escaped again.
 */
#include "loadset/report/HtmlText.h"

namespace karnwell::loadset {

void AppendHtmlText(std::string& html, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      case '\0': html += "&#xFFFD;"; break;
      default: html.push_back(c);
    }
  }
}

}  // namespace karnwell::loadset
