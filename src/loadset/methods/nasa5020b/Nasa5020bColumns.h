// The columns of the NASA-STD-5020B fastener check (--method
// nasa-std-5020b): what a cases file may give for each fastener and load
// case, and the result columns.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "loadset/cases/CaseColumns.h"

namespace karnwell::loadset {

// In the order of kNasa5020bColumns.columns, which is also the order in
// which a row's inputs are checked.
enum class NasaColumn : std::size_t {
  Case,
  Size,
  Material,
  Axial,
  Shear,
  Acceleration,
  FittingFactor,
  FsUltimate,
  FsYield,
  FsSeparation,
  FsSlip,
  ShearPlane,
  Diameter,
  MinorArea,
  ShearStrength,
  TensionAllowable,
  ShearAllowable,
  PreloadMax,
  PreloadMin,
  TorqueMax,
  TorqueMin,
  NutFactor,
  PreloadVariation,
  Fasteners,
  SeparationCritical,
  Relaxation,
  ThermalIncrease,
  ThermalDecrease,
  Creep,
  NPhi,
  Friction,
};
inline constexpr std::size_t kNasaColumnCount = 31;

constexpr std::size_t Index(NasaColumn column) { return static_cast<std::size_t>(column); }

extern const MethodColumns kNasa5020bColumns;

// The column's name in the header, as messages name it.
std::string_view NameOf(NasaColumn column);

// The margins of safety, in the order of their result columns.
enum class NasaMargin : std::size_t {
  TensionUltimate,
  TensionYield,
  ShearUltimate,
  Interaction,
  VonMisesYield,
  Separation,
  Slip,
};
inline constexpr std::size_t kNasaMarginCount = 7;

// The result columns after case, size and material.
inline constexpr std::array<std::string_view, 16> kNasaResultColumns = {
    "area",
    "tension_allowable",
    "shear_allowable",
    "preload_max",
    "preload_min_separation",
    "preload_min_slip",
    "ms_tension_ultimate",
    "ms_tension_yield",
    "ms_shear_ultimate",
    "ms_interaction",
    "ms_von_mises_yield",
    "ms_separation",
    "ms_slip",
    "ms_min",
    "governing",
    "result",
};
// Where the margins begin among the result columns.
inline constexpr std::size_t kFirstMarginResult = 6;

constexpr std::string_view MarginColumnName(NasaMargin margin) {
  return kNasaResultColumns[kFirstMarginResult + static_cast<std::size_t>(margin)];
}

}  // namespace karnwell::loadset
