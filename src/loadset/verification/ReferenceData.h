// The reference cases and the data rows they run on, built into the program
// from resources/verification and from the data files as shipped, so that
// the self-test does not depend on the files beside the program.
#pragma once

#include <string_view>

namespace karnwell::loadset {

struct ShippedDataFile {
  const char* name;       // its file name beside the programs
  std::string_view bytes;  // the whole file as shipped
  const char* sha256;     // of those bytes, 64 lowercase hex digits
};

// ReferenceCases.csv: each case's inputs and expected result texts.
extern const std::string_view kReferenceCasesCsv;
// ReferenceSizes.csv: size rows the cases need beyond the shipped ones.
extern const std::string_view kReferenceSizesText;
// Nasa5020bReferenceCases.csv: the NASA-STD-5020B check's cases.
extern const std::string_view kNasaReferenceCasesCsv;
// BoltData.csv, BoltMaterial.csv and BoltGeometry.csv as shipped.
extern const ShippedDataFile kShippedSizes;
extern const ShippedDataFile kShippedMaterials;
extern const ShippedDataFile kShippedGeometry;

}  // namespace karnwell::loadset
