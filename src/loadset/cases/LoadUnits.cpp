/*
 * Keeps the units of each quantity in a table and groups every table into a family that is
 * searched by name or listed for a message. The lookups for loads go through the loads family, so
 * they match names by the same rule as the others. Factors are whole digits with a power of ten,
 * which avoids rounding: {254, -1} is 25.4.
 */
#include "loadset/cases/LoadUnits.h"

namespace karnwell::loadset {
namespace {

constexpr std::array<ColumnUnit, 2> kLengthUnits = {{{"mm", {1, 0}}, {"in", {254, -1}}}};
constexpr std::array<ColumnUnit, 2> kAreaUnits = {{{"mm^2", {1, 0}}, {"in^2", {64516, -2}}}};
// 1 psi = 4.4482216152605 N / 645.16 mm^2 = 4.4482216152605 * 25 / 16129.
constexpr std::array<ColumnUnit, 4> kStrengthUnits = {{
    {"N/mm^2", {1, 0}},
    {"MPa", {1, 0}},
    {"psi", {1112055403815125, -13}, 16129},
    {"ksi", {1112055403815125, -10}, 16129},
}};
// The base is N*mm, and lbf*ft is twelve lbf*in: 12 * 112.9848290276167 = 1355.8179483314004.
constexpr std::array<ColumnUnit, 4> kTorqueUnits = {{
    {"N*m", {1, 3}},
    {"N*mm", {1, 0}},
    {"lbf*in", {1129848290276167, -13}},
    {"lbf*ft", {13558179483314004, -13}},
}};

}  // namespace

const UnitFamily kLoadFamily = {"loads", kLoadUnits, "N"};
const UnitFamily kLengthFamily = {"lengths", kLengthUnits, "mm"};
const UnitFamily kAreaFamily = {"areas", kAreaUnits, "mm^2"};
const UnitFamily kStrengthFamily = {"strengths", kStrengthUnits, "N/mm^2"};
const UnitFamily kTorqueFamily = {"torques", kTorqueUnits, "N*mm"};

const ColumnUnit* UnitFamily::Find(std::string_view name) const {
  for (const ColumnUnit& unit : units) {
    if (unit.name == name) return &unit;
  }
  return nullptr;
}

std::string UnitFamily::Names() const {
  std::string names;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // The last of several names follows " or ", so two units give "mm or in".
    if (i > 0) names += i + 1 == units.size() ? " or " : ", ";
    names += units[i].name;
  }
  return names;
}

const LoadUnit* FindLoadUnit(std::string_view name) { return kLoadFamily.Find(name); }

std::string LoadUnitNames() { return kLoadFamily.Names(); }

}  // namespace karnwell::loadset
