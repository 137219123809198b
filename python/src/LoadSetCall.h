// karnwell.load_set(), karnwell.torque_tension(), karnwell.self_test() and
// the data tables of karnwell.check(): the load-set engine run as
// karnwell-batch runs it, from a Python call.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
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
  // The diameters, which the NASA-STD-5020B check alone reads.
  std::optional<std::string> geometry;
  std::string packageDirectory;
};

// Reads both tables; throws CallRefused (File) when a file cannot be read.
loadset::LoadSetTables ReadTables(const DataFilePaths& files);

// A table the engine reads: the file at path, or (when path is empty) the
// bytes given, named as messages and the report name it.
struct CasesSource {
  std::string path;
  std::string bytes;
  std::string name;
};

struct LoadSetCall {
  CasesSource cases;
  DataFilePaths dataFiles;
  // --method, by its name.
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
// checking any case: Argument for what its command line refuses and for a
// value the run refuses, Cases for the rest.
LoadSetAnswer CallLoadSet(const LoadSetCall& call);

// The result columns of the method of that name after case, size and
// material, result last; throws CallRefused (Argument) for no method.
std::span<const std::string_view> ResultColumnsOf(std::string_view method);

// --torque-tension: the figures' table (standard output); throws
// CallRefused, File when the tests cannot be read, Cases with the tool's
// message when they cannot give the figures.
std::string CallTorqueTension(const CasesSource& tests, bool decimalComma);

// --self-test [--method NAME], reporting the data files in
// packageDirectory under the heading place: its exit status and text.
std::pair<int, std::string> CallSelfTest(std::string_view method, const std::string& packageDirectory,
                                         const std::string& place);

}  // namespace karnwell::python
