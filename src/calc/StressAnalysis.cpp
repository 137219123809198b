#include "calc/StressAnalysis.h"

#include <cmath>

#include "text/Exceptions.h"
#include "text/TextViews.h"

namespace karnwell {
namespace {

// Each step is worked in extended precision (long double: a 64-bit
// significand on x86) and rounded to double when its result is stored. A
// stored result beyond the double range is an overflow, never an infinity.
double Store(long double value) {
  const double stored = static_cast<double>(value);
  if (std::isnan(stored)) throw EInvalidOp();
  if (std::isinf(stored)) throw EOverflow();
  return stored;
}

long double SquareRoot(double value) {
  if (value < 0.0) throw EInvalidOp();
  return std::sqrt(static_cast<long double>(value));
}

}  // namespace

double DivideLoad(double load, double area) {
  if (area == 0.0) {
    if (load == 0.0 || std::isnan(load)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return Store(static_cast<long double>(load) / area);
}

void PrincipalStresses(double s, double t, double& p1, double& p2) {
  const long double halfS = 0.5L * s;
  const long double shear = t;
  // The value under the root is stored as a double before the root is taken;
  // the root itself enters both principal stresses unrounded.
  const long double root = SquareRoot(Store(halfS * halfS + shear * shear));
  const double first = Store(halfS + root);
  const double second = Store(halfS - root);
  p1 = first;
  p2 = second;
}

double VonMisesStress(double p1, double p2) {
  const long double a = p1;
  const long double b = p2;
  return Store(SquareRoot(Store(a * a + b * b - a * b)));
}

double ReserveFactor(double strength, double vonMises, double acceleration, double factor) {
  const long double demand = (static_cast<long double>(vonMises) * acceleration) * factor;
  if (demand == 0.0L) {
    if (strength == 0.0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return Store(strength / demand);
}

void Calculate(const CalculationInput& input, const BoltSizeTable& sizes, const BoltMaterialTable& materials,
               ResultSink& sink) {
  CalculateViews(CalculationTexts{input.axialLoad, input.shearLoad, input.accelerationFactor, input.proofFactor,
                                  input.ultimateFactor, input.sizeIndex, input.materialIndex},
                 sizes, materials, sink);
}

void CalculateViews(const CalculationTexts& input, const BoltSizeTable& sizes, const BoltMaterialTable& materials,
                    ResultSink& sink) {
  const double axialLoad = ViewToNumber(input.axialLoad, 0.0);
  const double shearLoad = ViewToNumber(input.shearLoad, 0.0);
  // The size row is fetched for each stress, as a lookup that may throw.
  const double axialStress = DivideLoad(axialLoad, sizes[input.sizeIndex].area);
  const double shearStress = DivideLoad(shearLoad, sizes[input.sizeIndex].area);
  double p1 = 0.0;
  double p2 = 0.0;
  PrincipalStresses(axialStress, shearStress, p1, p2);
  const double vonMises = VonMisesStress(p1, p2);

  const double acceleration = ViewToNumber(input.accelerationFactor, 1.5);
  const double proofFactor = ViewToNumber(input.proofFactor, 2.0);
  const double ultimateFactor = ViewToNumber(input.ultimateFactor, 3.0);
  const bool unloaded = vonMises == 0.0 || acceleration == 0.0;
  const double rfProof = unloaded || proofFactor == 0.0
                             ? kUnboundedReserveFactor
                             : ReserveFactor(materials[input.materialIndex].proof, vonMises, acceleration, proofFactor);
  const double rfUltimate =
      unloaded || ultimateFactor == 0.0
          ? kUnboundedReserveFactor
          : ReserveFactor(materials[input.materialIndex].ultimate, vonMises, acceleration, ultimateFactor);

  const bool texts = sink.TakesTexts();
  const auto write = [&sink, texts](ResultBox box, double value) {
    sink.WriteResult(box, value, texts ? NumberToText(2, value) : AnsiString());
  };
  write(ResultBox::AxialStress, axialStress);
  write(ResultBox::ShearStress, shearStress);
  write(ResultBox::P1Stress, p1);
  write(ResultBox::P2Stress, p2);
  write(ResultBox::VMStress, vonMises);
  write(ResultBox::RFy, rfProof);
  write(ResultBox::RFu, rfUltimate);
  sink.SetColour(ResultBox::RFy, rfProof >= 1.0 ? BoxColour::Normal : BoxColour::Red);
  sink.SetColour(ResultBox::RFu, rfUltimate >= 1.0 ? BoxColour::Normal : BoxColour::Red);
  // Each table value is fetched afresh at the current selection.
  write(ResultBox::BoltXSect, sizes[input.sizeIndex].area);
  write(ResultBox::ProofStress, materials[input.materialIndex].proof);
  write(ResultBox::UltimateStress, materials[input.materialIndex].ultimate);
}

}  // namespace karnwell
