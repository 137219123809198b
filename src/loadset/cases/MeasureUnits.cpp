#include "loadset/cases/MeasureUnits.h"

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

}  // namespace karnwell::loadset
