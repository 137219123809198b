// The stress and reserve factor calculation for one bolt: the selected size
// and material rows and the five typed inputs give ten result texts and the
// colours of the two reserve-factor boxes.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/BoltRows.h"
#include "text/TextUtils.h"

namespace karnwell {

// The result boxes, in the order a calculation writes them.
enum class ResultBox {
  AxialStress,
  ShearStress,
  P1Stress,
  P2Stress,
  VMStress,
  RFy,
  RFu,
  BoltXSect,
  ProofStress,
  UltimateStress,
};

enum class BoxColour { Normal, Red };

// The value that stands in a reserve factor with no finite value.
inline constexpr double kUnboundedReserveFactor = 1000000.0;

// The five inputs as typed, and the selected row of each table.
struct CalculationInput {
  AnsiString axialLoad;
  AnsiString shearLoad;
  AnsiString accelerationFactor;
  AnsiString proofFactor;
  AnsiString ultimateFactor;
  std::int32_t sizeIndex = -1;
  std::int32_t materialIndex = -1;
};

// The same inputs as views of texts held elsewhere.
struct CalculationTexts {
  std::string_view axialLoad;
  std::string_view shearLoad;
  std::string_view accelerationFactor;
  std::string_view proofFactor;
  std::string_view ultimateFactor;
  std::int32_t sizeIndex = -1;
  std::int32_t materialIndex = -1;
};

// The same inputs already read as numbers, as TextToNumber reads them with
// the calculation's defaults.
struct CalculationNumbers {
  double axialLoad = 0.0;
  double shearLoad = 0.0;
  double accelerationFactor = 1.5;
  double proofFactor = 2.0;
  double ultimateFactor = 3.0;
  std::int32_t sizeIndex = -1;
  std::int32_t materialIndex = -1;
};

// Receives the results in the order they are produced. A failure part-way
// leaves whatever was not yet written untouched.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  virtual void WriteResult(ResultBox box, double value, const AnsiString& text) = 0;
  virtual void SetColour(ResultBox box, BoxColour colour) = 0;
  // A sink that writes the values itself answers false and then receives
  // empty texts, so that no text is made in vain.
  virtual bool TakesTexts() const { return true; }
};

// Runs one calculation: reads the loads and factors through TextToNumber
// (defaults 0, 0, 1.5, 2, 3), looks up the rows (throwing DynArrayOutOfRange
// for an index outside a table), computes every result before writing any,
// then writes the seven results, the two colours and the three table values
// to sink. Floating-point faults raise EZeroDivide, EInvalidOp or EOverflow.
void Calculate(const CalculationInput& input, const BoltSizeTable& sizes,
               const BoltMaterialTable& materials, ResultSink& sink);
// Calculate on views of the input texts.
void CalculateViews(const CalculationTexts& input, const BoltSizeTable& sizes, const BoltMaterialTable& materials,
                    ResultSink& sink);
// Calculate on inputs a caller has read already (a reader that checked each
// text on the way need not read it twice).
void CalculateNumbers(const CalculationNumbers& input, const BoltSizeTable& sizes, const BoltMaterialTable& materials,
                      ResultSink& sink);

// The individual steps, in extended precision inside a step and rounded to
// double when stored.
double DivideLoad(double load, double area);                       // EZeroDivide, EInvalidOp, EOverflow
void PrincipalStresses(double s, double t, double& p1, double& p2);  // EOverflow
double VonMisesStress(double p1, double p2);                         // EOverflow
double ReserveFactor(double strength, double vonMises, double acceleration, double factor);  // EOverflow

}  // namespace karnwell
