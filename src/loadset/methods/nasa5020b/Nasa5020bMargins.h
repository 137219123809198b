// The margins of safety of NASA-STD-5020B for one fastener under one load
// case: the allowables, the preloads, the seven margins and the lowest.
// Loads are in N, lengths in mm, areas in mm^2, strengths in N/mm^2 and
// torques in N*mm.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "data/BoltRows.h"
#include "loadset/methods/nasa5020b/InteractionFactor.h"
#include "loadset/methods/nasa5020b/Nasa5020bColumns.h"

namespace karnwell::loadset {

// Preloads derived from the effective torques (Eqs. 25, 26a, 26b, 1, 2).
struct TorquePreload {
  double torqueMax = 0.0;  // Tmax
  double torqueMin = 0.0;  // Tmin
  double nutFactor = 0.0;  // Knom
  double variation = 0.0;  // Γ
  double fasteners = 1.0;  // nf
  bool separationCritical = true;
  double relaxation = 0.05;      // Ppr as a fraction of Ppi-min (Table 1)
  double thermalIncrease = 0.0;  // PΔt-max
  double thermalDecrease = 0.0;  // PΔt-min, as a positive number
  double creep = 0.0;            // Ppc
};

// One case, every input checked: what the calculation needs and nothing
// the case does not need.
struct NasaCase {
  std::int32_t sizeRow = -1;  // As
  std::int32_t materialRow = -1;  // Fty (proof), Ftu (ultimate)
  double axial = 0.0;         // limit loads before the acceleration
  double shear = 0.0;
  double acceleration = 1.0;
  double fittingFactor = 1.0;
  double fsUltimate = 1.0;
  double fsYield = 1.0;
  double fsSeparation = 1.0;  // with a preload and a tensile load
  ShearPlane plane = ShearPlane::Body;  // with a shear load
  std::optional<double> tensionAllowable;  // given; else Ftu·As
  std::optional<double> shearAllowable;    // given; else Eq. 12 or 13
  double diameter = 0.0;       // D: Eq. 12 and torques
  double minorArea = 0.0;      // Am: Eq. 13
  double shearStrength = 0.0;  // Fsu: Eqs. 12, 13
  // The preload, when known: given, or from torques.
  enum class Preload { None, Given, Torques } preload = Preload::None;
  double preloadMax = 0.0;  // given
  double preloadMin = 0.0;
  TorquePreload torques;
  double nPhi = 0.0;  // with a preload and a tensile load
  std::optional<double> friction;
  double fsSlip = 1.0;  // with friction
};

// Which equation gave a tension margin.
enum class TensionEquation { None, Separated, Preloaded };

struct NasaMargins {
  double area = 0.0;
  double tensionAllowable = 0.0;  // Ptu-allow
  std::optional<double> shearAllowable;  // Psu-allow, where there is a shear load
  bool preloadKnown = false;
  double preloadMax = 0.0;
  double preloadMinSeparation = 0.0;
  double preloadMinSlip = 0.0;
  std::array<std::optional<double>, kNasaMarginCount> margins;
  double lowest = 0.0;  // ms_min
  NasaMargin governing = NasaMargin::VonMisesYield;
  // The design loads at ultimate over their allowables (Rt, Rs), 0 for a
  // load that is not there (a compressive axial load counts as none).
  double tensionRatio = 0.0;
  double shearRatio = 0.0;
  // Eq. 6 (separation before rupture) or Eq. 7 for ms_tension_ultimate,
  // Eq. 15 or Eq. 16 for ms_tension_yield.
  TensionEquation ultimateEquation = TensionEquation::None;
  TensionEquation yieldEquation = TensionEquation::None;

  const std::optional<double>& operator[](NasaMargin margin) const {
    return margins[static_cast<std::size_t>(margin)];
  }
};

// The limit loads of a case: its loads times the acceleration.
double AxialLimitLoad(const NasaCase& fastener);
double ShearLimitLoad(const NasaCase& fastener);

// Computes every figure of the case on the rows of sizes and materials.
// A floating-point fault (a zero area or strength in a row, a result
// beyond the double range) throws EZeroDivide, EInvalidOp or EOverflow.
NasaMargins ComputeNasaMargins(const NasaCase& fastener, const BoltSizeTable& sizes,
                               const BoltMaterialTable& materials);

}  // namespace karnwell::loadset
