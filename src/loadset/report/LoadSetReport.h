// loadset/report: the HTML report of a run, its interaction plot and margin
// histogram, the collector that gathers them and the page's number texts.
//
// The load-set report of one run: the cases are collected as they are
// checked, and the page is written at the end, for the run's counts.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "loadset/CaseRun.h"
#include "loadset/cases/CaseColumns.h"
#include "loadset/methods/CheckMethods.h"
#include "loadset/report/ReportCollector.h"
#include "loadset/report/ReportPage.h"

namespace karnwell::loadset {

class LoadSetReport {
 public:
  // title heads the page (empty for none).
  explicit LoadSetReport(std::string title) : title_(std::move(title)) {}

  ReportCollector& Collector() { return collector_; }
  // How the cases file's fields were read (ReadingDescription), once its
  // header is known.
  void SetReading(std::string reading) { reading_ = std::move(reading); }
  // The table's layout, once its header is known: the method whose columns
  // it maps, and the values given for the whole run in place of columns.
  void SetLayout(const CaseLayout& layout);

  // Writes the page for the run's counts and the files it read, the cases
  // first, then the data files (sizes, materials and any other the method
  // reads), to out. False when out fails.
  bool Write(const CaseCounts& counts, std::vector<ReportInputFile> inputs, std::ostream& out) const;

 private:
  std::string title_;
  ReportCollector collector_;
  std::string reading_;
  MethodKind method_ = MethodKind::VonMises;
  std::vector<RunValue> values_;
};

}  // namespace karnwell::loadset
