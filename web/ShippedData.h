// The data files that ship with the program, built into the page.
#pragma once

#include <string_view>

namespace karnwell::page {

// The bytes of BoltData.csv, BoltMaterial.csv and BoltGeometry.csv as
// shipped (the last for the NASA-STD-5020B check's load sets).
extern const std::string_view kShippedSizesText;
extern const std::string_view kShippedMaterialsText;
extern const std::string_view kShippedGeometryText;

}  // namespace karnwell::page
