// The load-set report of one run (--report): its file is made ready before
// any case is read, so that a report that cannot be written stops the run
// at once; the cases are digested and collected as they are read; the page
// replaces the report file at the end.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "loadset/BatchOptions.h"
#include "loadset/CaseRun.h"
#include "loadset/HashingInput.h"
#include "loadset/ReplacingFile.h"
#include "loadset/ReportCollector.h"

namespace karnwell::batch {

class LoadSetReport {
 public:
  // For options with a reportPath; the default data files lie in
  // toolDirectory.
  LoadSetReport(const BatchOptions& options, std::string toolDirectory);

  // False, with the reason in Problem(), when the report cannot be written.
  bool Ready() const { return file_.IsOpen(); }
  const std::string& Problem() const { return file_.Problem(); }

  // The cases stream to read instead of source: the same bytes, digested.
  std::istream& Cases(std::istream& source);
  ReportCollector& Collector() { return collector_; }
  // How the cases file's fields were read (ReadingDescription), once its
  // header is known.
  void SetReading(std::string reading) { reading_ = std::move(reading); }

  // Writes the page for the run's counts. False, with Problem() set, when
  // it cannot be written.
  bool Write(const CaseCounts& counts);

 private:
  const BatchOptions& options_;
  std::string toolDirectory_;
  ReplacingFile file_;
  std::unique_ptr<HashingInput> hashing_;
  std::unique_ptr<std::istream> cases_;
  ReportCollector collector_;
  std::string reading_;
};

}  // namespace karnwell::batch
