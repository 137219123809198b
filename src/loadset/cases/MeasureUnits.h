// The units other columns than the loads may be given in, as the header
// names them in brackets ("diameter [in]", "torque_max [lbf*in]"), with
// their exact factors to the unit the calculation works in.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "text/ScaledNumber.h"

namespace karnwell::loadset {

struct MeasureUnit {
  std::string_view name;
  DecimalFactor toBase;
};

// Lengths in mm; the inch is 25.4 mm by definition.
inline constexpr std::array<MeasureUnit, 2> kLengthUnits = {{{"mm", {1, 0}}, {"in", {254, -1}}}};

// Areas in mm^2: the square inch is 645.16 mm^2.
inline constexpr std::array<MeasureUnit, 2> kAreaUnits = {{{"mm^2", {1, 0}}, {"in^2", {64516, -2}}}};

// Torques in N*mm, so that a torque over a diameter in mm is a force in N:
// the pound-force inch is 4.4482216152605 N times 25.4 mm, the pound-force
// foot twelve of them.
inline constexpr std::array<MeasureUnit, 4> kTorqueUnits = {{
    {"N*m", {1, 3}},
    {"N*mm", {1, 0}},
    {"lbf*in", {1129848290276167, -13}},
    {"lbf*ft", {13558179483314004, -13}},
}};

// The unit of that name among units (names are case-sensitive), or null.
const MeasureUnit* FindMeasureUnit(std::span<const MeasureUnit> units, std::string_view name);

// "mm or in", "N*m, N*mm, lbf*in or lbf*ft": the names, for messages.
std::string MeasureUnitNames(std::span<const MeasureUnit> units);

}  // namespace karnwell::loadset
