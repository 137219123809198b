#include "karnwell-batch/BatchOptions.h"

#include <string_view>

namespace karnwell::batch {
namespace {

// The options that take a file name (or, for --title, a text), and where
// each one keeps it.
struct FileOption {
  std::string_view name;
  std::optional<std::string> BatchOptions::*path;
};
constexpr FileOption kFileOptions[] = {
    {"--sizes", &BatchOptions::sizesPath},
    {"--materials", &BatchOptions::materialsPath},
    {"--geometry", &BatchOptions::geometryPath},
    {"--report", &BatchOptions::reportPath},
    {"--title", &BatchOptions::title},
    {"--sheet", &BatchOptions::sheet},
    {"--torque-tension", &BatchOptions::torqueTensionPath},
};

const char* WhatOptionNeeds(std::optional<std::string> BatchOptions::*option) {
  if (option == &BatchOptions::title) return " needs a text";
  return option == &BatchOptions::sheet ? " needs a sheet name" : " needs a file name";
}

// The options that take a word, and what each does with it; false, with
// error set, when the word will not do.
bool TakeMethod(const std::string& name, BatchOptions& options, std::string& error) {
  const std::optional<loadset::MethodKind> method = loadset::FindMethod(name);
  if (!method) {
    error = loadset::UnknownMethodMessage(name);
    return false;
  }
  options.method = *method;
  return true;
}

bool TakeValue(const std::string& value, BatchOptions& options, std::string& error) {
  std::optional<loadset::RunValue> read = loadset::ReadRunValue(value, error);
  if (!read) return false;
  options.values.push_back(std::move(*read));
  return true;
}

struct WordOption {
  std::string_view name;
  bool (*take)(const std::string& word, BatchOptions& options, std::string& error);
  const char* needs;
};
constexpr WordOption kWordOptions[] = {
    {"--method", TakeMethod, " needs a method name"},
    {"--value", TakeValue, " needs NAME=TEXT"},
};

}  // namespace

std::optional<BatchOptions> ParseBatchOptions(const std::vector<std::string>& arguments, std::string& error) {
  BatchOptions options;
  bool casesGiven = false;
  bool optionsEnded = false;
  bool strictGiven = false;
  bool lenientGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!isOption) {
      if (casesGiven) {
        error = "Only one cases file can be given, not both \"" + options.casesPath + "\" and \"" + argument + "\"";
        return std::nullopt;
      }
      options.casesPath = argument;
      casesGiven = true;
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    if (argument == "--self-test") {
      options.selfTest = true;
      continue;
    }
    if (argument == "--list") {
      options.list = true;
      continue;
    }
    if (argument == "--decimal-comma") {
      options.decimalComma = true;
      continue;
    }
    if (argument == "--strict" || argument == "--lenient") {
      // --strict is the default and stays accepted for the scripts that
      // name it; asked for both, the tool cannot know which reading is meant.
      const bool strict = argument == "--strict";
      if ((strict ? lenientGiven : strictGiven)) {
        error = "--strict and --lenient cannot both be given";
        return std::nullopt;
      }
      (strict ? strictGiven : lenientGiven) = true;
      options.strict = strict;
      continue;
    }
    bool known = false;
    for (const WordOption& option : kWordOptions) {
      std::optional<std::string> word;
      if (argument == option.name) {
        if (i + 1 == arguments.size()) {
          error = "Option " + argument + option.needs;
          return std::nullopt;
        }
        word = arguments[++i];
      } else if (argument.starts_with(std::string(option.name) + "=")) {
        word = argument.substr(option.name.size() + 1);
      }
      if (word && !option.take(*word, options, error)) return std::nullopt;
      known = known || word.has_value();
    }
    for (const FileOption& option : kFileOptions) {
      if (argument == option.name) {
        if (i + 1 == arguments.size()) {
          error = "Option " + argument + WhatOptionNeeds(option.path);
          return std::nullopt;
        }
        options.*option.path = arguments[++i];
        known = true;
      } else if (argument.starts_with(std::string(option.name) + "=")) {
        options.*option.path = argument.substr(option.name.size() + 1);
        known = true;
      }
    }
    if (!known) {
      error = "Unknown option \"" + argument + "\"";
      return std::nullopt;
    }
  }
  if (options.torqueTensionPath &&
      (casesGiven || options.list || options.selfTest || options.reportPath || options.sheet || options.sizesPath ||
       options.materialsPath || options.geometryPath || !options.values.empty() || !options.strict)) {
    error = "--torque-tension reads its file of tests alone, so it takes no cases file, --list, --self-test, --report, "
            "--sheet, --sizes, --materials, --geometry, --value or --lenient";
    return std::nullopt;
  }
  if (options.selfTest && (casesGiven || options.list || options.sizesPath || options.materialsPath ||
                           options.decimalComma || options.sheet)) {
    error = "--self-test runs its own cases on its own data rows, so it takes no cases file, --list, --sizes, "
            "--materials, --decimal-comma or --sheet";
    return std::nullopt;
  }
  if (options.selfTest && (options.geometryPath || !options.values.empty())) {
    error = "--self-test runs its own cases on its own data rows, so it takes no --geometry or --value";
    return std::nullopt;
  }
  if (options.geometryPath && options.method != loadset::MethodKind::Nasa5020b) {
    error = loadset::kGeometryOfNasaOnly;
    return std::nullopt;
  }
  if (options.list && !options.values.empty()) {
    error = "--list checks no cases, so it takes no --value";
    return std::nullopt;
  }
  if (options.list && casesGiven) {
    error = "--list reads no cases file, but \"" + options.casesPath + "\" was given";
    return std::nullopt;
  }
  if (options.sheet && options.list) {
    error = "--sheet picks the worksheet of a cases workbook, but --list reads none";
    return std::nullopt;
  }
  if (options.decimalComma && options.list) {
    error = "--decimal-comma reads the numbers of a cases file, but --list reads none";
    return std::nullopt;
  }
  if (options.reportPath && options.list) {
    error = "--list checks no cases, so it makes no report";
    return std::nullopt;
  }
  if (options.title && !options.reportPath) {
    error = "--title heads the report: give --report FILE as well";
    return std::nullopt;
  }
  return options;
}

}  // namespace karnwell::batch
