// The data files that ship with the program, built into the page.
#pragma once

#include <string_view>

namespace karnwell::page {

// The bytes of BoltData.csv and BoltMaterial.csv as shipped.
extern const std::string_view kShippedSizesText;
extern const std::string_view kShippedMaterialsText;

}  // namespace karnwell::page
