#include "loadset/cases/CaseColumns.h"

#include <algorithm>
#include <sstream>

namespace karnwell::loadset {
namespace {

// A header field taken apart: the column's name and, when the field ends in
// a bracketed unit ("axial [kN]"), the unit's name.
struct HeaderName {
  std::string_view name;
  std::string_view unit;
  bool hasUnit = false;
};

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

HeaderName SplitHeaderName(std::string_view field) {
  const std::size_t open = field.find('[');
  if (open == std::string_view::npos || field.empty() || field.back() != ']') return {field, {}, false};
  return {TrimSpaces(field.substr(0, open)), TrimSpaces(field.substr(open + 1, field.size() - open - 2)), true};
}

// Why column may not carry a unit, for the message that refuses one.
const char* WhyNoUnit(CaseColumn column) {
  switch (column) {
    case CaseColumn::Acceleration:
      return ": the acceleration factor is in gn";
    case CaseColumn::ProofFactor:
    case CaseColumn::UltimateFactor:
      return ": the design factors have none";
    default:
      return "";
  }
}

std::optional<CaseColumn> KnownColumn(std::string_view name) {
  const auto* known = std::find(kCaseColumnNames.begin(), kCaseColumnNames.end(), name);
  if (known == kCaseColumnNames.end()) return std::nullopt;
  return static_cast<CaseColumn>(known - kCaseColumnNames.begin());
}

// The header line split at separator, with the quoting of the records.
CsvRecord SplitHeaderLine(std::string_view line, char separator) {
  std::istringstream in{std::string(line)};
  CsvReader reader(in);
  reader.SetSeparator(separator);
  CsvRecord record;
  reader.Next(record);
  return record;
}

}  // namespace

std::string AcceptedCaseColumns() {
  std::string names;
  for (std::string_view name : kCaseColumnNames) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

std::optional<CaseLayout> CaseLayout::FromHeader(const CsvRecord& header, char separator, std::string& error) {
  CaseLayout layout;
  layout.position_.fill(kAbsent);
  layout.fieldCount_ = header.Size();
  layout.separator_ = separator;
  for (std::size_t i = 0; i < header.Size(); ++i) {
    const std::string field(header[i]);
    const HeaderName split = SplitHeaderName(field);
    const std::optional<CaseColumn> column = KnownColumn(split.name);
    if (!column) {
      error = field.empty() ? "Column " + std::to_string(i + 1) + " of the header has no name"
                            : "Unknown column \"" + field + "\" in the header";
      error += "; the accepted columns are: " + AcceptedCaseColumns();
      return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(*column);
    if (split.hasUnit) {
      if (*column != CaseColumn::Axial && *column != CaseColumn::Shear) {
        error = "Column \"" + field + "\" takes no unit" + WhyNoUnit(*column);
        return std::nullopt;
      }
      layout.unit_[index] = FindLoadUnit(split.unit);
      if (layout.unit_[index] == nullptr) {
        error = "Unknown unit \"" + std::string(split.unit) + "\" in column \"" + field +
                "\": loads are given in " + LoadUnitNames();
        return std::nullopt;
      }
    }
    std::size_t& position = layout.position_[index];
    if (position != kAbsent) {
      error = "Column \"" + std::string(split.name) + "\" appears twice in the header";
      return std::nullopt;
    }
    position = i;
  }
  return layout;
}

namespace {

// "; axial in kN, shear in N" for the load columns the table has.
std::string LoadUnitsDescription(const CaseLayout& layout) {
  std::string text;
  const char* separatorAfterMark = "; ";
  for (const CaseColumn column : {CaseColumn::Axial, CaseColumn::Shear}) {
    if (!layout.Has(column)) continue;
    const LoadUnit* unit = layout.Unit(column);
    text += separatorAfterMark;
    separatorAfterMark = ", ";
    text += std::string(kCaseColumnNames[static_cast<std::size_t>(column)]) + " in " +
            std::string(unit == nullptr ? std::string_view("N") : unit->name);
  }
  return text;
}

}  // namespace

std::string ReadingDescription(const CaseLayout& layout, char decimalSeparator) {
  const char separator = layout.Separator();
  std::string text = "fields separated by ";
  text += separator == '\t' ? std::string("tabs") : std::string("\"") + separator + "\"";
  text += std::string(", decimal mark \"") + decimalSeparator + "\"";
  return text + LoadUnitsDescription(layout);
}

std::string WorkbookReadingDescription(const CaseLayout& layout, const std::string& sheet) {
  return "worksheet \"" + sheet + "\"" + LoadUnitsDescription(layout);
}

char HeaderSeparator(std::string_view line) {
  char widest = kCaseSeparators.front();
  std::size_t mostFields = 0;
  for (const char separator : kCaseSeparators) {
    const CsvRecord header = SplitHeaderLine(line, separator);
    if (header.Size() > mostFields) {
      mostFields = header.Size();
      widest = separator;
    }
  }
  return widest;
}

}  // namespace karnwell::loadset
