#include "LoadSetCall.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/BoltDataLoader.h"
#include "data/FilePath.h"
#include "loadset/LoadSetRun.h"
#include "text/Exceptions.h"

namespace karnwell::python {
namespace {

// The one method of the engine, by the name karnwell-batch's --method gives it.
constexpr const char* kWindowMethod = "von-mises";

loadset::LoadSetDataFile DataFile(const std::optional<std::string>& given, const std::string& directory,
                                  const char* shippedName) {
  if (given) return {*given, std::nullopt, *given};
  return {PathInDirectory(directory, shippedName), std::nullopt, loadset::NameBesideTool(shippedName)};
}

// Where the cases come from: the file at call.path, opened as bytes, or
// the bytes the call holds.
std::istream& OpenCases(const LoadSetCall& call, std::ifstream& file, std::istringstream& bytes) {
  if (call.path.empty()) {
    bytes.str(call.bytes);
    return bytes;
  }
  std::error_code ignored;
  if (!std::filesystem::is_directory(NativePath(call.path), ignored)) {
    file.open(NativePath(call.path), std::ios::binary);
  }
  if (!file.is_open()) throw CallRefused{CallRefused::Kind::File, EFOpenError(call.path).Message()};
  return file;
}

void CheckMethod(const LoadSetCall& call) {
  if (call.method != kWindowMethod) {
    throw CallRefused{CallRefused::Kind::Argument,
                      "Unknown method \"" + call.method + "\"; the engine has: " + kWindowMethod};
  }
  if (!call.values.empty()) {
    throw CallRefused{CallRefused::Kind::Argument, "The " + call.method + " method takes no value (\"" +
                                                       call.values.front().first + "\" given)"};
  }
}

}  // namespace

loadset::LoadSetTables ReadTables(const DataFilePaths& files) {
  std::string error;
  std::optional<loadset::LoadSetTables> tables =
      loadset::ReadLoadSetTables(DataFile(files.sizes, files.packageDirectory, kBoltSizeFileName),
                                 DataFile(files.materials, files.packageDirectory, kBoltMaterialFileName), error);
  if (!tables) throw CallRefused{CallRefused::Kind::File, error};
  return std::move(*tables);
}

LoadSetAnswer CallLoadSet(const LoadSetCall& call) {
  CheckMethod(call);
  const loadset::LoadSetTables tables = ReadTables(call.dataFiles);
  std::ifstream file;
  std::istringstream bytes;
  std::istream& cases = OpenCases(call, file, bytes);
  std::ostringstream results;
  std::ostringstream messages;
  std::ostringstream report;
  const loadset::LoadSetResult result =
      loadset::RunLoadSet(tables, {cases, call.name, std::nullopt},
                          {call.strict, call.decimalComma, call.sheet, call.title, loadset::MethodKind::VonMises, {}},
                          {results, messages, &report});
  LoadSetAnswer answer{result.exitStatus, results.str(), messages.str(), report.str()};
  // Every run that reaches the cases writes the results' header first;
  // without it the run stopped at the table itself, with one message.
  if (answer.results.empty()) {
    std::string message = answer.messages;
    while (!message.empty() && message.back() == '\n') message.pop_back();
    throw CallRefused{CallRefused::Kind::Cases, message};
  }
  return answer;
}

}  // namespace karnwell::python
