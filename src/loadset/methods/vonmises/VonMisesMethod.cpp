/*
 * Fits CaseChecker to the interface of a check method, one CSV record at a time. SetLayout must
 * come first, because every reading of a record goes through layout_. Check or Refuse then fills
 * outcome_, which Outcome, WriteResults and AddToReport read until the next record overwrites it.
 */
#include "loadset/methods/vonmises/VonMisesMethod.h"

#include "loadset/report/ReportCollector.h"

namespace karnwell::loadset {

// Leaves out the first three names, which WriteResults does not write; the rest must match its
// twelve numbers and result text in order.
std::span<const std::string_view> VonMisesMethod::ResultColumns() const {
  return std::span<const std::string_view>(kResultColumnNames).subspan(3);
}

std::string VonMisesMethod::SetLayout(const CaseLayout& layout) {
  // Only the address is kept, so the layout must outlive its use here.
  layout_ = &layout;
  return {};
}

CaseInputs VonMisesMethod::InputsOf(const CsvRecord& record) const {
  const auto field = [&](CaseColumn column) { return layout_->Field(record, column); };
  // The order must follow the members of CaseInputs, which are filled by position.
  return {field(CaseColumn::Size),         field(CaseColumn::Material),    field(CaseColumn::Axial),
          field(CaseColumn::Shear),        field(CaseColumn::Acceleration), field(CaseColumn::ProofFactor),
          field(CaseColumn::UltimateFactor)};
}

void VonMisesMethod::Check(const CsvRecord& record) { checker_.Check(InputsOf(record), outcome_); }

void VonMisesMethod::Refuse(const std::string& reason) {
  outcome_.verdict = CaseVerdict::Error;
  outcome_.result = "ERROR: " + reason;
  // Otherwise the count of the record before would be reported again for this one.
  outcome_.looseFields = 0;
}

CheckOutcome VonMisesMethod::Outcome() const {
  // Equal margins name ms_proof.
  return OutcomeOf(outcome_.verdict, outcome_.result, outcome_.looseFields, outcome_.firstLooseField,
                   outcome_.LowestMargin(), outcome_.numbers[11] < outcome_.numbers[10] ? "ms_ultimate" : "ms_proof");
}

void VonMisesMethod::WriteResults(CsvWriter& writer) const {
  if (outcome_.verdict == CaseVerdict::Error) {
    // Empty fields keep the result text in its own column.
    for (std::size_t i = 0; i < kNumberColumnCount; ++i) writer.Field({});
  } else {
    for (const double number : outcome_.numbers) writer.Number(number);
  }
  writer.Field(outcome_.result);
}

std::string VonMisesMethod::LooseFieldText(const CsvRecord& record, std::size_t column) const {
  // The qualifier is needed, as the member of the same name hides the free function.
  return loadset::LooseFieldText(InputsOf(record), column);
}

void VonMisesMethod::AddToReport(const CaseNames& names, ReportCollector& report) const { report.Add(names, outcome_); }

}  // namespace karnwell::loadset
