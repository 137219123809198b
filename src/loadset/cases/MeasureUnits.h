// The units a column of a case table may be given in, as the header names
// them in brackets ("axial [kN]", "diameter [in]", "torque_max [lbf*in]"),
// with their exact factors to the unit the calculation works in, and the
// kinds of quantity that group them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/ScaledNumber.h"

namespace karnwell::loadset {

// A unit and its exact factor to the calculation's unit: toBase divided
// by divisor (1 for every unit whose factor is a decimal).
struct MeasureUnit {
  std::string_view name;
  DecimalFactor toBase;
  std::uint64_t divisor = 1;

  // Whether a number in this unit is the number itself.
  constexpr bool IsIdentity() const { return toBase.digits == 1 && toBase.exponent == 0 && divisor == 1; }
};

// Lengths in mm; the inch is 25.4 mm by definition.
inline constexpr std::array<MeasureUnit, 2> kLengthUnits = {{{"mm", {1, 0}}, {"in", {254, -1}}}};

// Areas in mm^2: the square inch is 645.16 mm^2.
inline constexpr std::array<MeasureUnit, 2> kAreaUnits = {{{"mm^2", {1, 0}}, {"in^2", {64516, -2}}}};

// Strengths in N/mm^2 (MPa): the psi is 4.4482216152605 N over 645.16
// mm^2, that is 4.4482216152605 * 25 / 16129, the ksi 1000 psi.
inline constexpr std::array<MeasureUnit, 4> kStrengthUnits = {{
    {"N/mm^2", {1, 0}},
    {"MPa", {1, 0}},
    {"psi", {1112055403815125, -13}, 16129},
    {"ksi", {1112055403815125, -10}, 16129},
}};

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

// One kind of quantity a column may hold: how messages name such
// quantities ("loads"), its units, first the one a column is in when its
// header names none, and the unit the calculation works in.
struct UnitFamily {
  std::string_view plural;
  std::span<const MeasureUnit> units;
  std::string_view base;

  const MeasureUnit& Default() const { return units.front(); }
  const MeasureUnit* Find(std::string_view name) const { return FindMeasureUnit(units, name); }
  std::string Names() const { return MeasureUnitNames(units); }
};

// Loads in N, lengths in mm, areas in mm^2, strengths in N/mm^2; torques
// in N*m unless the header names a unit, worked with in N*mm.
extern const UnitFamily kLoadFamily;
extern const UnitFamily kLengthFamily;
extern const UnitFamily kAreaFamily;
extern const UnitFamily kStrengthFamily;
extern const UnitFamily kTorqueFamily;

}  // namespace karnwell::loadset
