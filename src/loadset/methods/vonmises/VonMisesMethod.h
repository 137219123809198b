// The window's von Mises check as a method of the load-set run: the
// columns and results of karnwell-batch without --method, checked by a
// CaseChecker.
#pragma once

#include "loadset/methods/CheckMethod.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"

namespace karnwell::loadset {

class VonMisesMethod final : public CheckMethod {
 public:
  // checker, set to the table's reading, is shared, not copied.
  explicit VonMisesMethod(CaseChecker& checker) : checker_(checker) {}

  const MethodColumns& Columns() const override { return kVonMisesColumns; }
  std::span<const std::string_view> ResultColumns() const override;
  std::string SetLayout(const CaseLayout& layout) override;
  void Check(const CsvRecord& record) override;
  void Refuse(const std::string& reason) override;
  CheckOutcome Outcome() const override;
  void WriteResults(CsvWriter& writer) const override;
  std::string LooseFieldText(const CsvRecord& record, std::size_t column) const override;
  void AddToReport(const CaseNames& names, ReportCollector& report) const override;

 private:
  CaseInputs InputsOf(const CsvRecord& record) const;

  CaseChecker& checker_;
  const CaseLayout* layout_ = nullptr;
  CaseOutcome outcome_;
};

}  // namespace karnwell::loadset
