/*
 * Searches a span of units by exact name, joins their names for messages, and ties each unit table
 * to its plural and base unit.
 */
#include "loadset/cases/MeasureUnits.h"

#include "loadset/cases/LoadUnits.h"

namespace karnwell::loadset {

const MeasureUnit* FindMeasureUnit(std::span<const MeasureUnit> units, std::string_view name) {
  for (const MeasureUnit& unit : units) {
    if (unit.name == name) return &unit;
  }
  return nullptr;
}

std::string MeasureUnitNames(std::span<const MeasureUnit> units) {
  std::string names;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i > 0) names += i + 1 == units.size() ? " or " : ", ";
    names += units[i].name;
  }
  return names;
}

const UnitFamily kLoadFamily = {"loads", kLoadUnits, "N"};
const UnitFamily kLengthFamily = {"lengths", kLengthUnits, "mm"};
const UnitFamily kAreaFamily = {"areas", kAreaUnits, "mm^2"};
const UnitFamily kStrengthFamily = {"strengths", kStrengthUnits, "N/mm^2"};
// N*m must stay first in the table as the default: a bare 5 then means 5000 N*mm.
const UnitFamily kTorqueFamily = {"torques", kTorqueUnits, "N*mm"};

}  // namespace karnwell::loadset
