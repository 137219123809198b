// loadset/cases: the cases file as text: its CSV records and dialects, the
// columns it may name, the units of its loads and the results table's writer.
//
// The columns of a load-case table and of the result table, and how the
// header line of a case table maps column names to field positions.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "loadset/cases/CsvReader.h"
#include "loadset/cases/LoadUnits.h"

namespace karnwell::loadset {

enum class CaseColumn { Case, Size, Material, Axial, Shear, Acceleration, ProofFactor, UltimateFactor };

inline constexpr std::size_t kCaseColumnCount = 8;

// Header names of the case columns, in the order of CaseColumn.
inline constexpr std::array<std::string_view, kCaseColumnCount> kCaseColumnNames = {
    "case", "size", "material", "axial", "shear", "acceleration", "proof_factor", "ultimate_factor"};

// Header of the result table.
inline constexpr std::array<std::string_view, 16> kResultColumnNames = {
    "case",         "size", "material", "area",      "proof",    "ultimate", "axial_stress", "shear_stress",
    "p1",           "p2",   "von_mises", "rf_proof", "rf_ultimate", "ms_proof", "ms_ultimate", "result"};

// Where each case column stands in the records of one table, and the unit
// each load column was given in.
class CaseLayout {
 public:
  // The character between the table's fields.
  char Separator() const noexcept { return separator_; }
  // Number of fields the header names; every record must have as many.
  std::size_t FieldCount() const noexcept { return fieldCount_; }

  // Whether the header names column.
  bool Has(CaseColumn column) const { return position_[static_cast<std::size_t>(column)] != kAbsent; }

  // The field of column in record; empty when the table has no such column
  // or the record is too short to reach it.
  std::string_view Field(const CsvRecord& record, CaseColumn column) const {
    const std::size_t position = position_[static_cast<std::size_t>(column)];
    if (position == kAbsent || position >= record.Size()) return {};
    return record[position];
  }

  // The unit the header names for column ("axial [kN]"), or null when it
  // names none: then loads are in N.
  const LoadUnit* Unit(CaseColumn column) const { return unit_[static_cast<std::size_t>(column)]; }

  // Reads a header record whose fields were split at separator: each field
  // a column name, a load column's optionally followed by its unit in
  // brackets. On failure, error says what is wrong.
  static std::optional<CaseLayout> FromHeader(const CsvRecord& header, char separator, std::string& error);

 private:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  std::array<std::size_t, kCaseColumnCount> position_{};
  std::array<const LoadUnit*, kCaseColumnCount> unit_{};
  std::size_t fieldCount_ = 0;
  char separator_ = ',';
};

// The separators a case table may use, in the order they are tried.
inline constexpr std::array<char, 3> kCaseSeparators = {',', ';', '\t'};

// The separator of a table whose header line is line: the one that splits
// it into the most fields ("," when none splits it). No column name holds
// a separator, so a header of known names splits only at its own; for any
// other header, that reading's message tells what is wrong.
char HeaderSeparator(std::string_view line);

// How a table's fields were read, for the report: the separator, the
// decimal mark and each load column's unit, as in
// fields separated by ";", decimal mark ","; axial in kN, shear in N
std::string ReadingDescription(const CaseLayout& layout, char decimalSeparator);
// The same for a worksheet: worksheet "Loads"; axial in kN, shear in N
std::string WorkbookReadingDescription(const CaseLayout& layout, const std::string& sheet);

// The accepted column names joined by ", ", for messages.
std::string AcceptedCaseColumns();

}  // namespace karnwell::loadset
