// The pieces the report page is written from: escaped texts, counts, table
// cells and headers, the caption's words on a plot's densities.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "loadset/report/InteractionPoints.h"

namespace karnwell::loadset {

// text as HTML (AppendHtmlText).
std::string Escaped(std::string_view text);

// A whole number in decimal.
std::string Count(std::uint64_t value);

// A table cell holding html, of class cls when given.
std::string Cell(const std::string& html, const char* cls = nullptr);

// The header of a table; align has one letter per column: "t" for text,
// "n" for a number (right-aligned).
std::string HeaderRow(std::initializer_list<const char*> names, std::string_view align);

// What a caption says of a dense plot (Dense()): its cases drawn as
// densities, and how many of its FAIL cases on top, those kept ("those of
// highest utilisation").
std::string DensitiesCaption(const InteractionPoints& plot, const char* kept);

}  // namespace karnwell::loadset
