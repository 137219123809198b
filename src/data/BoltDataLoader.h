// Building the size and material tables from the lines of the two data files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/BoltRows.h"

namespace karnwell {

inline constexpr const char* kBoltSizeFileName = "BoltData.csv";
inline constexpr const char* kBoltMaterialFileName = "BoltMaterial.csv";

// Defaults for a missing name or an unreadable number.
inline constexpr const char* kDefaultSizeName = "M10";
inline constexpr double kDefaultArea = 49.49;
inline constexpr const char* kDefaultMaterialName = "Grade 4.6";
inline constexpr double kDefaultProof = 260.0;
inline constexpr double kDefaultUltimate = 400.0;

// A data-file number: as TextToNumber, except that when the current decimal
// separator is not "." a text that reads with "." (strictly, or after the
// character filter) keeps that value rather than falling back to the
// default: the files are comma-separated, so their decimals are written
// with ".".
double DataTextToNumber(AnsiString text, double defaultValue);

// How a data-file field got its value.
enum class DataReading {
  Strict,    // the strict syntax read the number, or the name was given
  Filtered,  // the number was read only after the character filter
  Default,   // empty, or no number even after filtering: the default
};

// DataTextToNumber on a view, telling also how the value was read.
DataReading ReadDataNumber(std::string_view text, double defaultValue, double& value);

// A field of a data file whose value the strict syntax did not give: a
// name or number taken by default, or a number read through the filter.
struct LooseDataField {
  std::int32_t row = 0;     // row of the table
  std::size_t line = 0;     // line of the file, from 1
  const char* column = "";  // "name", "area", "proof" or "ultimate"
  DataReading reading = DataReading::Default;
  AnsiString text;          // the field's text in the file
};

// Fills sizes from lines (comment lines already dropped): one row per line,
// name before the first comma ("M10" if empty), area after it (49.49).
void FillBoltSizes(const std::vector<AnsiString>& lines, BoltSizeTable& sizes);

// Fills materials from lines (comment lines already dropped): name before
// the first comma ("Grade 4.6"), proof in the second field (260), ultimate
// everything after the second comma (400).
void FillBoltMaterials(const std::vector<AnsiString>& lines, BoltMaterialTable& materials);

// The path of a file in directory, as the programs build it.
std::string PathInDirectory(const std::string& directory, const std::string& fileName);

// Load a file into its table: read, drop comments, fill. EFOpenError when the
// file cannot be opened, leaving the table as it was. When loose is given,
// it receives every field not read strictly, in row and column order.
void LoadBoltSizes(const std::string& path, BoltSizeTable& sizes);
void LoadBoltMaterials(const std::string& path, BoltMaterialTable& materials);
void LoadBoltSizes(const std::string& path, BoltSizeTable& sizes, std::vector<LooseDataField>* loose);
void LoadBoltMaterials(const std::string& path, BoltMaterialTable& materials, std::vector<LooseDataField>* loose);

// The same from a data file's bytes, read by the caller (a page is handed
// the bytes of the file its user picked): split into lines, comments
// dropped, filled.
void ReadBoltSizes(std::string_view fileText, BoltSizeTable& sizes, std::vector<LooseDataField>* loose);
void ReadBoltMaterials(std::string_view fileText, BoltMaterialTable& materials, std::vector<LooseDataField>* loose);

}  // namespace karnwell
