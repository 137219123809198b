// The elements of an SVG picture as the report writes it, for tests that
// read a plot as its reader does: each element's name, its attributes, the
// words of a <text>, and the class of the group it stands in.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace karnwell::loadset::test {

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;   // what a <text> says
  std::string group;  // the class of the enclosing <g>, "" outside any

  // The attribute as text, "" when it is missing.
  std::string Attribute(const std::string& attribute) const;
  // The attribute as a number; NaN (and a test failure) when it is missing.
  double Number(const std::string& attribute) const;
};

// Every element of svg in the order written.
std::vector<SvgElement> SvgElements(const std::string& svg);

// Those of them named name.
std::vector<SvgElement> Named(const std::vector<SvgElement>& elements, const std::string& name);

}  // namespace karnwell::loadset::test
