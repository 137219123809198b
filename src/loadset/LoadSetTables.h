// The two data tables of a load-set run, read as the window reads its data
// files, with what the strict reading and the report need to know of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/BoltRows.h"
#include "loadset/report/ReportPage.h"

namespace karnwell::loadset {

// One data file as a front end hands it over.
struct LoadSetDataFile {
  // The file as messages name it; read as a path when bytes is not given.
  std::string name;
  // Its bytes, when the front end has them already (a page has the file its
  // user picked, and no path).
  std::optional<std::string> bytes;
  // How the report names it; name when empty.
  std::string reportName;
};

// How the report names a data file that lies beside the program, by its
// name alone: where the program lies differs from machine to machine. The
// page names its shipped files so too, so that its report is the tool's.
std::string NameBesideTool(const std::string& fileName);

struct LoadSetTables {
  BoltSizeTable sizes;
  BoltMaterialTable materials;
  // For each row, the reason the strict reading does not trust it, or
  // empty (StrictReading).
  std::vector<std::string> sizeRowProblems;
  std::vector<std::string> materialRowProblems;
  // The two files as the report names them, with their SHA-256.
  ReportInputFile sizesFile;
  ReportInputFile materialsFile;
};

// Reads both tables, sizes first. Empty, with error set to the message (as
// "Cannot open file NAME"), when a file cannot be read. Sets the decimal
// separator to ".", which the data files write their numbers with.
std::optional<LoadSetTables> ReadLoadSetTables(const LoadSetDataFile& sizes, const LoadSetDataFile& materials,
                                               std::string& error);

}  // namespace karnwell::loadset
