// The fastener check of NASA-STD-5020B as a method of the load-set run
// (--method nasa-std-5020b): each case's inputs read and checked, what the
// case needs found or named in its ERROR, its margins written with the
// lowest, the check that governs and the verdict.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BoltRows.h"
#include "loadset/methods/CheckMethod.h"
#include "loadset/methods/RowIndex.h"
#include "loadset/methods/nasa5020b/Nasa5020bFields.h"
#include "loadset/methods/nasa5020b/Nasa5020bMargins.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"

namespace karnwell::loadset {

// The data rows the check reads: the sizes (As), the materials (Fty, Ftu)
// and the bolt geometry (each size's nominal diameter, as BoltSizeTable
// rows whose area holds the diameter in mm).
struct NasaTables {
  BoltSizeTable sizes;
  BoltMaterialTable materials;
  BoltSizeTable geometry;
  // Strict reading and the size and material rows it does not trust.
  StrictReading strict;
  // For each geometry row, why its line cannot be trusted: under strict
  // reading any field not read strictly; read leniently too, a field
  // taken by default (a diameter is never guessed). Empty where it can.
  std::vector<std::string> geometryRowProblems;
  std::vector<std::string> geometryDefaultProblems;
  // The geometry file's name without its folder, as messages name it.
  std::string geometryName = "BoltGeometry.csv";
};

// The defaults of the method's table, as a case may use them.
enum class NasaDefault : std::size_t {
  Acceleration,           // 1
  Diameter,               // the size's row of the geometry file
  TensionAllowable,       // Ftu·As
  ShearAllowableBody,     // Eq. 12
  ShearAllowableThreads,  // Eq. 13
  Fasteners,              // 1
  SeparationCritical,     // yes
  Relaxation,             // 0.05
  ThermalIncrease,        // 0
  ThermalDecrease,        // 0
  Creep,                  // 0
};
inline constexpr std::size_t kNasaDefaultCount = 11;

// How the summary and a report name a default: "acceleration 1".
std::string DefaultText(NasaDefault used, const std::string& geometryName);

// One case's outcome, with what a report of it needs.
struct NasaOutcome {
  CaseVerdict verdict = CaseVerdict::Error;
  std::string result;  // "OK", "FAIL" or "ERROR: " and the reason
  NasaMargins margins;  // OK and FAIL cases
  // OK and FAIL cases with a shear load: the part in the shear plane.
  std::optional<ShearPlane> plane;
  std::uint32_t defaults = 0;  // a bit for each NasaDefault used
  std::int32_t sizeRow = -1;
  std::int32_t materialRow = -1;
  std::uint32_t looseFields = 0;
  std::size_t firstLooseField = 0;

  bool Used(NasaDefault used) const { return (defaults >> static_cast<std::size_t>(used) & 1u) != 0; }
};

class Nasa5020bMethod final : public CheckMethod {
 public:
  explicit Nasa5020bMethod(NasaTables tables);

  const MethodColumns& Columns() const override { return kNasa5020bColumns; }
  std::span<const std::string_view> ResultColumns() const override { return kNasaResultColumns; }
  std::string SetLayout(const CaseLayout& layout) override;
  void Check(const CsvRecord& record) override;
  void Refuse(const std::string& reason) override;
  CheckOutcome Outcome() const override;
  void WriteResults(CsvWriter& writer) const override;
  std::string LooseFieldText(const CsvRecord& record, std::size_t column) const override;
  std::string SummaryNotes() const override;
  void AddToReport(const CaseNames& names, ReportCollector& report) const override;

  const NasaOutcome& LastOutcome() const { return outcome_; }
  // How many OK and FAIL cases so far used each default.
  const std::array<std::uint64_t, kNasaDefaultCount>& DefaultsUsed() const { return defaultsUsed_; }

 private:
  // The reason the case of record cannot be checked, or empty with
  // fastener filled for the calculation.
  std::string Prepare(const CsvRecord& record, NasaCase& fastener);
  // The diameter of the case's size from the geometry file, or why there is none.
  std::string GeometryDiameter(std::string_view size, const char* need, double& diameter);
  void Fail(const std::string& reason);
  void Use(NasaDefault used) { outcome_.defaults |= 1u << static_cast<std::size_t>(used); }

  NasaTables tables_;
  NameIndex sizeIndex_;
  NameIndex materialIndex_;
  NameIndex geometryIndex_;
  NasaReading reading_;
  NasaFields runValues_;
  NasaFields fields_;
  NasaOutcome outcome_;
  std::array<std::uint64_t, kNasaDefaultCount> defaultsUsed_{};
  // DefaultText of each default, for the report.
  std::array<std::string, kNasaDefaultCount> defaultTexts_;
};

}  // namespace karnwell::loadset
