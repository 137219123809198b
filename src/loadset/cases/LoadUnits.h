// The units a column of a case table may be given in, as its header names
// them in brackets ("axial [kN]"), and their exact factors to the column's
// own unit: the load columns' to N, and the other kinds of quantity a
// method reads (lengths, areas, strengths, torques).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/ScaledNumber.h"

namespace karnwell::loadset {

// A unit and its exact factor to the column's own unit: factor divided by
// divisor (1 for every unit whose factor is a decimal).
struct ColumnUnit {
  std::string_view name;
  DecimalFactor factor;
  std::uint64_t divisor = 1;

  // Whether a number in this unit is the number itself.
  bool IsIdentity() const { return factor.digits == 1 && factor.exponent == 0 && divisor == 1; }
};
using LoadUnit = ColumnUnit;

// The pound-force is 4.4482216152605 N by definition, the kip 1000 lbf.
inline constexpr std::array<LoadUnit, 6> kLoadUnits = {{
    {"N", {1, 0}},
    {"daN", {1, 1}},
    {"kN", {1, 3}},
    {"MN", {1, 6}},
    {"lbf", {44482216152605, -13}},
    {"kip", {44482216152605, -10}},
}};

// One kind of quantity: how messages name such quantities ("loads"), the
// units a column of it may name, first the one it is in without a unit
// named, and the unit the values are read into.
struct UnitFamily {
  std::string_view plural;
  std::span<const ColumnUnit> units;
  std::string_view readInto;

  const ColumnUnit& Default() const { return units.front(); }
  const ColumnUnit* Find(std::string_view name) const;
  // "N, daN, kN, MN, lbf or kip", for messages.
  std::string Names() const;
};

// Loads in N; lengths in mm (in = 25.4 mm); areas in mm^2 (in^2 = 645.16
// mm^2); strengths in N/mm^2 (psi = 4.4482216152605 N / 645.16 mm^2, ksi =
// 1000 psi); torques in N*mm (N*m = 1000 N*mm, lbf*in = 0.1129848290276167
// N*m, lbf*ft = 1.3558179483314004 N*m), so that a torque divided by a
// length in mm is a load in N.
extern const UnitFamily kLoadFamily;
extern const UnitFamily kLengthFamily;
extern const UnitFamily kAreaFamily;
extern const UnitFamily kStrengthFamily;
extern const UnitFamily kTorqueFamily;

// The unit of that name (names are case-sensitive: "mN" is no "MN"), or null.
const LoadUnit* FindLoadUnit(std::string_view name);

// "N, daN, kN, MN, lbf or kip", for messages.
std::string LoadUnitNames();

}  // namespace karnwell::loadset
