// karnwell.load_set() and the data tables of karnwell.check(): the load-set
// engine run as karnwell-batch runs it, from a Python call.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "loadset/LoadSetTables.h"

namespace karnwell::python {

// Why a call could not run: a file it cannot read, a cases table the
// engine refuses before checking a case, an argument it cannot take. The
// package raises its own exception of each kind, with message as the
// tool's message.
struct CallRefused {
  enum class Kind { File, Cases, Argument };
  Kind kind;
  std::string message;
};

// The data files: the paths given, else the shipped files in the
// package's folder, which messages and the report name as the tool names
// the files beside it.
struct DataFilePaths {
  std::optional<std::string> sizes;
  std::optional<std::string> materials;
  std::string packageDirectory;
};

// Reads both tables; throws CallRefused (File) when a file cannot be read.
loadset::LoadSetTables ReadTables(const DataFilePaths& files);

struct LoadSetCall {
  // The cases file's path, or (when empty) its bytes.
  std::string path;
  std::string bytes;
  // As messages and the report name the cases.
  std::string name;
  DataFilePaths dataFiles;
  std::string method;
  // --value NAME=TEXT, in order.
  std::vector<std::pair<std::string, std::string>> values;
  bool strict = true;
  bool decimalComma = false;
  std::optional<std::string> sheet;
  std::string title;
};

// What karnwell-batch writes and how it ends, for those options.
struct LoadSetAnswer {
  int exitStatus = 0;
  std::string results;   // standard output
  std::string messages;  // standard error: the summary, or what stopped the run part-way
  std::string report;    // the HTML report (--report)
};

// Runs the engine; throws CallRefused when the tool would end before
// checking any case.
LoadSetAnswer CallLoadSet(const LoadSetCall& call);

}  // namespace karnwell::python
