// The parts of the load-set report that are the NASA-STD-5020B check's:
// the values given once for the run and the defaults the cases used, the
// plot of the tension and shear ratios with the interaction curves, the
// histogram of ms_min and the lowest margins with the check that governs.
#pragma once

#include <string>

#include "loadset/report/ReportCollector.h"
#include "loadset/report/ReportPage.h"

namespace karnwell::loadset {

// What the page says it is, under its title.
inline constexpr const char* kNasa5020bWhat =
    "Karnwell load-set report: each case is one fastener under one load case, checked by the method of "
    "NASA-STD-5020B with the data files named below; of the margins of safety that apply to a case, the lowest "
    "governs. Loads in N.";
// The row "Method" of "What was checked".
inline constexpr const char* kNasa5020bMethod = "nasa-std-5020b: the fastener check of NASA-STD-5020B";

// Every section after "What was checked" up to the pairs' table.
void AppendNasa5020bSections(std::string& html, const ReportHeading& heading, const ReportCollector& cases);

}  // namespace karnwell::loadset
