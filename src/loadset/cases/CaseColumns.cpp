/*
 * Turns a table's header record, plus the values given once for the run, into a CaseLayout that
 * tells for each column of a method where its text stands and in which unit. FromHeader sends the
 * header fields and then the run values through AddColumn, which resolves the name and unit and
 * refuses what does not fit. HeaderSeparator can choose the separator beforehand, and the
 * description functions put a finished layout into words. Failures come back as false or an empty
 * result, with the reason in error.
 */
#include "loadset/cases/CaseColumns.h"

#include <algorithm>
#include <sstream>

#include "loadset/methods/CheckMethods.h"

namespace karnwell::loadset {
namespace {

constexpr const char* kDesignFactorsHaveNone = ": the design factors have none";

// The order must stay that of CaseColumn: CaseLayout casts an enumerator to an index into vectors
// that are laid out by this array.
constexpr InputColumn kVonMisesInputs[kCaseColumnCount] = {
    {"case"},
    {"size"},
    {"material"},
    {"axial", &kLoadFamily},
    {"shear", &kLoadFamily},
    {"acceleration", nullptr, ": the acceleration factor is in gn"},
    {"proof_factor", nullptr, kDesignFactorsHaveNone},
    {"ultimate_factor", nullptr, kDesignFactorsHaveNone},
};

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The match is exact, so "Axial" does not find "axial". The index returned is also the one into
// position_, unit_ and runText_.
std::optional<std::size_t> ColumnOf(const MethodColumns& method, std::string_view name) {
  for (std::size_t i = 0; i < method.columns.size(); ++i) {
    if (method.columns[i].name == name) return i;
  }
  return std::nullopt;
}

// The other method that reads a column of that name, if any.
const MethodColumns* OtherMethodOf(const MethodColumns& method, std::string_view name) {
  for (const MethodColumns* other : KnownMethodColumns()) {
    if (other != &method && ColumnOf(*other, name)) return other;
  }
  return nullptr;
}

// The header line split at separator, with the quoting of the records.
CsvRecord SplitHeaderLine(std::string_view line, char separator) {
  // Goes through CsvReader so that a separator inside a quoted name does not count as a split. The
  // record owns its text and so outlives the reader and stream here; an empty line leaves it with
  // no fields.
  std::istringstream in{std::string(line)};
  CsvReader reader(in);
  reader.SetSeparator(separator);
  CsvRecord record;
  reader.Next(record);
  return record;
}

}  // namespace

HeaderName SplitHeaderName(std::string_view field) {
  const std::size_t open = field.find('[');
  // Without a closing bracket at the very end the field is returned whole and untrimmed, so a name
  // with a stray space around it will not match a column.
  if (open == std::string_view::npos || field.empty() || field.back() != ']') return {field, {}, false};
  // For "axial [kN]", open is 6 and the size 10: the name is the first 6 characters, trimmed to
  // "axial", and the unit the 10 - 6 - 2 = 2 characters from 7, "kN". "axial []" still counts as
  // having a unit, an empty one.
  return {TrimSpaces(field.substr(0, open)), TrimSpaces(field.substr(open + 1, field.size() - open - 2)), true};
}

const MethodColumns kVonMisesColumns = {"von-mises", kVonMisesInputs};

std::string AcceptedCaseColumns() { return AcceptedCaseColumns(kVonMisesColumns); }

std::string AcceptedCaseColumns(const MethodColumns& method) {
  std::string names;
  for (const InputColumn& column : method.columns) {
    if (!names.empty()) names += ", ";
    names += column.name;
  }
  return names;
}

bool CaseLayout::AddColumn(std::string_view field, std::size_t position, std::string& error) {
  const HeaderName split = SplitHeaderName(field);
  const std::optional<std::size_t> column = ColumnOf(*method_, split.name);
  if (!column) {
    // A name that another method reads gets its own message, since the likely mistake is the
    // choice of --method and not the spelling.
    if (const MethodColumns* other = OtherMethodOf(*method_, split.name)) {
      error = "Column \"" + std::string(split.name) + "\" belongs to --method " + std::string(other->method) +
              ", not to --method " + std::string(method_->method);
      return false;
    }
    error = field.empty() ? "Column " + std::to_string(position + 1) + " of the header has no name"
                          : "Unknown column \"" + std::string(field) + "\" in the header";
    error += "; the accepted columns are: " + AcceptedCaseColumns(*method_);
    return false;
  }
  const InputColumn& input = method_->columns[*column];
  if (split.hasUnit) {
    if (input.units == nullptr) {
      error = "Column \"" + std::string(field) + "\" takes no unit" + input.whyNoUnit;
      return false;
    }
    unit_[*column] = input.units->Find(split.unit);
    // A null unit in the layout means the default unit, so an unknown one has to be refused here
    // or the column would be read as if none had been named.
    if (unit_[*column] == nullptr) {
      error = "Unknown unit \"" + std::string(split.unit) + "\" in column \"" + std::string(field) + "\": " +
              std::string(input.units->plural) + " are given in " + input.units->Names();
      return false;
    }
  }
  if (position_[*column] != kAbsent) {
    error = "Column \"" + std::string(split.name) + "\" appears twice in the header";
    return false;
  }
  position_[*column] = position;
  return true;
}

std::optional<CaseLayout> CaseLayout::FromHeader(const CsvRecord& header, char separator, std::string& error) {
  return FromHeader(header, separator, kVonMisesColumns, {}, error);
}

std::optional<CaseLayout> CaseLayout::FromHeader(const CsvRecord& header, char separator, const MethodColumns& method,
                                                 std::span<const RunValue> values, std::string& error) {
  CaseLayout layout;
  // Only the address is kept, so method must outlive the layout.
  layout.method_ = &method;
  layout.position_.assign(method.columns.size(), kAbsent);
  layout.unit_.assign(method.columns.size(), nullptr);
  layout.runText_.resize(method.columns.size());
  layout.fieldCount_ = header.Size();
  layout.separator_ = separator;
  // The header goes first, so that the loop over values can tell a value that collides with a
  // column of the file.
  for (std::size_t i = 0; i < header.Size(); ++i) {
    if (!layout.AddColumn(header[i], i, error)) return std::nullopt;
  }
  for (const RunValue& value : values) {
    // The unit is taken off before the lookup, so "axial [kN]" and "axial" count as the same value
    // given twice.
    const std::string_view name = SplitHeaderName(value.name).name;
    const std::optional<std::size_t> column = ColumnOf(method, name);
    // Must be asked before the kAbsent test below: kRunValue differs from kAbsent too, and a
    // repeated value would be reported as a column of the file.
    if (column && layout.position_[*column] == kRunValue) {
      error = "--value " + std::string(name) + " is given twice";
      return std::nullopt;
    }
    if (column && layout.position_[*column] != kAbsent) {
      error = "--value " + std::string(name) + ": " + std::string(name) + " is a column of the cases file too";
      return std::nullopt;
    }
    if (!column) {
      const MethodColumns* other = OtherMethodOf(method, name);
      error = "--value " + std::string(name) + ": " +
              (other != nullptr ? std::string(name) + " belongs to --method " + std::string(other->method) +
                                      ", not to --method " + std::string(method.method)
                                : "no column of --method " + std::string(method.method) + " is named " +
                                      std::string(name));
      return std::nullopt;
    }
    // Name and duplicates are settled by now, so what AddColumn can still refuse is the unit.
    if (!layout.AddColumn(value.name, kRunValue, error)) {
      error = "--value " + value.name + ": " + error;
      return std::nullopt;
    }
    layout.runText_[*column] = value.text;
  }
  return layout;
}

namespace {

// "; axial in kN, shear in N" for the columns the table has that may name a unit.
std::string UnitsDescription(const CaseLayout& layout) {
  std::string text;
  // Only the first column listed gets "; ", which parts the list from the text before it; with no
  // such column the result is empty.
  const char* separatorAfterMark = "; ";
  const MethodColumns& method = layout.Method();
  for (std::size_t column = 0; column < method.columns.size(); ++column) {
    const UnitFamily* family = method.columns[column].units;
    if (family == nullptr || !layout.Has(column)) continue;
    const MeasureUnit* unit = layout.Unit(column);
    text += separatorAfterMark;
    separatorAfterMark = ", ";
    text += std::string(method.columns[column].name) + " in " +
            std::string(unit == nullptr ? family->Default().name : unit->name);
  }
  return text;
}

}  // namespace

std::string ReadingDescription(const CaseLayout& layout, char decimalSeparator) {
  const char separator = layout.Separator();
  std::string text = "fields separated by ";
  text += separator == '\t' ? std::string("tabs") : std::string("\"") + separator + "\"";
  // The std::string around the literal is needed: a bare literal plus a char would move the
  // pointer instead of joining text.
  text += std::string(", decimal mark \"") + decimalSeparator + "\"";
  return text + UnitsDescription(layout);
}

std::string WorkbookReadingDescription(const CaseLayout& layout, const std::string& sheet) {
  return "worksheet \"" + sheet + "\"" + UnitsDescription(layout);
}

std::optional<RunValue> ReadRunValue(std::string_view written, std::string& error) {
  // Split at the first "=", so the text may hold more of them: "case=A=1" gives the name "case"
  // and the text "A=1".
  const std::size_t equals = written.find('=');
  if (equals == 0 || equals == std::string_view::npos || equals + 1 == written.size()) {
    error = "--value needs NAME=TEXT, not \"" + std::string(written) + "\"";
    return std::nullopt;
  }
  return RunValue{std::string(written.substr(0, equals)), std::string(written.substr(equals + 1))};
}

char HeaderSeparator(std::string_view line) {
  char widest = kCaseSeparators.front();
  std::size_t mostFields = 0;
  for (const char separator : kCaseSeparators) {
    const CsvRecord header = SplitHeaderLine(line, separator);
    // Strictly more, so a tie keeps the earlier entry of kCaseSeparators. "case;size;material"
    // makes 1 field with ",", 3 with ";" and 1 with a tab, so ";" wins; a line with a single name
    // stays with ",".
    if (header.Size() > mostFields) {
      mostFields = header.Size();
      widest = separator;
    }
  }
  return widest;
}

}  // namespace karnwell::loadset
