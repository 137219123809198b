#include "loadset/cases/LoadUnits.h"

namespace karnwell::loadset {

const LoadUnit* FindLoadUnit(std::string_view name) {
  for (const LoadUnit& unit : kLoadUnits) {
    if (unit.name == name) return &unit;
  }
  return nullptr;
}

std::string LoadUnitNames() {
  std::string names;
  for (std::size_t i = 0; i < kLoadUnits.size(); ++i) {
    if (i > 0) names += i + 1 == kLoadUnits.size() ? " or " : ", ";
    names += kLoadUnits[i].name;
  }
  return names;
}

}  // namespace karnwell::loadset
