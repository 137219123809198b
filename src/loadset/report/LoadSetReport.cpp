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

bool LoadSetReport::Write(const CaseCounts& counts, const ReportInputFile& cases, const ReportInputFile& sizes,
                          const ReportInputFile& materials, std::ostream& out) const {
  ReportHeading heading;
  heading.title = title_;
  heading.program = ProgramName();
  heading.reading = reading_;
  heading.inputs = {cases, sizes, materials};
  const std::string page = ReportPage(heading, counts, collector_);
  out.write(page.data(), static_cast<std::streamsize>(page.size()));
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace karnwell::loadset
