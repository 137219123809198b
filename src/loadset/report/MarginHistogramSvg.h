// The report's histogram of each case's margin of safety as inline SVG: a
// bar for each group of bins (FAIL cases in red, OK cases in blue, each at
// least a pixel high where there are any), a bar for the margins below -1
// and one for those beyond the last bin, and the zero line.
#pragma once

#include <string>

#include "loadset/report/MarginBins.h"

namespace karnwell::loadset {

// What the histogram says of its margins, which differ by method.
struct HistogramWords {
  // Beside the zero line.
  const char* zero = "0: RF = 1";
  // Under the margin axis.
  const char* axis = "Lower margin of safety (the lower of ms_proof and ms_ultimate); FAIL in red, OK in blue";
};

// The histogram of the window's check: of the lower of its two margins.
void AppendMarginHistogram(std::string& html, const MarginBins& bins);
void AppendMarginHistogram(std::string& html, const MarginBins& bins, const HistogramWords& words);

}  // namespace karnwell::loadset
