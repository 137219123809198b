// The rows of a data table by name, as the methods look up the size and
// material of a case: the first row of each name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace karnwell::loadset {

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};
using NameIndex = std::unordered_map<std::string, std::int32_t, NameHash, std::equal_to<>>;

template <typename Table>
void IndexNames(const Table& table, NameIndex& index) {
  for (std::int32_t i = 0; i < table.Length(); ++i) index.try_emplace(table[i].name, i);
}

// The reason a row's data-file line cannot be trusted (RowProblems), or empty.
inline const std::string& ProblemOfRow(const std::vector<std::string>& problems, std::int32_t row) {
  static const std::string none;
  return row >= 0 && static_cast<std::size_t>(row) < problems.size() ? problems[static_cast<std::size_t>(row)] : none;
}

}  // namespace karnwell::loadset
