#include "calc/StressAnalysis.h"

#include <cmath>
#include <type_traits>

#include "calc/StressSteps.h"
#include "text/TextViews.h"

namespace karnwell {
namespace {

// Where long double is the x87 format the processor works the steps, which
// costs a fifth of the portable type's time; elsewhere (MSVC, ARM) the
// portable type gives the same bits.
#if defined(KARNWELL_PORTABLE_EXTENDED)
using Real = Extended;
#else
using Real = std::conditional_t<steps::kLongDoubleIsX87, long double, Extended>;
#endif

}  // namespace

double DivideLoad(double load, double area) { return steps::DivideLoad<Real>(load, area); }

void PrincipalStresses(double s, double t, double& p1, double& p2) { steps::PrincipalStresses<Real>(s, t, p1, p2); }

double VonMisesStress(double p1, double p2) { return steps::VonMisesStress<Real>(p1, p2); }

double ReserveFactor(double strength, double vonMises, double acceleration, double factor) {
  return steps::ReserveFactor<Real>(strength, vonMises, acceleration, factor);
}

void Calculate(const CalculationInput& input, const BoltSizeTable& sizes, const BoltMaterialTable& materials,
               ResultSink& sink) {
  CalculateViews(CalculationTexts{input.axialLoad, input.shearLoad, input.accelerationFactor, input.proofFactor,
                                  input.ultimateFactor, input.sizeIndex, input.materialIndex},
                 sizes, materials, sink);
}

void CalculateViews(const CalculationTexts& input, const BoltSizeTable& sizes, const BoltMaterialTable& materials,
                    ResultSink& sink) {
  // Reading a text never fails, so all five may be read before the rows are
  // looked up.
  CalculateNumbers({ViewToNumber(input.axialLoad, 0.0), ViewToNumber(input.shearLoad, 0.0),
                    ViewToNumber(input.accelerationFactor, 1.5), ViewToNumber(input.proofFactor, 2.0),
                    ViewToNumber(input.ultimateFactor, 3.0), input.sizeIndex, input.materialIndex},
                   sizes, materials, sink);
}

void CalculateNumbers(const CalculationNumbers& input, const BoltSizeTable& sizes, const BoltMaterialTable& materials,
                      ResultSink& sink) {
  const double axialLoad = input.axialLoad;
  const double shearLoad = input.shearLoad;
  // The size row is fetched for each stress, as a lookup that may throw.
  const double axialStress = DivideLoad(axialLoad, sizes[input.sizeIndex].area);
  const double shearStress = DivideLoad(shearLoad, sizes[input.sizeIndex].area);
  double p1 = 0.0;
  double p2 = 0.0;
  PrincipalStresses(axialStress, shearStress, p1, p2);
  const double vonMises = VonMisesStress(p1, p2);

  const double acceleration = input.accelerationFactor;
  const double proofFactor = input.proofFactor;
  const double ultimateFactor = input.ultimateFactor;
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
