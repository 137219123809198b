// A load set checked in the page's worker by the engine karnwell-batch runs
// on, so that the same files give the same results, summary and report:
// the user's files are read from the worker's file system (WORKERFS over
// the File objects, read in pieces as the engine asks), the shipped data
// files from the page, and the results go to the page in pieces as they are
// written, so that memory does not grow with the set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace karnwell::page {

struct PageLoadSetJob {
  std::string casesName;  // a file in the worker's current folder
  std::uint64_t casesSize = 0;
  // The user's opened data files, in the same folder; none for the shipped.
  std::optional<std::string> sizesName;
  std::optional<std::string> materialsName;
  bool strict = true;
  bool decimalComma = false;
  std::optional<std::string> sheet;
  std::string title;
};

struct PageLoadSetRun {
  int status = 0;       // karnwell-batch's exit status
  std::string summary;  // what it writes to standard error
  std::string report;   // the whole report page; empty when none was written
};

// Checks the job's cases as karnwell-batch --report FILE --title TITLE
// [--sizes NAME] [--materials NAME] [--lenient] [--decimal-comma]
// [--sheet SHEET] CASES does, beside the shipped data files. The results
// go out through karnwell_page_results_out, the progress through
// karnwell_page_progress_out.
PageLoadSetRun RunPageLoadSet(const PageLoadSetJob& job);

}  // namespace karnwell::page
