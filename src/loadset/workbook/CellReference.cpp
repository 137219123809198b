/*
 * Turns A1-style names into row and column numbers and back, reading the letters as a base-26
 * number whose digits run from 1 to 26, with no zero.
 */
#include "loadset/workbook/CellReference.h"

#include <algorithm>

namespace karnwell::loadset {

std::optional<std::uint32_t> ParseRowNumber(std::string_view text) {
  // Seven digits come to at most 9 999 999, so row cannot overflow before the range check.
  if (text.empty() || text.size() > 7 || text[0] == '0') return std::nullopt;
  std::uint32_t row = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    row = row * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (row > kLastRow) return std::nullopt;
  return row;
}

std::optional<CellPosition> ParseCellReference(std::string_view text) {
  std::size_t letters = 0;
  std::uint32_t column = 0;
  while (letters < text.size() && text[letters] >= 'A' && text[letters] <= 'Z') {
    if (++letters > 3) return std::nullopt;
    // "XFD" gives 24, then 24 × 26 + 6 = 630, then 630 × 26 + 4 = 16384, the last column.
    column = column * 26 + static_cast<std::uint32_t>(text[letters - 1] - 'A' + 1);
  }
  if (letters == 0 || column > kLastColumn) return std::nullopt;
  const std::optional<std::uint32_t> row = ParseRowNumber(text.substr(letters));
  if (!row) return std::nullopt;
  return CellPosition{*row, column};
}

std::string ColumnName(std::uint32_t column) {
  std::string name;
  // The last letter comes first: 28 gives "B", then 1 gives "A", hence the reversal.
  for (; column > 0; column = (column - 1) / 26) name += static_cast<char>('A' + (column - 1) % 26);
  std::reverse(name.begin(), name.end());
  return name;
}

std::string CellName(CellPosition position) { return ColumnName(position.column) + std::to_string(position.row); }

}  // namespace karnwell::loadset
