// The load-set report as one self-contained HTML page: inline CSS and SVG,
// no script, nothing fetched from elsewhere (a Content-Security-Policy says
// so to the browser), laid out for A4 portrait when printed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loadset/CaseRun.h"
#include "loadset/cases/CaseColumns.h"
#include "loadset/methods/CheckMethods.h"
#include "loadset/report/ReportCollector.h"

namespace karnwell::loadset {

// One file a run read, as the report names it.
struct ReportInputFile {
  std::string role;  // "Cases", "Sizes", "Materials"
  std::string name;
  std::optional<std::string> sha256;  // none when it could not be read
};

struct ReportHeading {
  std::string title;    // the user's own words; empty for none
  std::string program;  // name and version
  std::vector<ReportInputFile> inputs;
  std::string reading;  // how the cases file was read: separator, decimal mark, units
  // The method the cases were checked by, and the values given once for
  // the whole run in place of columns (--value), in the method's order of
  // columns, each name with its unit as given.
  MethodKind method = MethodKind::VonMises;
  std::vector<RunValue> values;
};

// The whole page. The same heading, counts and cases give the same bytes.
std::string ReportPage(const ReportHeading& heading, const CaseCounts& counts, const ReportCollector& cases);

}  // namespace karnwell::loadset
