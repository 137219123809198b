/*
 * Reads an SVG string in one pass from "<" to "<" and flattens it into a list, so tests can look
 * up elements without walking a tree. A stack of the classes of the open groups gives each element
 * its group. The lookups then work on copies, and a missing attribute reads as "" through one
 * accessor but fails the test through the other.
 */
#include "SvgElements.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <regex>

namespace karnwell::loadset::test {

std::string SvgElement::Attribute(const std::string& attribute) const {
  const auto found = attributes.find(attribute);
  return found == attributes.end() ? std::string() : found->second;
}

double SvgElement::Number(const std::string& attribute) const {
  const auto found = attributes.find(attribute);
  if (found == attributes.end()) {
    ADD_FAILURE() << "<" << name << "> has no " << attribute;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::stod(found->second);
}

std::vector<SvgElement> SvgElements(const std::string& svg) {
  static const std::regex attribute(R"re(([\w:-]+)="([^"]*)")re");
  std::vector<SvgElement> elements;
  std::vector<std::string> groups;
  for (std::size_t open = svg.find('<'); open != std::string::npos; open = svg.find('<', open + 1)) {
    const std::size_t close = svg.find('>', open);
    if (close == std::string::npos) break;
    const std::string tag = svg.substr(open + 1, close - open - 1);
    // Passes over comments, declarations and a stray "<", which start with neither a letter nor
    // "/".
    if (tag.empty() || (!std::isalpha(static_cast<unsigned char>(tag[0])) && tag[0] != '/')) continue;
    if (tag.starts_with('/')) {
      if (tag == "/g" && !groups.empty()) groups.pop_back();
      continue;
    }
    SvgElement element;
    element.name = tag.substr(0, tag.find_first_of(" \n/"));
    for (std::sregex_iterator it(tag.begin(), tag.end(), attribute), end; it != end; ++it) {
      element.attributes[(*it)[1]] = (*it)[2];
    }
    // Taken before the element's own class is pushed, so a <g class="ok"> at the top has group ""
    // and a circle in it has "ok".
    element.group = groups.empty() ? "" : groups.back();
    const bool empty = tag.ends_with('/');
    if (element.name == "g" && !empty) groups.push_back(element.Attribute("class"));
    if (element.name == "text" && !empty) {
      // The words run to the closing tag: a "<" among them ("RF < 1") is
      // text to the HTML page the picture stands in.
      const std::size_t end = svg.find("</text>", close);
      element.text = svg.substr(close + 1, end - close - 1);
      // The search goes on after the "<" of </text>, so a "<" within the words starts no element.
      open = end == std::string::npos ? svg.size() : end;
    }
    elements.push_back(std::move(element));
  }
  return elements;
}

std::vector<SvgElement> Named(const std::vector<SvgElement>& elements, const std::string& name) {
  std::vector<SvgElement> named;
  for (const SvgElement& element : elements) {
    if (element.name == name) named.push_back(element);
  }
  return named;
}

}  // namespace karnwell::loadset::test
