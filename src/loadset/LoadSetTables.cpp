/*
 * Fetches the bytes of each data file, parses them into a LoadSetTables and takes the SHA-256 of
 * those same bytes, so the report's digest is of exactly the text that was parsed.
 * ReadLoadSetTables makes the object; ReadGeometryTable then fills the geometry members of one
 * that exists. Both set the decimal separator before parsing, and turn an Exception into the error
 * text and an empty or false result.
 */
#include "loadset/LoadSetTables.h"

#include "data/BoltDataLoader.h"
#include "data/Sha256.h"
#include "data/TextFileLines.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"
#include "text/Exceptions.h"
#include "text/TextUtils.h"

namespace karnwell::loadset {

std::string NameBesideTool(const std::string& fileName) { return fileName + " (beside karnwell-batch)"; }

namespace {

// The file's bytes as handed over, or read from its name.
std::string BytesOf(const LoadSetDataFile& file) { return file.bytes ? *file.bytes : ReadFileText(file.name); }

ReportInputFile ReportEntry(const char* role, const LoadSetDataFile& file, const std::string& bytes) {
  return {role, file.reportName.empty() ? file.name : file.reportName, Sha256Hex(bytes)};
}

}  // namespace

std::optional<LoadSetTables> ReadLoadSetTables(const LoadSetDataFile& sizes, const LoadSetDataFile& materials,
                                               std::string& error) {
  SetDecimalSeparator('.');
  LoadSetTables tables;
  std::vector<LooseDataField> looseSizes;
  std::vector<LooseDataField> looseMaterials;
  try {
    const std::string sizeBytes = BytesOf(sizes);
    ReadBoltSizes(sizeBytes, tables.sizes, &looseSizes);
    tables.sizesFile = ReportEntry("Sizes", sizes, sizeBytes);
    const std::string materialBytes = BytesOf(materials);
    ReadBoltMaterials(materialBytes, tables.materials, &looseMaterials);
    tables.materialsFile = ReportEntry("Materials", materials, materialBytes);
  } catch (const Exception& failure) {
    error = failure.Message();
    return std::nullopt;
  }
  tables.sizeRowProblems = RowProblems(looseSizes, tables.sizes.Length(), sizes.name);
  tables.materialRowProblems = RowProblems(looseMaterials, tables.materials.Length(), materials.name);
  return tables;
}

bool ReadGeometryTable(const LoadSetDataFile& geometry, LoadSetTables& tables, std::string& error) {
  // Its lines are a size table's, name,number, with the diameter in place
  // of the area.
  SetDecimalSeparator('.');
  BoltSizeTable rows;
  std::vector<LooseDataField> loose;
  try {
    const std::string bytes = BytesOf(geometry);
    ReadBoltSizes(bytes, rows, &loose);
    tables.geometryFile = ReportEntry("Geometry", geometry, bytes);
  } catch (const Exception& failure) {
    error = failure.Message();
    return false;
  }
  std::vector<LooseDataField> defaulted;
  for (LooseDataField& field : loose) {
    // Compared as text through a string_view. The rename must come before the push_back below, so
    // that the copy in defaulted says "diameter" too.
    if (std::string_view(field.column) == "area") field.column = "diameter";
    if (field.reading == DataReading::Default) defaulted.push_back(field);
  }
  tables.geometryRowProblems = RowProblems(loose, rows.Length(), geometry.name);
  tables.geometryDefaultProblems = RowProblems(defaulted, rows.Length(), geometry.name);
  // Reached only after a full parse: when reading fails, tables.geometry and the geometry problems
  // keep what they held before.
  tables.geometry = rows;
  // Takes either slash as the end of the folder: "data/BoltGeometry.csv" has its last one at 4, so
  // the name starts at 5. A name without a folder is kept whole.
  const std::size_t folder = geometry.name.find_last_of("/\\");
  tables.geometryName = folder == std::string::npos ? geometry.name : geometry.name.substr(folder + 1);
  return true;
}

}  // namespace karnwell::loadset
