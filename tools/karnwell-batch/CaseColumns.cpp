#include "karnwell-batch/CaseColumns.h"

#include <algorithm>

namespace karnwell::batch {
namespace {

// For a header field that holds a known column name behind a semicolon or
// a tab, how the file separates its fields (as the message names it): such
// a file was written for another list separator, not with a wrong name.
const char* OtherSeparator(std::string_view field) {
  constexpr struct {
    char separator;
    const char* name;
  } kSeparators[] = {{';', "\";\""}, {'\t', "tabs"}};
  for (const auto& [separator, name] : kSeparators) {
    for (std::size_t start = 0; start <= field.size();) {
      const std::size_t end = std::min(field.find(separator, start), field.size());
      if (end == field.size() && start == 0) break;  // no such separator at all
      const std::string_view part = field.substr(start, end - start);
      if (std::find(kCaseColumnNames.begin(), kCaseColumnNames.end(), part) != kCaseColumnNames.end()) return name;
      start = end + 1;
    }
  }
  return nullptr;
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

std::string_view CaseLayout::Field(const CsvRecord& record, CaseColumn column) const {
  const std::size_t position = position_[static_cast<std::size_t>(column)];
  if (position == kAbsent || position >= record.Size()) return {};
  return record[position];
}

std::optional<CaseLayout> CaseLayout::FromHeader(const CsvRecord& header, std::string& error) {
  CaseLayout layout;
  layout.position_.fill(kAbsent);
  layout.fieldCount_ = header.Size();
  for (std::size_t i = 0; i < header.Size(); ++i) {
    const std::string name(header[i]);
    const auto* known = std::find(kCaseColumnNames.begin(), kCaseColumnNames.end(), name);
    if (known == kCaseColumnNames.end()) {
      if (const char* separator = OtherSeparator(name)) {
        error = std::string("the header is separated by ") + separator + ": karnwell-batch reads comma-separated files";
        return std::nullopt;
      }
      error = name.empty() ? "Column " + std::to_string(i + 1) + " of the header has no name"
                           : "Unknown column \"" + name + "\" in the header";
      error += "; the accepted columns are: " + AcceptedCaseColumns();
      return std::nullopt;
    }
    std::size_t& position = layout.position_[static_cast<std::size_t>(known - kCaseColumnNames.begin())];
    if (position != kAbsent) {
      error = "Column \"" + name + "\" appears twice in the header";
      return std::nullopt;
    }
    position = i;
  }
  return layout;
}

}  // namespace karnwell::batch
