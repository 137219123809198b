// The units a load column of a case table may be given in, as its header
// names them in brackets ("axial [kN]"), and their exact factors to N.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "loadset/cases/MeasureUnits.h"

namespace karnwell::loadset {

using LoadUnit = MeasureUnit;

// The pound-force is 4.4482216152605 N by definition, the kip 1000 lbf.
inline constexpr std::array<LoadUnit, 6> kLoadUnits = {{
    {"N", {1, 0}},
    {"daN", {1, 1}},
    {"kN", {1, 3}},
    {"MN", {1, 6}},
    {"lbf", {44482216152605, -13}},
    {"kip", {44482216152605, -10}},
}};

// The unit of that name (names are case-sensitive: "mN" is no "MN"), or null.
inline const LoadUnit* FindLoadUnit(std::string_view name) { return FindMeasureUnit(kLoadUnits, name); }

// "N, daN, kN, MN, lbf or kip", for messages.
inline std::string LoadUnitNames() { return MeasureUnitNames(kLoadUnits); }

}  // namespace karnwell::loadset
