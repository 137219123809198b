// Coordinates and counts written into the report with integer arithmetic
// only, so that the page's bytes are the same on every platform and in
// every locale.
#pragma once

#include <cstdint>
#include <string>

namespace karnwell::loadset {

// Appends value rounded to one decimal ("12.3", "-0.5", "7.0").
void AppendTenths(std::string& text, double value);

// Appends a whole number in decimal.
void AppendCount(std::string& text, std::uint64_t value);

}  // namespace karnwell::loadset
