/*
 * Turns a table of reference cases into a cases file in memory and runs it through the program's
 * own header reading and CheckCases. ReadNasaReferenceCases splits each record by position into
 * inputs and expected texts; RunNasaReferenceCases writes the inputs out again, checks them on the
 * rows from NasaReferenceTables and keeps the result texts. The expected texts take no part in the
 * run, so comparing is left to the caller. A refused table or set of columns ends in a
 * std::runtime_error.
 */
#include "loadset/verification/Nasa5020bReferenceCases.h"

#include <sstream>
#include <stdexcept>

#include "loadset/CaseRun.h"
#include "loadset/LoadSetTables.h"
#include "loadset/cases/CsvReader.h"
#include "loadset/cases/CsvWriter.h"
#include "loadset/verification/ReferenceCases.h"
#include "loadset/verification/ReferenceData.h"

namespace karnwell::loadset {
namespace {

constexpr std::string_view kRequiredInputs[] = {"size", "material", "axial", "shear"};

std::string Describe(const std::string& what) { return "the NASA-STD-5020B reference cases " + what; }

}  // namespace

NasaReferenceTable ReadNasaReferenceCases(std::string_view csv) {
  std::istringstream in{std::string(csv)};
  CsvReader reader(in);
  CsvRecord record;
  if (reader.Next(record) != CsvReadStatus::Record || record.Size() < 2 || record[0] != "case" ||
      record[1] != "covers") {
    throw std::runtime_error(Describe("have no header that begins case,covers"));
  }
  NasaReferenceTable table;
  const std::size_t fields = record.Size();
  const std::size_t results = kNasaResultColumns.size();
  if (fields < 2 + results) throw std::runtime_error(Describe("have too few columns"));
  // What lies between the first two columns and the trailing results is input. With 20 fields and
  // 12 results, i would run from 2 to 7 and give 6 input columns.
  for (std::size_t i = 2; i + results < fields; ++i) table.inputColumns.emplace_back(record[i]);
  // The results are located from the end of the header, so the number of input columns can change
  // without moving them. The message counts columns from 1.
  for (std::size_t i = 0; i < results; ++i) {
    const std::string_view name = record[fields - results + i];
    if (name != kNasaResultColumns[i]) {
      throw std::runtime_error(Describe("have column " + std::to_string(fields - results + i + 1) + " \"" +
                                        std::string(name) + "\", not \"" + std::string(kNasaResultColumns[i]) + "\""));
    }
  }
  // Names are compared whole, so a header that adds a unit, such as "axial [N]", does not count as
  // axial here.
  for (const std::string_view required : kRequiredInputs) {
    bool found = false;
    for (const std::string& column : table.inputColumns) found = found || column == required;
    if (!found) throw std::runtime_error(Describe("have no column " + std::string(required)));
  }
  // Inputs and results are told apart by position alone, so a record with a field too few or too
  // many would shift texts into the wrong column; it stops the reading instead.
  for (CsvReadStatus status; (status = reader.Next(record)) != CsvReadStatus::End;) {
    if (status == CsvReadStatus::Malformed || record.Size() != fields) {
      throw std::runtime_error(Describe("have on line " + std::to_string(reader.RecordLine()) +
                                        " no record of " + std::to_string(fields) + " fields"));
    }
    NasaReferenceCase& reference = table.cases.emplace_back();
    reference.id = record[0];
    reference.covers = record[1];
    for (std::size_t i = 2; i < fields; ++i) {
      (i + results < fields ? reference.inputs : reference.expected).emplace_back(record[i]);
    }
  }
  return table;
}

NasaTables NasaReferenceTables() {
  NasaTables tables;
  LoadReferenceTables(tables.sizes, tables.materials);
  LoadSetTables geometry;
  std::string error;
  if (!ReadGeometryTable({kShippedGeometry.name, std::string(kShippedGeometry.bytes), {}}, geometry, error)) {
    throw std::runtime_error(error);
  }
  // The dereference relies on ReadGeometryTable having returned true. The problems found in single
  // rows travel with the table.
  tables.geometry = *geometry.geometry;
  tables.geometryRowProblems = geometry.geometryRowProblems;
  tables.geometryDefaultProblems = geometry.geometryDefaultProblems;
  tables.geometryName = geometry.geometryName;
  return tables;
}

std::vector<std::vector<std::string>> RunNasaReferenceCases(const NasaReferenceTable& table) {
  // The cases as a cases file: their ids as the case names, then their inputs.
  std::ostringstream cases;
  {
    CsvWriter writer(cases);
    writer.Field("case");
    for (const std::string& column : table.inputColumns) writer.Field(column);
    writer.EndRecord();
    for (const NasaReferenceCase& reference : table.cases) {
      writer.Field(reference.id);
      for (const std::string& input : reference.inputs) writer.Field(input);
      writer.EndRecord();
    }
    // Must come before cases.str() is read, so that nothing the writer may still hold is missing
    // from the file.
    writer.Flush();
  }
  std::istringstream in(cases.str());
  CsvReader reader(in);
  std::string error;
  // This takes the header off the reader; CheckCases is then given the same reader, to go on with
  // the data records.
  const std::optional<CaseLayout> layout = ReadCaseHeader(reader, kNasa5020bColumns, {}, error);
  if (!layout) throw std::runtime_error(Describe("cannot run: " + error));
  Nasa5020bMethod method(NasaReferenceTables());
  if (std::string problem = method.SetLayout(*layout); !problem.empty()) {
    throw std::runtime_error(Describe("cannot run: " + problem));
  }
  std::ostringstream out;
  CsvWriter writer(out);
  CheckCases(reader, *layout, method, writer, nullptr);
  writer.Flush();

  // Each result row without its case, size and material.
  std::istringstream rows(out.str());
  CsvReader results(rows);
  CsvRecord record;
  std::vector<std::vector<std::string>> obtained;
  // No record is skipped as a header: each one is taken as a case's row, so that obtained[i]
  // belongs to table.cases[i]. Reading ends at the first status other than Record, so fewer rows
  // than cases can come back.
  while (results.Next(record) == CsvReadStatus::Record) {
    std::vector<std::string>& texts = obtained.emplace_back();
    for (std::size_t i = 3; i < record.Size(); ++i) texts.emplace_back(record[i]);
  }
  return obtained;
}

}  // namespace karnwell::loadset
