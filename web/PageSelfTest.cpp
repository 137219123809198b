#include "web/PageSelfTest.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "data/BoltDataLoader.h"
#include "loadset/verification/ReferenceData.h"
#include "loadset/verification/SelfTest.h"
#include "text/TextUtils.h"

namespace karnwell::page {
namespace {

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Where the page read each data file, when the user opened one: the files
// carried in the page are not the user's files in the page's folder.
std::optional<std::string> DataFilesPlace(const PageSelfTestFiles& files) {
  if (files.sizesOpenedFrom.empty() && files.materialsOpenedFrom.empty()) return std::nullopt;
  std::string place = "Data files the page uses, by where it read them:\n";
  for (const auto& [name, openedFrom] : {std::pair{kBoltSizeFileName, files.sizesOpenedFrom},
                                         std::pair{kBoltMaterialFileName, files.materialsOpenedFrom}}) {
    place += std::string("  ") + name + ": ";
    place += openedFrom.empty() ? std::string("carried in the page")
                                : "the user's file " + std::string(openedFrom) + ", opened in the page";
    place += '\n';
  }
  return place + "(the page's form and load sets read these; the self-test does not):\n";
}

}  // namespace

std::string PageSelfTest(const std::string& directory, const PageSelfTestFiles& files) {
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  // What a folder cannot take the self-test reports as missing, as the
  // tool does for files it cannot read.
  WriteFile(PathInDirectory(directory, kBoltSizeFileName), files.sizes);
  WriteFile(PathInDirectory(directory, kBoltMaterialFileName), files.materials);
  // The self-test reads its expected texts with "."; the form goes on with
  // the user's separator.
  const char separator = DecimalSeparator();
  std::ostringstream out;
  loadset::RunSelfTest(loadset::kReferenceCasesCsv, directory, out, DataFilesPlace(files));
  SetDecimalSeparator(separator);
  return out.str();
}

}  // namespace karnwell::page
