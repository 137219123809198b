// loadset: the load-set engine. This folder holds the run itself (the cases
// checked one by one, the data tables, the watcher); its parts lie in folders.
//
// One load-set run, whoever starts it: the command line (karnwell-batch)
// and the web page both call RunLoadSet, so that the same files give the
// same results, summary and report, byte for byte, in either.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "loadset/CaseRun.h"
#include "loadset/LoadSetTables.h"
#include "loadset/LoadSetWatcher.h"
#include "loadset/methods/CheckMethods.h"

namespace karnwell::loadset {

// The cases of a run: a CSV text or an Excel workbook (told by its first
// bytes).
struct LoadSetCases {
  std::istream& bytes;
  // As messages and the report name it: a path, "standard input", the name
  // of the file a user picked.
  std::string name;
  // The size in bytes, when the front end knows it, for the progress.
  std::optional<std::uint64_t> size;
};

// How the cases are read, and the report's title.
struct LoadSetOptions {
  // Numbers must be plain numbers and the data rows used trusted; false
  // reads them as the window reads typed text (--lenient).
  bool strict = true;
  // The numbers of a ";" or tab file have "," as their decimal mark, and
  // the results are written so (--decimal-comma).
  bool decimalComma = false;
  // The worksheet of a workbook; its first when none is given (--sheet).
  std::optional<std::string> sheet;
  // Heads the report (--title); empty for none.
  std::string title;
  // How the cases are checked (--method); the window's check by default.
  MethodKind method = MethodKind::VonMises;
  // Values given once for the whole run in place of columns (--value).
  std::vector<RunValue> values;
};

struct LoadSetOutputs {
  // The results table (standard output).
  std::ostream& results;
  // The summary, and every message that stops the run (standard error).
  std::ostream& messages;
  // The HTML report, written at the end; null for none.
  std::ostream* report = nullptr;
};

// What a run says when its results could not all be written.
inline constexpr const char* kOutputFailure = "Cannot write the results to standard output";

struct LoadSetResult {
  int exitStatus = kExitErrorOrCannotRun;  // as karnwell-batch's (ExitStatus)
  bool cancelled = false;                  // the watcher asked to stop
  bool reportWritten = false;              // the whole page went to outputs.report
  CaseCounts counts;                       // of the cases checked
};

// Reads the cases, checks each by options.method against tables (the
// NASA-STD-5020B check needs tables.geometry) and writes its result row as
// it goes, then the summary and, when outputs.report is given, the report.
// watcher, when given, is told the progress and may cancel the run: the
// rows checked until then stay written, and a message in place of the
// summary says that the run was cancelled. The decimal separator is "." or
// (options.decimalComma) "," while the cases are read, and is what it was
// again at the end.
LoadSetResult RunLoadSet(const LoadSetTables& tables, const LoadSetCases& cases, const LoadSetOptions& options,
                         const LoadSetOutputs& outputs, LoadSetWatcher* watcher = nullptr);

}  // namespace karnwell::loadset
