#include "ReportElements.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

namespace karnwell::test {
namespace {

// Elements that have no content and no end tag in HTML.
const std::set<std::string, std::less<>> kVoidElements = {"br", "hr", "img", "input", "link", "meta"};

void AppendUtf8(std::string& text, unsigned long code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The text with its character references read; one that is not known is
// left as written.
std::string ReferencesRead(std::string_view text) {
  static const std::map<std::string, std::string, std::less<>> kNamed = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
  std::string read;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t semicolon = text[at] == '&' ? text.find(';', at) : std::string_view::npos;
    if (semicolon != std::string_view::npos && semicolon - at <= 10) {
      const std::string_view name = text.substr(at + 1, semicolon - at - 1);
      if (const auto named = kNamed.find(name); named != kNamed.end()) {
        read += named->second;
        at = semicolon + 1;
        continue;
      }
      if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits(name.substr(hex ? 2 : 1));
        char* stop = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
        if (!digits.empty() && *stop == '\0') {
          AppendUtf8(read, code);
          at = semicolon + 1;
          continue;
        }
      }
    }
    read += text[at++];
  }
  return read;
}

}  // namespace

std::string ReportElement::Attribute(const std::string& attribute) const {
  const auto found = attributes.find(attribute);
  return found == attributes.end() ? std::string() : found->second;
}

double ReportElement::Number(const std::string& attribute) const {
  const auto found = attributes.find(attribute);
  if (found == attributes.end()) {
    ADD_FAILURE() << "<" << name << "> has no " << attribute;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::stod(found->second);
}

bool ReportElement::HasClass(const std::string& cls) const {
  std::istringstream words(Attribute("class"));
  for (std::string word; words >> word;) {
    if (word == cls) return true;
  }
  return false;
}

std::vector<ReportElement> ReportElements(const std::string& markup) {
  static const std::regex attribute(R"re(([\w:-]+)="([^"]*)")re");
  std::vector<ReportElement> elements;
  std::vector<std::size_t> open;  // the places of the elements not yet ended, outermost first
  const auto words = [&](std::size_t from, std::size_t to) {
    if (open.empty() || to <= from) return;
    const std::string read = ReferencesRead(std::string_view(markup).substr(from, to - from));
    for (const std::size_t place : open) elements[place].text += read;
  };
  const auto endFrom = [&](std::size_t depth) {
    for (std::size_t i = depth; i < open.size(); ++i) elements[open[i]].end = elements.size();
    open.resize(depth);
  };
  std::size_t wordsFrom = 0;
  for (std::size_t lt = markup.find('<'); lt != std::string::npos; lt = markup.find('<', lt + 1)) {
    // A "<" that starts no tag is a word ("RF < 1"), as a browser reads it.
    const char next = lt + 1 < markup.size() ? markup[lt + 1] : '\0';
    if (!std::isalpha(static_cast<unsigned char>(next)) && next != '/' && next != '!') continue;
    const bool comment = markup.compare(lt, 4, "<!--") == 0;
    const std::size_t gt = comment ? markup.find("-->", lt) : markup.find('>', lt);
    if (gt == std::string::npos) break;
    words(wordsFrom, lt);
    wordsFrom = gt + (comment ? 3 : 1);
    const std::string tag = markup.substr(lt + 1, gt - lt - 1);
    lt = wordsFrom - 1;
    if (tag.starts_with('!')) continue;  // a comment or the document type
    if (tag.starts_with('/')) {
      const std::string name = tag.substr(1, tag.find_first_of(" \t\n", 1) - 1);
      for (std::size_t depth = open.size(); depth-- > 0;) {
        if (elements[open[depth]].name == name) {
          endFrom(depth);
          break;
        }
      }
      continue;
    }
    ReportElement element;
    element.name = tag.substr(0, tag.find_first_of(" \t\n/"));
    for (std::sregex_iterator it(tag.begin(), tag.end(), attribute), end; it != end; ++it) {
      element.attributes[(*it)[1]] = ReferencesRead((*it)[2].str());
    }
    for (auto place = open.rbegin(); place != open.rend(); ++place) {
      if (elements[*place].name == "g") {
        element.group = elements[*place].Attribute("class");
        break;
      }
    }
    element.index = elements.size();
    element.end = element.index + 1;
    const bool empty = tag.ends_with('/') || kVoidElements.contains(element.name);
    elements.push_back(std::move(element));
    if (!empty) open.push_back(elements.size() - 1);
  }
  words(wordsFrom, markup.size());
  endFrom(0);
  return elements;
}

std::vector<ReportElement> Named(const std::vector<ReportElement>& elements, const std::string& name,
                                 const std::string& cls) {
  std::vector<ReportElement> named;
  for (const ReportElement& element : elements) {
    if (element.name == name && (cls.empty() || element.HasClass(cls))) named.push_back(element);
  }
  return named;
}

std::vector<ReportElement> Inside(const std::vector<ReportElement>& elements, const ReportElement& outer) {
  std::vector<ReportElement> inside;
  for (const ReportElement& element : elements) {
    if (element.index > outer.index && element.index < outer.end) inside.push_back(element);
  }
  return inside;
}

std::vector<std::vector<ReportElement>> Rows(const std::vector<ReportElement>& elements) {
  std::vector<std::vector<ReportElement>> rows;
  for (const ReportElement& row : Named(elements, "tr")) {
    std::vector<ReportElement>& cells = rows.emplace_back();
    for (const ReportElement& cell : Inside(elements, row)) {
      if (cell.name == "th" || cell.name == "td") cells.push_back(cell);
    }
  }
  return rows;
}

std::vector<std::string> Texts(const std::vector<ReportElement>& elements) {
  std::vector<std::string> texts;
  for (const ReportElement& element : elements) texts.push_back(element.text);
  return texts;
}

std::vector<std::vector<ReportElement>> WhatWasChecked(const std::vector<ReportElement>& page) {
  const std::vector<ReportElement> sections = Named(page, "section", "checked");
  if (sections.size() != 1) {
    ADD_FAILURE() << sections.size() << " sections \"What was checked\"";
    return {};
  }
  const std::vector<ReportElement> inside = Inside(page, sections[0]);
  EXPECT_EQ(Texts(Named(inside, "h2")), std::vector<std::string>{"What was checked"});
  return Rows(inside);
}

std::vector<ReportElement> RowHeaded(const std::vector<std::vector<ReportElement>>& rows, const std::string& heading) {
  std::vector<ReportElement> found;
  std::size_t count = 0;
  for (const std::vector<ReportElement>& row : rows) {
    if (row.empty() || row[0].text != heading) continue;
    ++count;
    found = row;
  }
  if (count != 1) {
    ADD_FAILURE() << count << " rows headed \"" << heading << "\"";
    return {};
  }
  return found;
}

}  // namespace karnwell::test
