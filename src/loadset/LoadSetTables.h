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

// The file of each shipped size's nominal diameter, which the
// NASA-STD-5020B check reads (the window does not): name,diameter in mm.
inline constexpr const char* kBoltGeometryFileName = "BoltGeometry.csv";

struct LoadSetTables {
  BoltSizeTable sizes;
  BoltMaterialTable materials;
  // Read only for a method that needs it (ReadGeometryTable): the rows of
  // BoltGeometry.csv, each size's diameter in mm in place of its area, and
  // why a row cannot be trusted, read strictly (any field not read
  // strictly) or leniently (a field taken by default).
  std::optional<BoltSizeTable> geometry;
  std::vector<std::string> geometryRowProblems;
  std::vector<std::string> geometryDefaultProblems;
  ReportInputFile geometryFile;
  // Its file name without the folder, as the check's messages name it.
  std::string geometryName;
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

// Reads the geometry file into tables. False, with error set, when it
// cannot be read.
bool ReadGeometryTable(const LoadSetDataFile& geometry, LoadSetTables& tables, std::string& error);

}  // namespace karnwell::loadset
