// The report's histogram of the lower margin of safety as inline SVG: a bar
// for each group of bins (FAIL cases in red, OK cases in blue, each at
// least a pixel high where there are any), a bar for the margins below -1
// and one for those beyond the last bin, and the zero line.
#pragma once

#include <string>

#include "loadset/report/MarginBins.h"

namespace karnwell::loadset {

void AppendMarginHistogram(std::string& html, const MarginBins& bins);

}  // namespace karnwell::loadset
