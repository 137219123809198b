// A load set checked in the page's worker by the engine karnwell-batch runs
// on, so that the same files give the same results, summary and report:
// the cases file is read from the worker's file system (WORKERFS over the
// File object, read in pieces as the engine asks), the data files from the
// bytes the page holds (shipped, or as the user opened them: the bytes the
// form and the self-test use too), and the results go to the page in pieces
// as they are written, so that memory does not grow with the set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "loadset/methods/CheckMethods.h"

namespace karnwell::page {

// A data file the user opened in the page: its name and its bytes as read
// when it was opened.
struct PageDataFile {
  std::string name;
  std::string bytes;
};

struct PageLoadSetJob {
  std::string casesName;  // a file in the worker's current folder
  std::uint64_t casesSize = 0;
  // The user's opened data files; none for the shipped. The geometry file
  // is read for the NASA-STD-5020B check only.
  std::optional<PageDataFile> sizes;
  std::optional<PageDataFile> materials;
  std::optional<PageDataFile> geometry;
  // How the cases are checked, and the values for the whole run as the
  // user typed them, one NAME=TEXT a line (empty lines left out).
  loadset::MethodKind method = loadset::MethodKind::VonMises;
  std::string values;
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
// [--sheet SHEET] [--method METHOD [--geometry NAME] [--value LINE]...]
// CASES does, beside the shipped data files. A line of values that is not
// NAME=TEXT ends the run as the tool's --value does, before any case. The results
// go out through karnwell_page_results_out, the progress through
// karnwell_page_progress_out. A run the engine cannot finish for want of
// memory (a workbook near its 1 GiB limit in the page's 2 GiB of memory)
// ends as a run that could not be checked, with a message saying so.
PageLoadSetRun RunPageLoadSet(const PageLoadSetJob& job);

}  // namespace karnwell::page
