// The reference cases of the NASA-STD-5020B check: read from their table,
// the data rows they run on, and the result texts the check gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loadset/methods/nasa5020b/Nasa5020bCheck.h"

namespace karnwell::loadset {

struct NasaReferenceCase {
  std::string id;      // e.g. "N01"
  std::string covers;  // what the case is there for
  // The case's fields, one for each of the table's input columns.
  std::vector<std::string> inputs;
  // The texts its result row must show from area on, result last (every
  // number empty for an ERROR case), one for each of kNasaResultColumns.
  std::vector<std::string> expected;
};

struct NasaReferenceTable {
  // The columns between covers and area, as the header names them (a
  // column may name its unit: "diameter [in]").
  std::vector<std::string> inputColumns;
  std::vector<NasaReferenceCase> cases;
};

// Reads a table laid out as Nasa5020bReferenceCases.csv: case, covers, then
// columns of the check (at least size, material, axial and shear), then
// exactly its result columns from area on. Throws std::runtime_error
// saying what is wrong with the table.
NasaReferenceTable ReadNasaReferenceCases(std::string_view csv);

// The data rows the cases run on: the shipped files' rows built into the
// program (with the extra size rows of the von Mises cases), read strictly.
NasaTables NasaReferenceTables();

// The texts the check gives each case from area on, result last, in
// table order: the cases run as one cases file of the table's input
// columns. Throws std::runtime_error when the check refuses the columns.
std::vector<std::vector<std::string>> RunNasaReferenceCases(const NasaReferenceTable& table);

}  // namespace karnwell::loadset
