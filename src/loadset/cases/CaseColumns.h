// The columns of a load-case table and of the result table, and how the
// header line of a case table maps column names to field positions, for
// the check a run makes (the window's von Mises check unless told).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "loadset/cases/CsvReader.h"
#include "loadset/cases/LoadUnits.h"

namespace karnwell::loadset {

// A column of a case table as a method reads it.
struct InputColumn {
  std::string_view name;
  // The kind of quantity it holds, whose units its header may name in
  // brackets; null for a column that takes no unit.
  const UnitFamily* units = nullptr;
  // Why it takes none, for the message that refuses one (": the design
  // factors have none"); empty where that is plain.
  const char* whyNoUnit = "";
};

// The columns one method reads, case, size and material first, and its
// name as --method gives it.
struct MethodColumns {
  std::string_view method;
  std::span<const InputColumn> columns;
};

// The von Mises check's columns, in the order of CaseColumn.
enum class CaseColumn { Case, Size, Material, Axial, Shear, Acceleration, ProofFactor, UltimateFactor };

inline constexpr std::size_t kCaseColumnCount = 8;

// Header names of the case columns, in the order of CaseColumn.
inline constexpr std::array<std::string_view, kCaseColumnCount> kCaseColumnNames = {
    "case", "size", "material", "axial", "shear", "acceleration", "proof_factor", "ultimate_factor"};

// The von Mises check's columns with their units (the window's check, the
// default method).
extern const MethodColumns kVonMisesColumns;

// Header of the von Mises check's result table.
inline constexpr std::array<std::string_view, 16> kResultColumnNames = {
    "case",         "size", "material", "area",      "proof",    "ultimate", "axial_stress", "shear_stress",
    "p1",           "p2",   "von_mises", "rf_proof", "rf_ultimate", "ms_proof", "ms_ultimate", "result"};

// A header field taken apart: the column's name and, when the field ends in
// a bracketed unit ("axial [kN]"), the unit's name. Views into the field.
struct HeaderName {
  std::string_view name;
  std::string_view unit;
  bool hasUnit = false;
};
HeaderName SplitHeaderName(std::string_view field);

// A value given once for the whole run in place of a column (--value
// NAME=TEXT); name may carry a unit in brackets as a header does.
struct RunValue {
  std::string name;
  std::string text;
};

// Reads one value for the whole run as written, NAME=TEXT (split at the
// first "="; neither part empty). None, with error set, when it is not so.
std::optional<RunValue> ReadRunValue(std::string_view written, std::string& error);

// Where each of a method's columns stands in the records of one table (or
// the run's value that stands for it), and the unit each was given in.
class CaseLayout {
 public:
  // The character between the table's fields.
  char Separator() const noexcept { return separator_; }
  // Number of fields the header names; every record must have as many.
  std::size_t FieldCount() const noexcept { return fieldCount_; }
  // The columns the layout is of.
  const MethodColumns& Method() const noexcept { return *method_; }

  // Whether the header names column, or a run's value stands for it.
  bool Has(CaseColumn column) const { return Has(static_cast<std::size_t>(column)); }
  bool Has(std::size_t column) const { return position_[column] != kAbsent; }
  // Whether a run's value stands for column.
  bool FromRunValue(std::size_t column) const { return position_[column] == kRunValue; }

  // The field of column in record; empty when the table has no such column
  // or the record is too short to reach it; the run's value when one
  // stands for the column.
  std::string_view Field(const CsvRecord& record, CaseColumn column) const {
    return Field(record, static_cast<std::size_t>(column));
  }
  std::string_view Field(const CsvRecord& record, std::size_t column) const {
    const std::size_t position = position_[column];
    if (position < record.Size()) return record[position];
    return position == kRunValue ? std::string_view(runText_[column]) : std::string_view();
  }

  // The unit the header (or the run's value) names for column ("axial
  // [kN]"), or null when it names none: then the column is in its kind's
  // default unit (loads in N).
  const MeasureUnit* Unit(CaseColumn column) const { return Unit(static_cast<std::size_t>(column)); }
  const MeasureUnit* Unit(std::size_t column) const { return unit_[column]; }

  // Reads a header record of the von Mises check whose fields were split
  // at separator: each field a column name, a load column's optionally
  // followed by its unit in brackets. On failure, error says what is wrong.
  static std::optional<CaseLayout> FromHeader(const CsvRecord& header, char separator, std::string& error);
  // The same for method's columns, with values that stand for columns the
  // header does not name: a value's name must be one of method's columns,
  // given once and not in the header too.
  static std::optional<CaseLayout> FromHeader(const CsvRecord& header, char separator, const MethodColumns& method,
                                              std::span<const RunValue> values, std::string& error);

 private:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  static constexpr std::size_t kRunValue = static_cast<std::size_t>(-2);
  // Reads one header field (or run value's name) as column name and unit.
  bool AddColumn(std::string_view field, std::size_t position, std::string& error);
  const MethodColumns* method_ = nullptr;
  std::vector<std::size_t> position_;
  std::vector<const MeasureUnit*> unit_;
  std::vector<std::string> runText_;
  std::size_t fieldCount_ = 0;
  char separator_ = ',';
};

// The separators a case table may use, in the order they are tried.
inline constexpr std::array<char, 3> kCaseSeparators = {',', ';', '\t'};

// Why --decimal-comma cannot read a comma-separated table.
inline constexpr const char* kDecimalCommaInCommaFile =
    "--decimal-comma needs a file separated by \";\" or tabs: in a comma-separated file a decimal comma would split "
    "the number into two fields";

// The separator of a table whose header line is line: the one that splits
// it into the most fields ("," when none splits it). No column name holds
// a separator, so a header of known names splits only at its own; for any
// other header, that reading's message tells what is wrong.
char HeaderSeparator(std::string_view line);

// How a table's fields were read, for the report: the separator, the
// decimal mark and each column's unit where it may have one, as in
// fields separated by ";", decimal mark ","; axial in kN, shear in N
std::string ReadingDescription(const CaseLayout& layout, char decimalSeparator);
// The same for a worksheet: worksheet "Loads"; axial in kN, shear in N
std::string WorkbookReadingDescription(const CaseLayout& layout, const std::string& sheet);

// The accepted column names joined by ", ", for messages: the von Mises
// check's, or method's.
std::string AcceptedCaseColumns();
std::string AcceptedCaseColumns(const MethodColumns& method);

}  // namespace karnwell::loadset
