// The units a load column of a case table may be given in, as its header
// names them in brackets ("axial [kN]"), and their exact factors to N.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "text/ScaledNumber.h"

namespace karnwell::loadset {

struct LoadUnit {
  std::string_view name;
  DecimalFactor toNewton;
};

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
const LoadUnit* FindLoadUnit(std::string_view name);

// "N, daN, kN, MN, lbf or kip", for messages.
std::string LoadUnitNames();

}  // namespace karnwell::loadset
