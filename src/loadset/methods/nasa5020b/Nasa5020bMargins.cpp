// Every figure with +, -, *, / and the square root alone, each rounded to
// double, in the order written; this file is compiled without fused
// multiply-adds, so that every platform gives the same bits.
#include "loadset/methods/nasa5020b/Nasa5020bMargins.h"

#include <algorithm>
#include <cmath>

#include "calc/StressAnalysis.h"
#include "loadset/methods/vonmises/VonMisesCheck.h"
#include "text/Exceptions.h"

namespace karnwell::loadset {
namespace {

// π rounded to the nearest double.
constexpr double kPi = 3.141592653589793;

// A result beyond the double range is an error, as in the window.
double Finite(double value) {
  if (!std::isfinite(value)) throw EOverflow();
  return value;
}

// a / b, where a zero divisor is an error as in the window.
double Quotient(double a, double b) {
  if (b == 0.0) {
    if (a == 0.0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return Finite(a / b);
}

// A margin of safety: what is allowed over the design load, minus 1.
double Margin(double allowed, double designLoad) { return Finite(Quotient(allowed, designLoad) - 1.0); }

// Pp-min from a minimum initial preload (Eq. 2 with Table 1): less the
// short-term relaxation, the creep and the thermal decrease.
double MinimumPreload(double initial, const TorquePreload& torques) {
  const double relaxed = Finite(initial - Finite(torques.relaxation * initial));
  return Finite(Finite(relaxed - torques.creep) - torques.thermalDecrease);
}

struct Preloads {
  double max = 0.0;
  double minSeparation = 0.0;
  double minSlip = 0.0;
};

// Eqs. 25, 26a and 26b with Eqs. 1 and 2: the effective torques over the
// nut factor times the diameter, widened by the preload variation; for
// slip, and for separation where the joint is not separation-critical, the
// variation of the mean of nf fasteners.
Preloads PreloadsFromTorques(const TorquePreload& torques, double diameter) {
  const double nutTimesDiameter = Finite(torques.nutFactor * diameter);
  const double initialMax = Quotient(Finite((1.0 + torques.variation) * torques.torqueMax), nutTimesDiameter);
  const double initialMinOne = Quotient(Finite((1.0 - torques.variation) * torques.torqueMin), nutTimesDiameter);
  const double meanVariation = Quotient(torques.variation, std::sqrt(torques.fasteners));
  const double initialMinMean = Quotient(Finite((1.0 - meanVariation) * torques.torqueMin), nutTimesDiameter);
  Preloads preloads;
  preloads.max = Finite(initialMax + torques.thermalIncrease);
  preloads.minSlip = MinimumPreload(initialMinMean, torques);
  preloads.minSeparation = torques.separationCritical ? MinimumPreload(initialMinOne, torques) : preloads.minSlip;
  return preloads;
}

// A tension margin with the preload known (Eqs. 6, 7, 10, 11 at ultimate;
// 15, 16, 17 at yield): the applied load at which the bolt reaches its
// allowable, if rupture (or yield) comes before separation, else the
// allowable itself.
double PreloadedTensionMargin(double allowable, double preloadMax, double nPhi, double designLoad,
                              TensionEquation& equation) {
  const double separation = Quotient(preloadMax, 1.0 - nPhi);               // P'sep, Eq. 11
  const double reached = Quotient(Finite(allowable - preloadMax), nPhi);    // P'tu or P'ty, Eqs. 10, 17
  const bool separatesFirst = separation < reached;
  equation = separatesFirst ? TensionEquation::Separated : TensionEquation::Preloaded;
  return Margin(separatesFirst ? allowable : reached, designLoad);
}

// Two margins whose exact values are equal may come out a rounding apart
// (ms_tension_yield and ms_von_mises_yield of a bolt in tension alone are
// the same quotient formed two ways): of margins within 1e-12 of each
// other, relative to the quotient they come from, the first in the order
// of the columns governs.
bool IsLower(double margin, double lowest) {
  constexpr double kSameWithin = 1e-12;
  const double scale = std::max(std::fabs(1.0 + margin), std::fabs(1.0 + lowest));
  return lowest - margin > kSameWithin * scale;
}

}  // namespace

double AxialLimitLoad(const NasaCase& fastener) { return Finite(fastener.axial * fastener.acceleration); }

double ShearLimitLoad(const NasaCase& fastener) { return Finite(fastener.shear * fastener.acceleration); }

NasaMargins ComputeNasaMargins(const NasaCase& fastener, const BoltSizeTable& sizes,
                               const BoltMaterialTable& materials) {
  NasaMargins result;
  auto& margins = result.margins;
  const auto set = [&margins](NasaMargin margin, double value) { margins[static_cast<std::size_t>(margin)] = value; };

  const double area = sizes[fastener.sizeRow].area;
  const double yieldStrength = materials[fastener.materialRow].proof;
  const double ultimateStrength = materials[fastener.materialRow].ultimate;
  const double axialLimit = AxialLimitLoad(fastener);
  const double shearLimit = ShearLimitLoad(fastener);
  // A compressive axial load adds nothing to the bolt's tension.
  const bool tension = axialLimit > 0.0;
  const bool shear = shearLimit > 0.0;

  result.area = area;
  result.tensionAllowable = fastener.tensionAllowable ? *fastener.tensionAllowable : Finite(ultimateStrength * area);
  const double yieldAllowable = Finite(Quotient(yieldStrength, ultimateStrength) * result.tensionAllowable);  // Eq. 18
  if (shear) {
    if (fastener.shearAllowable) {
      result.shearAllowable = *fastener.shearAllowable;
    } else if (fastener.plane == ShearPlane::Body) {
      result.shearAllowable = Finite(kPi * fastener.diameter * fastener.diameter * fastener.shearStrength / 4.0);
    } else {
      result.shearAllowable = Finite(fastener.shearStrength * fastener.minorArea);  // Eq. 13
    }
  }

  Preloads preloads;
  switch (fastener.preload) {
    case NasaCase::Preload::None:
      break;
    case NasaCase::Preload::Given:
      preloads = {fastener.preloadMax, fastener.preloadMin, fastener.preloadMin};
      break;
    case NasaCase::Preload::Torques:
      preloads = PreloadsFromTorques(fastener.torques, fastener.diameter);
      break;
  }
  result.preloadKnown = fastener.preload != NasaCase::Preload::None;
  result.preloadMax = preloads.max;
  result.preloadMinSeparation = preloads.minSeparation;
  result.preloadMinSlip = preloads.minSlip;

  const double ultimateFactor = Finite(fastener.fittingFactor * fastener.fsUltimate);
  const double yieldFactor = Finite(fastener.fittingFactor * fastener.fsYield);
  if (tension) {
    const double ultimateLoad = Finite(ultimateFactor * axialLimit);
    const double yieldLoad = Finite(yieldFactor * axialLimit);
    if (result.preloadKnown) {
      set(NasaMargin::TensionUltimate, PreloadedTensionMargin(result.tensionAllowable, preloads.max, fastener.nPhi,
                                                              ultimateLoad, result.ultimateEquation));
      set(NasaMargin::TensionYield,
          PreloadedTensionMargin(yieldAllowable, preloads.max, fastener.nPhi, yieldLoad, result.yieldEquation));
    } else {
      set(NasaMargin::TensionUltimate, Margin(result.tensionAllowable, ultimateLoad));  // Eq. 6
      set(NasaMargin::TensionYield, Margin(yieldAllowable, yieldLoad));                 // Eq. 15
      result.ultimateEquation = TensionEquation::Separated;
      result.yieldEquation = TensionEquation::Separated;
    }
    result.tensionRatio = Quotient(ultimateLoad, result.tensionAllowable);
  }
  if (shear) {
    const double ultimateLoad = Finite(ultimateFactor * shearLimit);
    set(NasaMargin::ShearUltimate, Margin(*result.shearAllowable, ultimateLoad));  // Eq. 14
    result.shearRatio = Quotient(ultimateLoad, *result.shearAllowable);
  }
  if (tension && shear) {
    // The preload left out (A.7), no bending term: Eq. 20 or Eq. 22.
    set(NasaMargin::Interaction,
        Finite(InteractionFactor(result.shearRatio, result.tensionRatio, fastener.plane)) - 1.0);
  }
  // Combined yield by von Mises: the window's calculation with the case's
  // loads and acceleration and FF·FSy as its proof factor (the ultimate
  // factor 0 asks for no reserve factor against ultimate).
  ResultCollector window;
  CalculateNumbers({fastener.axial, fastener.shear, fastener.acceleration, yieldFactor, 0.0, fastener.sizeRow,
                    fastener.materialRow},
                   sizes, materials, window);
  set(NasaMargin::VonMisesYield, window.Value(ResultBox::RFy) - 1.0);
  if (tension && result.preloadKnown) {
    const double separationLoad = Finite(Finite(fastener.fittingFactor * fastener.fsSeparation) * axialLimit);
    set(NasaMargin::Separation, Margin(preloads.minSeparation, separationLoad));  // Eq. 19
  }
  if (fastener.friction && result.preloadKnown && shear) {
    // Eq. 86, at each fastener; a compressive axial load takes nothing from
    // the clamp force.
    const double friction = *fastener.friction;
    const double resisted = Finite(friction * preloads.minSlip);
    const double demand = Finite(Finite(fastener.fittingFactor * fastener.fsSlip) *
                                 Finite(shearLimit + Finite(friction * (tension ? axialLimit : 0.0))));
    set(NasaMargin::Slip, Margin(resisted, demand));
  }

  bool first = true;
  for (std::size_t i = 0; i < kNasaMarginCount; ++i) {
    if (!margins[i] || (!first && !IsLower(*margins[i], result.lowest))) continue;
    result.lowest = *margins[i];
    result.governing = static_cast<NasaMargin>(i);
    first = false;
  }
  return result;
}

}  // namespace karnwell::loadset
