// loadset/methods: how one case is checked, a folder for each method; here in
// vonmises/, the window's own check (von Mises stress and reserve factors).
//
// Checks one load case with the window's own calculation and turns the
// results into the texts of one result row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <vector>

#include "calc/StressAnalysis.h"
#include "data/BoltDataLoader.h"
#include "data/BoltRows.h"
#include "loadset/cases/LoadUnits.h"
#include "loadset/methods/CheckMethod.h"
#include "loadset/methods/RowIndex.h"

namespace karnwell::loadset {

// The numeric columns of a result row, in their order: area, proof,
// ultimate, axial_stress, shear_stress, p1, p2, von_mises, rf_proof,
// rf_ultimate, ms_proof, ms_ultimate.
inline constexpr std::size_t kNumberColumnCount = 12;

// The typed texts of one case, as the window's boxes would hold them.
struct CaseInputs {
  std::string_view size;
  std::string_view material;
  std::string_view axialLoad;
  std::string_view shearLoad;
  std::string_view accelerationFactor;
  std::string_view proofFactor;
  std::string_view ultimateFactor;
};

struct CaseOutcome {
  CaseVerdict verdict = CaseVerdict::Error;
  // The values of the numeric columns, written with 2 decimals; not
  // written at all when the case has an error.
  std::array<double, kNumberColumnCount> numbers{};
  // "OK", "FAIL" or "ERROR: " and the reason.
  std::string result;
  // The rows of the size and material tables the case used (OK and FAIL
  // cases): one pair of rows for each pair of names.
  std::int32_t sizeRow = -1;
  std::int32_t materialRow = -1;
  // Read leniently: how many number fields were neither empty nor plain
  // numbers, and the first of them (an index for LooseFieldText).
  std::uint32_t looseFields = 0;
  std::size_t firstLooseField = 0;

  // The lower of the two margins of safety (OK and FAIL cases).
  double LowestMargin() const;
};

// The first loose field of a case as the lenient summary names it: its
// column, its text and the value it was read as, e.g. axial "12 kN" read as 12.
std::string LooseFieldText(const CaseInputs& inputs, std::size_t field);

// The texts of the numeric columns as the result row shows them: each
// number with 2 decimals, or all empty for an error.
std::array<std::string, kNumberColumnCount> NumberTexts(const CaseOutcome& outcome);

// Keeps the values and colours one calculation writes, box by box; the
// texts are made only where they are written out.
class ResultCollector : public ResultSink {
 public:
  void WriteResult(ResultBox box, double value, const AnsiString& text) override;
  void SetColour(ResultBox box, BoxColour colour) override;
  bool TakesTexts() const override { return false; }

  double Value(ResultBox box) const { return values_[Index(box)]; }
  BoxColour Colour(ResultBox box) const { return colours_[Index(box)]; }

 private:
  static constexpr std::size_t kBoxCount = 10;
  static std::size_t Index(ResultBox box) { return static_cast<std::size_t>(box); }

  std::array<double, kBoxCount> values_{};
  std::array<BoxColour, kBoxCount> colours_{};
};

// The strict reading, the batch tool's default (--lenient turns it off):
// every number field of a case must be empty or a number in the strict
// syntax, and the size and material rows a case uses must have come from
// their files without a default or the character filter. Without it, cases
// are read as the window reads typed text, and the fields that needed that
// leniency are counted.
struct StrictReading {
  bool enabled = true;
  // For each row of each table, the reason its data-file line cannot be
  // trusted, or empty.
  std::vector<std::string> sizeRowProblems;
  std::vector<std::string> materialRowProblems;
};

// The reason for each row of a table whose line holds a loose field (the
// first such field of the row), file naming the data file.
std::vector<std::string> RowProblems(const std::vector<LooseDataField>& loose, std::int32_t rows,
                                     const std::string& file);

// How the fields of a table are read beyond the numbers' syntax: the unit
// each load column is in (null for N), and whether the table's separator
// leaves room for decimal commas (";" or tab), which a message then names.
struct CaseReading {
  const LoadUnit* axialUnit = nullptr;
  const LoadUnit* shearUnit = nullptr;
  bool decimalCommaPossible = false;
};

class CaseChecker {
 public:
  // The tables are shared, not copied.
  CaseChecker(const BoltSizeTable& sizes, const BoltMaterialTable& materials, StrictReading strict = {});

  // Looks up the size and material rows by name (the first row of that
  // name), runs the calculation and fills outcome. An unknown name and any
  // error of the calculation make the case an error; with strict reading
  // so do, in this order, an untrusted size row, an untrusted material row
  // and a number field that is neither empty nor a strict number; without
  // it such fields are counted in the outcome.
  void Check(const CaseInputs& inputs, CaseOutcome& outcome);

  // Loads given in another unit are read as the exact product of the
  // number written and the unit's factor to N, rounded once.
  void SetReading(const CaseReading& reading) { reading_ = reading; }

 private:
  void Fail(CaseOutcome& outcome, const std::string& reason) const;

  // Counts the fields that need the window's leniency into outcome.
  void CountLooseFields(const CaseInputs& inputs, CaseOutcome& outcome) const;

  // The first reason strict reading refuses the case, or empty.
  // Fills values with the number fields as read (their defaults when empty).
  std::string StrictProblem(const CaseInputs& inputs, std::int32_t size, std::int32_t material,
                            std::array<double, 5>& values) const;

  // The unit of number field index (null for N and for the factors).
  const LoadUnit* UnitOf(std::size_t index) const;
  // The fields read as the window reads them, then loads scaled to N.
  std::array<double, 5> LenientValues(const CaseInputs& inputs) const;

  BoltSizeTable sizes_;
  BoltMaterialTable materials_;
  StrictReading strict_;
  CaseReading reading_;
  NameIndex sizeIndex_;
  NameIndex materialIndex_;
  ResultCollector collector_;
};

}  // namespace karnwell::loadset
