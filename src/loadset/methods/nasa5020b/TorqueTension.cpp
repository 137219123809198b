// The torque–tension figures: the tests read strictly, every number the
// exact product of its decimal and its unit's factor rounded once, and the
// figures found with +, −, ×, ÷ and √ alone, without fused multiply-adds
// (this file is compiled without them), so that every platform writes the
// same bytes.
#include "loadset/methods/nasa5020b/TorqueTension.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "loadset/LoadSetRun.h"
#include "loadset/cases/CaseColumns.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/cases/CsvWriter.h"
#include "loadset/cases/DecimalSeparatorKept.h"
#include "loadset/cases/LoadUnits.h"
#include "loadset/cases/MeasureUnits.h"
#include "loadset/cases/NumberFields.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {
namespace {

// The rows stand in ascending order of tests: ToleranceFactor searches them by halving, and the
// accepted range is taken from the first and last row.
struct ToleranceRow {
  std::size_t tests;
  double factor;
};

// Table 5 (Odeh and Owen, 1980).
constexpr std::array<ToleranceRow, 40> kToleranceFactors = {{
    {2, 31.092}, {3, 8.306},  {4, 5.368},  {5, 4.291},  {6, 3.733},  {7, 3.390},  {8, 3.156},  {9, 2.986},
    {10, 2.856}, {11, 2.754}, {12, 2.670}, {13, 2.601}, {14, 2.542}, {15, 2.492}, {16, 2.449}, {17, 2.410},
    {18, 2.376}, {19, 2.346}, {20, 2.319}, {21, 2.294}, {22, 2.272}, {23, 2.251}, {24, 2.232}, {25, 2.215},
    {26, 2.199}, {27, 2.184}, {28, 2.170}, {29, 2.157}, {30, 2.145}, {35, 2.094}, {40, 2.055}, {45, 2.024},
    {50, 1.999}, {55, 1.978}, {60, 1.960}, {65, 1.944}, {70, 1.931}, {80, 1.908}, {90, 1.890}, {100, 1.875},
}};
// The ends of the table bound the accepted count, 2 to 100. The lower end also keeps the divisor n
// - 1 of the standard deviation above zero.
constexpr std::size_t kFewestTests = kToleranceFactors.front().tests;
constexpr std::size_t kMostTests = kToleranceFactors.back().tests;

// The columns of a tests file and the kind of quantity each holds; the
// torque and the diameter are read into N*mm and mm, the preload as written.
struct TestColumn {
  std::string_view name;
  const UnitFamily& family;
};
// These values index kTestColumns, both arrays of TestLayout and the values of a record, so their
// order must match the rows of kTestColumns; the count stays last.
enum TestColumnIndex : std::size_t { kTorque, kDiameter, kPreload, kTestColumnCount };
const std::array<TestColumn, kTestColumnCount> kTestColumns = {{
    {"torque", kTorqueFamily},
    {"diameter", kLengthFamily},
    {"preload", kLoadFamily},
}};
constexpr const char* kAcceptedColumns = "torque, diameter, preload";
// No unit follows a number in a message's advice here: the header names it.
const UnitAdvice kNoUnitAdvice = {{}, ""};
// A factor of 1 times ten to the power 0: a preload read with it keeps its number, so the mean and
// the deviation come out in the unit of the preload column.
constexpr MeasureUnit kAsWritten = {"", {1, 0}};

// Where each column stands and the unit it is given in.
struct TestLayout {
  std::array<std::size_t, kTestColumnCount> position{};
  // Not owned: each points to a unit of its column's family, and is null until ReadLayout has met
  // the column.
  std::array<const MeasureUnit*, kTestColumnCount> unit{};
  std::size_t fields = 0;
};

// Digits times the power of ten, over the divisor. The power is built by multiplying, without
// std::pow, to keep to the plain operations. A negative exponent divides by the power instead of
// multiplying by an inexact fraction: digits 25 with exponent -1 gives 25 / 10 = 2.5.
double FactorValue(const MeasureUnit& unit) {
  double scale = 1.0;
  for (int i = 0; i < std::abs(unit.toBase.exponent); ++i) scale *= 10.0;
  const double digits = static_cast<double>(unit.toBase.digits);
  return (unit.toBase.exponent < 0 ? digits / scale : digits * scale) / static_cast<double>(unit.divisor);
}

// Accepts the columns in any order, each exactly once and no others. The first fault from left to
// right sets error and gives nullopt; missing columns are looked for only once the whole header
// has been read.
std::optional<TestLayout> ReadLayout(const CsvRecord& header, std::string& error) {
  TestLayout layout;
  // The largest index, which no field can have. It marks a column not yet met, and so serves the
  // check for a repeated column as well as the one for a missing column.
  constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  layout.position.fill(kAbsent);
  layout.fields = header.Size();
  for (std::size_t i = 0; i < header.Size(); ++i) {
    const std::string field(header[i]);
    const HeaderName split = SplitHeaderName(field);
    const auto* column = std::find_if(kTestColumns.begin(), kTestColumns.end(),
                                      [&](const TestColumn& known) { return known.name == split.name; });
    if (column == kTestColumns.end()) {
      error = field.empty() ? "Column " + std::to_string(i + 1) + " of the header has no name"
                            : "Unknown column \"" + field + "\" in the header";
      error += std::string("; the accepted columns are: ") + kAcceptedColumns;
      return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(column - kTestColumns.begin());
    if (layout.position[index] != kAbsent) {
      error = "Column \"" + std::string(split.name) + "\" appears twice in the header";
      return std::nullopt;
    }
    layout.position[index] = i;
    // A bare name takes the family's default unit. A unit the family does not know comes back as
    // null, which the next check turns into a message.
    layout.unit[index] = split.hasUnit ? column->family.Find(split.unit) : &column->family.Default();
    if (layout.unit[index] == nullptr) {
      error = "Unknown unit \"" + std::string(split.unit) + "\" in column \"" + field + "\": " +
              std::string(column->family.plural) + " are given in " + column->family.Names();
      return std::nullopt;
    }
  }
  // Unknown and repeated columns are already refused, so a header that passes here has exactly
  // three fields.
  for (std::size_t index = 0; index < kTestColumnCount; ++index) {
    if (layout.position[index] == kAbsent) {
      error = "The header names no column \"" + std::string(kTestColumns[index].name) +
              "\": the tests need the columns " + kAcceptedColumns;
      return std::nullopt;
    }
  }
  return layout;
}

// One field of a test, read with the run's decimal mark: the torque in
// N*mm and the diameter in mm, each the exact product of its decimal and its
// unit's factor rounded once; the preload as written, in its column's unit.
// Empty when it reads.
std::string ReadTestField(std::string_view text, std::size_t index, const TestLayout& layout, char separator,
                          double& value) {
  const TestColumn& column = kTestColumns[index];
  const std::string name(column.name);
  const std::string quoted = name + " \"" + std::string(text) + "\"";
  if (text.empty()) return name + " is empty";
  bool tooLarge = false;
  // The preload is read unscaled even when its column names a unit; that unit comes in later, as
  // newtonsPerUnit in FiguresOfTests.
  if (!ReadsScaled(text, index == kPreload ? kAsWritten : *layout.unit[index], value, tooLarge)) {
    if (!tooLarge) return quoted + " is not a number" + NotANumberAdvice(kNoUnitAdvice, name, text, separator != ',');
    return index == kPreload ? quoted + " is too large a number"
                             : quoted + " " + std::string(layout.unit[index]->name) + " is too large a number in " +
                                   std::string(column.family.base);
  }
  // Put as "not above 0" so that a NaN would be refused too. FiguresOfTests divides by the
  // diameter and by the mean preload, and relies on this.
  if (!(value > 0.0)) return name + " must be above 0, not \"" + std::string(text) + "\"";
  return {};
}

// The tests read so far: the torque and diameter of the first, and every
// preload.
struct Tests {
  double torque = 0.0;
  double diameter = 0.0;
  // The text as the file has it, so that a later line that differs can be told what the first one
  // said.
  std::string torqueText;
  std::string diameterText;
  std::size_t firstLine = 0;
  // In the unit of their column. While this is empty no test has been accepted, which is how
  // ReadTests knows the first one.
  std::vector<double> preloads;
};

// Reads the records after the header into tests. Empty when all read.
std::string ReadTests(CsvReader& reader, const TestLayout& layout, Tests& tests) {
  CsvRecord record;
  // Only the end of the file leaves the loop normally; any other status goes to CsvRecordProblem
  // along with the field count of the header.
  for (CsvReadStatus status; (status = reader.Next(record)) != CsvReadStatus::End;) {
    if (std::string problem = CsvRecordProblem(status, reader, record, layout.fields); !problem.empty()) {
      return problem;
    }
    const std::string line = "line " + std::to_string(reader.RecordLine()) + ": ";
    std::array<double, kTestColumnCount> values{};
    // Fields are checked in the order of TestColumnIndex, not of the file: with a bad torque and a
    // bad preload on one line, the torque is reported.
    for (std::size_t index = 0; index < kTestColumnCount; ++index) {
      const std::string problem =
          ReadTestField(record[layout.position[index]], index, layout, reader.Separator(), values[index]);
      if (!problem.empty()) return line + problem;
    }
    const std::string_view torqueText = record[layout.position[kTorque]];
    const std::string_view diameterText = record[layout.position[kDiameter]];
    if (tests.preloads.empty()) {
      tests.torque = values[kTorque];
      tests.diameter = values[kDiameter];
      tests.torqueText = torqueText;
      tests.diameterText = diameterText;
      tests.firstLine = reader.RecordLine();
    } else {
      // Exact comparison is sound here: each value is an exact product rounded once, in one unit
      // per column, so "10" and "10.0" give the same double. Where both differ, the torque is
      // named.
      const bool torqueDiffers = values[kTorque] != tests.torque;
      if (torqueDiffers || values[kDiameter] != tests.diameter) {
        const std::string_view differing = torqueDiffers ? torqueText : diameterText;
        return line + (torqueDiffers ? "torque" : "diameter") + " \"" + std::string(differing) + "\" differs from \"" +
               (torqueDiffers ? tests.torqueText : tests.diameterText) + "\" on line " +
               std::to_string(tests.firstLine) + ": the tests must all be at one torque and one diameter";
      }
    }
    // Checked before adding, so 100 tests pass and the 101st stops the reading at once, however
    // long the file is.
    if (tests.preloads.size() == kMostTests) {
      return "Table 5 gives the tolerance factor for " + std::to_string(kFewestTests) + " to " +
             std::to_string(kMostTests) + " tests, and the file holds more than " + std::to_string(kMostTests);
    }
    tests.preloads.push_back(values[kPreload]);
  }
  // Too many tests were refused in the loop, so only a count of 0 or 1 ends here.
  if (tests.preloads.size() < kFewestTests) {
    return "Table 5 gives the tolerance factor for " + std::to_string(kFewestTests) + " to " +
           std::to_string(kMostTests) + " tests, and the file holds " +
           (tests.preloads.empty() ? std::string("none") : std::to_string(tests.preloads.size()));
  }
  return {};
}

}  // namespace

// For a count between two rows the lower row is used. Its factor is the larger, so the variation
// is never understated: 33 tests take the row of 30, 2.145, not the 2.094 of 35.
std::optional<double> ToleranceFactor(std::size_t tests) {
  // This also keeps the step back below within the table: from 2 tests on, the row found is never
  // the first. For 100 it is the end, and the step back gives the last row.
  if (tests < kFewestTests || tests > kMostTests) return std::nullopt;
  // The last row at or below tests.
  const auto* above = std::upper_bound(kToleranceFactors.begin(), kToleranceFactors.end(), tests,
                                       [](std::size_t count, const ToleranceRow& row) { return count < row.tests; });
  return std::prev(above)->factor;
}

// Needs at least two preloads, all above 0, as ReadTests ensures. Preloads of 9, 10 and 11 give a
// mean of 10, both variations 0.1, a deviation of sqrt(2 / 2) = 1 and, with the factor 8.306 for
// three tests, a variation_90_95 of 0.8306.
TorqueTensionFigures FiguresOfTests(std::span<const double> preloads, double torque, double diameter,
                                    double newtonsPerUnit) {
  TorqueTensionFigures figures;
  figures.tests = preloads.size();
  double sum = 0.0;
  for (const double preload : preloads) sum += preload;
  const double mean = sum / static_cast<double>(preloads.size());
  double squares = 0.0;
  for (const double preload : preloads) squares += (preload - mean) * (preload - mean);
  const auto [smallest, largest] = std::minmax_element(preloads.begin(), preloads.end());
  figures.preloadNominal = mean;
  // The one figure that needs the preload in newtons, to match N*mm and mm; the others are ratios
  // or stay in the column's unit. A torque of 20000, a diameter of 10 and a mean of 10 at 1000 N
  // per unit give 20000 / (10 * 10000) = 0.2.
  figures.nutFactor = torque / (diameter * (mean * newtonsPerUnit));
  figures.variationMax = *largest / mean - 1.0;
  figures.variationMin = 1.0 - *smallest / mean;
  figures.standardDeviation = std::sqrt(squares / static_cast<double>(preloads.size() - 1));
  // A count outside the table would give 0 here, and with it a variation_90_95 of 0.
  figures.toleranceFactor = ToleranceFactor(preloads.size()).value_or(0.0);
  figures.variation9095 = figures.toleranceFactor * figures.standardDeviation / mean;
  return figures;
}

// Nothing goes to results until every test has been read and accepted, so a refused file leaves
// only its message, led by name.
int RunTorqueTension(std::istream& tests, const std::string& name, bool decimalComma, std::ostream& results,
                     std::ostream& messages) {
  const auto stop = [&](const std::string& problem) {
    messages << name << ": " << problem << '\n';
    return kExitErrorOrCannotRun;
  };
  CsvReader reader(tests);
  // The separator is taken from the header line before the first record is read, since splitting
  // that record already depends on it.
  reader.SetSeparator(HeaderSeparator(std::string(reader.PeekLine())));
  CsvRecord header;
  switch (reader.Next(header)) {
    case CsvReadStatus::End:
      return stop(std::string("No header line: the first line must name the columns ") + kAcceptedColumns);
    case CsvReadStatus::Malformed:
      return stop("Malformed header line: " + reader.Problem());
    case CsvReadStatus::Record:
      break;
  }
  std::string problem;
  const std::optional<TestLayout> layout = ReadLayout(header, problem);
  if (!layout) return stop(problem);
  // With both marks a comma, a field such as 1,5 could not be told from two fields.
  if (decimalComma && reader.Separator() == ',') return stop(kDecimalCommaInCommaFile);
  // The tests are read, and their figures written, with the decimal mark
  // the user declared.
  const DecimalSeparatorKept kept;
  SetDecimalSeparator(decimalComma ? ',' : '.');
  Tests read;
  problem = ReadTests(reader, *layout, read);
  if (!problem.empty()) return stop(problem);

  const TorqueTensionFigures figures =
      FiguresOfTests(read.preloads, read.torque, read.diameter, FactorValue(*layout->unit[kPreload]));
  // The figures are written with the separator of the tests file, which the check above has kept
  // apart from a decimal comma.
  CsvWriter writer(results, reader.Separator());
  const auto row = [&writer](std::string_view figure, const std::string& value) {
    writer.Field(figure);
    writer.Field(value);
    writer.EndRecord();
  };
  row("figure", "value");
  row("tests", std::to_string(figures.tests));
  row("preload_nominal", NumberToText(2, figures.preloadNominal));
  row("nut_factor", NumberToText(4, figures.nutFactor));
  row("variation_max", NumberToText(4, figures.variationMax));
  row("variation_min", NumberToText(4, figures.variationMin));
  row("standard_deviation", NumberToText(2, figures.standardDeviation));
  row("tolerance_factor", NumberToText(4, figures.toleranceFactor));
  row("variation_90_95", NumberToText(4, figures.variation9095));
  // A failed write must not end with the exit code for success, so the outcome of the flush
  // decides it.
  if (!writer.Flush()) {
    messages << kOutputFailure << '\n';
    return kExitErrorOrCannotRun;
  }
  return kExitAllOk;
}

}  // namespace karnwell::loadset
