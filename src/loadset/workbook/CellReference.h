// Cell references in a worksheet's A1 style ("B7", "XFD1048576"), within
// the range of a spreadsheet: columns A to XFD, rows 1 to 1 048 576.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karnwell::loadset {

inline constexpr std::uint32_t kLastRow = 1'048'576;
inline constexpr std::uint32_t kLastColumn = 16'384;

// Row and column, each from 1.
struct CellPosition {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
  bool operator==(const CellPosition&) const = default;
};

// Reads one to three capital letters and a row number without leading
// zeros; nothing else, and nothing outside the range.
std::optional<CellPosition> ParseCellReference(std::string_view text);
// Reads a row number, 1 to kLastRow, without leading zeros.
std::optional<std::uint32_t> ParseRowNumber(std::string_view text);

// "A" for 1, "Z" for 26, "AA" for 27.
std::string ColumnName(std::uint32_t column);
std::string CellName(CellPosition position);

}  // namespace karnwell::loadset
