// The reference cases of the self-test: read from their table, and the data
// rows they run on.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/BoltRows.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"

namespace karnwell::loadset {

// Header names of the expected numbers, in the order of the numeric result
// columns (area to ms_ultimate).
std::array<std::string_view, kNumberColumnCount> ExpectedNumberNames();

struct ReferenceCase {
  std::string id;      // e.g. "R01"
  std::string covers;  // what the case is there for
  std::string size;
  std::string material;
  std::string axial;
  std::string shear;
  std::string acceleration;
  std::string proofFactor;
  std::string ultimateFactor;
  // The texts the result row must show; all empty for an ERROR case.
  std::array<std::string, kNumberColumnCount> expectedNumbers;
  // "OK", "FAIL" or "ERROR: " and the exact message.
  std::string expectedResult;

  CaseInputs Inputs() const {
    return {size, material, axial, shear, acceleration, proofFactor, ultimateFactor};
  }
};

// Reads a table laid out as ReferenceCases.csv: case, covers, size,
// material, the five inputs, the twelve expected numbers and the result,
// under a header that names exactly these columns in this order. Throws
// std::runtime_error saying what is wrong with the table.
std::vector<ReferenceCase> ReadReferenceCases(std::string_view csv);

// The tables the reference cases run on: the shipped data files' rows, as
// built into the program, then the extra size rows; read as the window reads
// its files.
void LoadReferenceTables(BoltSizeTable& sizes, BoltMaterialTable& materials);

}  // namespace karnwell::loadset
