/*
 * Gathers what the page needs over the run and hands it to ReportPage in one ReportHeading at the
 * end. SetLayout must come before Write for the heading to carry the layout's method and run
 * values; without it Write uses von Mises and no values.
 */
#include "loadset/report/LoadSetReport.h"

#include "loadset/ProgramVersion.h"

namespace karnwell::loadset {
namespace {

std::string ProgramName() {
  std::string program = kVersionText;
  while (!program.empty() && program.back() == '\n') program.pop_back();
  return program;
}

}  // namespace

void LoadSetReport::SetLayout(const CaseLayout& layout) {
  const MethodColumns& method = layout.Method();
  method_ = FindMethod(method.method).value_or(MethodKind::VonMises);
  values_.clear();
  // Only columns filled from a run value are read below, so an empty record can stand in for a
  // case.
  const CsvRecord none;
  for (std::size_t column = 0; column < method.columns.size(); ++column) {
    if (!layout.FromRunValue(column)) continue;
    std::string name(method.columns[column].name);
    if (const MeasureUnit* unit = layout.Unit(column)) name += " [" + std::string(unit->name) + "]";
    values_.push_back({std::move(name), std::string(layout.Field(none, column))});
  }
}

bool LoadSetReport::Write(const CaseCounts& counts, std::vector<ReportInputFile> inputs, std::ostream& out) const {
  ReportHeading heading;
  heading.title = title_;
  heading.program = ProgramName();
  heading.reading = reading_;
  heading.inputs = std::move(inputs);
  heading.method = method_;
  heading.values = values_;
  const std::string page = ReportPage(heading, counts, collector_);
  out.write(page.data(), static_cast<std::streamsize>(page.size()));
  // Flushed before the state is tested, so that a failure to write buffered output also returns
  // false.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace karnwell::loadset
