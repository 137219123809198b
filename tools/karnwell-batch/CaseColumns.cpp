#include "karnwell-batch/CaseColumns.h"

#include <algorithm>

namespace karnwell::batch {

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
