#include "LoadSetCall.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/BoltDataLoader.h"
#include "data/FilePath.h"
#include "loadset/LoadSetRun.h"
#include "loadset/methods/nasa5020b/Nasa5020bColumns.h"
#include "loadset/methods/nasa5020b/TorqueTension.h"
#include "loadset/verification/ReferenceData.h"
#include "loadset/verification/SelfTest.h"
#include "text/Exceptions.h"

namespace karnwell::python {
namespace {

loadset::LoadSetDataFile DataFile(const std::optional<std::string>& given, const std::string& directory,
                                  const char* shippedName) {
  if (given) return {*given, std::nullopt, *given};
  return {PathInDirectory(directory, shippedName), std::nullopt, loadset::NameBesideTool(shippedName)};
}

// Where a table comes from: the file at source.path, opened as bytes, or
// the bytes the call holds.
std::istream& Open(const CasesSource& source, std::ifstream& file, std::istringstream& bytes) {
  if (source.path.empty()) {
    bytes.str(source.bytes);
    return bytes;
  }
  std::error_code ignored;
  if (!std::filesystem::is_directory(NativePath(source.path), ignored)) {
    file.open(NativePath(source.path), std::ios::binary);
  }
  if (!file.is_open()) throw CallRefused{CallRefused::Kind::File, EFOpenError(source.path).Message()};
  return file;
}

loadset::MethodKind MethodNamed(std::string_view name) {
  const std::optional<loadset::MethodKind> method = loadset::FindMethod(name);
  if (!method) throw CallRefused{CallRefused::Kind::Argument, loadset::UnknownMethodMessage(name)};
  return *method;
}

// The values as --value NAME=TEXT gives them: each must be so written
// (neither part empty); the name is kept whole, so that one holding "="
// is refused by the run as no column's name.
std::vector<loadset::RunValue> RunValues(const LoadSetCall& call) {
  std::vector<loadset::RunValue> values;
  for (const auto& [name, text] : call.values) {
    std::string error;
    if (!loadset::ReadRunValue(name + "=" + text, error)) throw CallRefused{CallRefused::Kind::Argument, error};
    values.push_back({name, text});
  }
  return values;
}

std::string WithoutLineEnds(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// What stopped a run before its first case, after the cases' name: the
// values given for the run are the call's arguments; the rest is the table.
CallRefused RunRefused(const std::string& casesName, const std::string& messages) {
  const bool ofValues = messages.starts_with(casesName + ": --value ");
  return {ofValues ? CallRefused::Kind::Argument : CallRefused::Kind::Cases, WithoutLineEnds(messages)};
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
  const loadset::MethodKind method = MethodNamed(call.method);
  std::vector<loadset::RunValue> values = RunValues(call);
  const bool nasa = method == loadset::MethodKind::Nasa5020b;
  if (call.dataFiles.geometry && !nasa) throw CallRefused{CallRefused::Kind::Argument, loadset::kGeometryOfNasaOnly};
  loadset::LoadSetTables tables = ReadTables(call.dataFiles);
  std::string error;
  // The window's check reads no geometry, as the tool's run of it does not.
  if (nasa && !loadset::ReadGeometryTable(DataFile(call.dataFiles.geometry, call.dataFiles.packageDirectory,
                                                   loadset::kBoltGeometryFileName),
                                          tables, error)) {
    throw CallRefused{CallRefused::Kind::File, error};
  }
  std::ifstream file;
  std::istringstream bytes;
  std::istream& cases = Open(call.cases, file, bytes);
  std::ostringstream results;
  std::ostringstream messages;
  std::ostringstream report;
  const loadset::LoadSetOptions options{call.strict, call.decimalComma, call.sheet,
                                        call.title,  method,           std::move(values)};
  const loadset::LoadSetResult result =
      loadset::RunLoadSet(tables, {cases, call.cases.name, std::nullopt}, options, {results, messages, &report});
  LoadSetAnswer answer{result.exitStatus, results.str(), messages.str(), report.str()};
  // Every run that reaches the cases writes the results' header first;
  // without it the run stopped at the table itself, with one message.
  if (answer.results.empty()) throw RunRefused(call.cases.name, answer.messages);
  return answer;
}

std::span<const std::string_view> ResultColumnsOf(std::string_view method) {
  if (MethodNamed(method) == loadset::MethodKind::Nasa5020b) return loadset::kNasaResultColumns;
  return std::span<const std::string_view>(loadset::kResultColumnNames).subspan(3);
}

std::string CallTorqueTension(const CasesSource& tests, bool decimalComma) {
  std::ifstream file;
  std::istringstream bytes;
  std::istream& in = Open(tests, file, bytes);
  std::ostringstream results;
  std::ostringstream messages;
  if (loadset::RunTorqueTension(in, tests.name, decimalComma, results, messages) != loadset::kExitAllOk) {
    throw CallRefused{CallRefused::Kind::Cases, WithoutLineEnds(messages.str())};
  }
  return results.str();
}

std::pair<int, std::string> CallSelfTest(std::string_view method, const std::string& packageDirectory,
                                         const std::string& place) {
  std::ostringstream out;
  const int status = MethodNamed(method) == loadset::MethodKind::Nasa5020b
                         ? loadset::RunNasaSelfTest(loadset::kNasaReferenceCasesCsv, packageDirectory, out, place)
                         : loadset::RunSelfTest(loadset::kReferenceCasesCsv, packageDirectory, out, place);
  return {status, out.str()};
}

}  // namespace karnwell::python
