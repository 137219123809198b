// The calculation's steps, written once for either extended arithmetic:
// the x87 format as the processor's long double (GCC, Clang and MinGW on
// x86), or the portable Extended type, which gives the same bits on every
// compiler and CPU. Each step works in that arithmetic and rounds to
// double when it stores a result; a stored result beyond the double range
// is an overflow, never an infinity.
#pragma once

#include <cmath>
#include <limits>

#include "calc/Extended.h"
#include "text/Exceptions.h"

namespace karnwell::steps {

// Whether this build's long double is the x87 extended format: a 64-bit
// significand and a 15-bit exponent.
inline constexpr bool kLongDoubleIsX87 =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

inline double ToDouble(long double value) { return static_cast<double>(value); }
inline double ToDouble(const Extended& value) { return value.ToDouble(); }
inline long double SquareRootOf(long double value) { return std::sqrt(value); }
inline Extended SquareRootOf(const Extended& value) { return Sqrt(value); }
inline bool IsZero(long double value) { return value == 0.0L; }
inline bool IsZero(const Extended& value) { return value.IsZero(); }

template <class Real>
double Store(const Real& value) {
  const double stored = ToDouble(value);
  if (std::isnan(stored)) throw EInvalidOp();
  if (std::isinf(stored)) throw EOverflow();
  return stored;
}

template <class Real>
Real SquareRoot(double value) {
  if (value < 0.0) throw EInvalidOp();
  return SquareRootOf(Real(value));
}

template <class Real>
double DivideLoad(double load, double area) {
  if (area == 0.0) {
    if (load == 0.0 || std::isnan(load)) throw EInvalidOp();
    throw EZeroDivide();
  }
  return Store(Real(load) / Real(area));
}

template <class Real>
void PrincipalStresses(double s, double t, double& p1, double& p2) {
  const Real halfS = Real(0.5) * Real(s);
  const Real shear(t);
  // The value under the root is stored as a double before the root is
  // taken; the root itself enters both principal stresses unrounded.
  const Real root = SquareRoot<Real>(Store(halfS * halfS + shear * shear));
  const double first = Store(halfS + root);
  const double second = Store(halfS - root);
  p1 = first;
  p2 = second;
}

template <class Real>
double VonMisesStress(double p1, double p2) {
  const Real a(p1);
  const Real b(p2);
  return Store(SquareRoot<Real>(Store(a * a + b * b - a * b)));
}

template <class Real>
double ReserveFactor(double strength, double vonMises, double acceleration, double factor) {
  const Real demand = (Real(vonMises) * Real(acceleration)) * Real(factor);
  if (IsZero(demand)) {
    if (strength == 0.0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return Store(Real(strength) / demand);
}

}  // namespace karnwell::steps
