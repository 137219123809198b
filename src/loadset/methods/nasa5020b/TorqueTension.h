// What a set of torque–tension tests at one torque gives for the preload of
// NASA-STD-5020B (Eqs. 31 to 36 and Table 5): the nominal preload and nut
// factor, the measured extremes of the variation, and the variation at 90 %
// probability and 95 % confidence.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace karnwell::loadset {

// s of Table 5 (two-sided 90/95 tolerance limits of a normal distribution)
// for this many tests; between two of the table's rows the lower row's,
// whose s is the larger. None below 2 tests or above 100.
std::optional<double> ToleranceFactor(std::size_t tests);

struct TorqueTensionFigures {
  std::size_t tests = 0;
  double preloadNominal = 0.0;     // Eq. 31: the mean, in the unit of the preloads
  double nutFactor = 0.0;          // Eq. 32
  double variationMax = 0.0;       // Eq. 33: the largest preload over the mean, less 1
  double variationMin = 0.0;       // Eq. 34: 1 less the smallest preload over the mean
  double standardDeviation = 0.0;  // Eq. 35: of the sample, in the unit of the preloads
  double toleranceFactor = 0.0;    // Table 5
  double variation9095 = 0.0;      // Eq. 36
};

// The figures of tests at torque (in N*mm) on a fastener of diameter (in
// mm), whose preloads are given in a unit of newtonsPerUnit N. The preloads
// must be above 0, and so many that ToleranceFactor gives a factor.
TorqueTensionFigures FiguresOfTests(std::span<const double> preloads, double torque, double diameter,
                                    double newtonsPerUnit);

// Reads the tests, one a record of a CSV text whose header names the
// columns torque, diameter and preload in any order (each may name its unit
// in brackets: "torque [lbf*in]", "diameter [in]", "preload [lbf]"; else
// N*m, mm and N), all at the same torque and diameter, and writes the
// figures to results as "figure,value" and one row a figure, in the file's
// separator: preloads in the unit of the preload column with 2 decimals,
// the number of tests whole, the rest with 4 decimals. With decimalComma
// the numbers are read and written with "," (a ";" or tab file only).
// When the tests cannot give the figures, writes "name: " and why to
// messages and nothing to results. Returns the exit status: 0, or 2.
int RunTorqueTension(std::istream& tests, const std::string& name, bool decimalComma, std::ostream& results,
                     std::ostream& messages);

}  // namespace karnwell::loadset
