// The load-set report read as its reader reads it, for tests of the page and
// of its pictures that look at elements rather than search the bytes: each
// element's name and attributes, its words, the class of the picture's group
// it stands in, the elements within it, and the rows of a table. Character
// references are read ("&lt;" is "<"), as a browser shows them.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace karnwell::test {

struct ReportElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  // Its words, those of the elements in it included, without their tags:
  // what a <text> of a picture says, what a table cell shows.
  std::string text;
  std::string group;  // the class of the enclosing <g>, "" outside any
  // Its place among all the elements, and the place after the last of
  // those within it.
  std::size_t index = 0;
  std::size_t end = 0;

  // The attribute as text, "" when it is missing.
  std::string Attribute(const std::string& attribute) const;
  // The attribute as a number; NaN (and a test failure) when it is missing.
  double Number(const std::string& attribute) const;
  // Whether its class attribute holds the word cls.
  bool HasClass(const std::string& cls) const;
};

// Every element of an HTML page or an SVG picture, in the order written.
std::vector<ReportElement> ReportElements(const std::string& markup);

// Those of them named name, and, when cls is given, of that class.
std::vector<ReportElement> Named(const std::vector<ReportElement>& elements, const std::string& name,
                                 const std::string& cls = "");

// Those of them that stand in outer, at any depth.
std::vector<ReportElement> Inside(const std::vector<ReportElement>& elements, const ReportElement& outer);

// The rows (<tr>) among elements, each as its cells (<th> and <td>) from
// the left.
std::vector<std::vector<ReportElement>> Rows(const std::vector<ReportElement>& elements);

// The words of each of elements.
std::vector<std::string> Texts(const std::vector<ReportElement>& elements);

// The rows of the page's table "What was checked", each as its cells.
std::vector<std::vector<ReportElement>> WhatWasChecked(const std::vector<ReportElement>& page);

// The cells of the row among rows whose first cell says heading; none (and a
// test failure) when there is not exactly one.
std::vector<ReportElement> RowHeaded(const std::vector<std::vector<ReportElement>>& rows, const std::string& heading);

}  // namespace karnwell::test
