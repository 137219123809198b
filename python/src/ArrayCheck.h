// karnwell.check(): the window's check on arrays of cases, each case through
// the load-set engine's own checker, so that its numbers and messages are
// the tool's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "loadset/LoadSetTables.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"

namespace karnwell::python {

// The size of each case, by the name of a row of the size table (codes
// into names) or by its area given directly; the same for the material,
// with its proof and ultimate strengths.
struct SizeColumn {
  const std::int64_t* codes = nullptr;
  std::vector<std::string> names;
  const double* area = nullptr;
};
struct MaterialColumn {
  const std::int64_t* codes = nullptr;
  std::vector<std::string> names;
  const double* proof = nullptr;
  const double* ultimate = nullptr;
};

// count cases, each input an array of count values (broadcast already).
struct ArrayCheckJob {
  std::size_t count = 0;
  SizeColumn size;
  MaterialColumn material;
  const double* axial = nullptr;
  const double* shear = nullptr;
  const double* acceleration = nullptr;
  const double* proofFactor = nullptr;
  const double* ultimateFactor = nullptr;
  // As the tool's default: a data-file row that took a default or the
  // window's character filter makes its cases ERRORs.
  bool strict = true;
};

struct ArrayCheckOutput {
  // The numeric columns of the tool's result rows, in their order, each
  // count long; NaN for an ERROR case.
  std::array<double*, loadset::kNumberColumnCount> numbers{};
  // loadset::CaseVerdict of each case, as a number: 0 OK, 1 FAIL, 2 ERROR.
  std::int8_t* verdicts = nullptr;
  // Each ERROR case's index and message (the tool's, without "ERROR: ").
  std::vector<std::pair<std::size_t, std::string>> errors;
};

// Checks every case of job. tables holds the data files' rows; it is used
// only where the job names sizes or materials.
void CheckArrays(const ArrayCheckJob& job, const loadset::LoadSetTables& tables, ArrayCheckOutput& output);

}  // namespace karnwell::python
