// The command line of karnwell-batch.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loadset/LoadSetRun.h"

namespace karnwell::batch {

// Stands for standard input as the cases file.
inline constexpr const char* kStandardInputName = "-";

struct BatchOptions {
  std::optional<std::string> sizesPath;      // default: beside the program
  std::optional<std::string> materialsPath;  // default: beside the program
  // The diameters of the NASA-STD-5020B check; default: beside the program.
  std::optional<std::string> geometryPath;
  // How the cases are checked (--method); the window's check by default.
  loadset::MethodKind method = loadset::MethodKind::VonMises;
  // Inputs given once for the whole run (--value NAME=TEXT), in order.
  std::vector<loadset::RunValue> values;
  // The HTML load-set report to write, and the title that heads it.
  std::optional<std::string> reportPath;
  std::optional<std::string> title;
  // The worksheet to read when CASES is an Excel workbook; its first
  // worksheet when none is given.
  std::optional<std::string> sheet;
  // A file of torque-tension tests to derive the preload figures from
  // (--torque-tension), instead of checking cases.
  std::optional<std::string> torqueTensionPath;
  std::string casesPath = kStandardInputName;
  bool list = false;
  // Numbers must be plain numbers in the strict syntax, and the data rows
  // used must have been read without a default or the filter. --lenient
  // turns this off: numbers are then read as the window reads typed text.
  bool strict = true;
  // Numbers in the cases file have "," as their decimal mark (a ";" or tab
  // file written by a spreadsheet that uses decimal commas); the results
  // come back with decimal commas too.
  bool decimalComma = false;
  bool help = false;
  bool version = false;
  // Run the built-in reference cases instead of a cases file.
  bool selfTest = false;
};

// Reads the arguments that follow the program name. On failure, error says
// what is wrong and the result is empty.
std::optional<BatchOptions> ParseBatchOptions(const std::vector<std::string>& arguments, std::string& error);

}  // namespace karnwell::batch
