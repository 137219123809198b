#include "web/PageSelfTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "data/BoltDataLoader.h"
#include "loadset/ReferenceData.h"
#include "loadset/SelfTest.h"
#include "text/TextUtils.h"

namespace karnwell::page {
namespace {

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string PageSelfTest(const std::string& directory, std::string_view sizesFile, std::string_view materialsFile) {
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  // What a folder cannot take the self-test reports as missing, as the
  // tool does for files it cannot read.
  WriteFile(PathInDirectory(directory, kBoltSizeFileName), sizesFile);
  WriteFile(PathInDirectory(directory, kBoltMaterialFileName), materialsFile);
  // The self-test reads its expected texts with "."; the form goes on with
  // the user's separator.
  const char separator = DecimalSeparator();
  std::ostringstream out;
  batch::RunSelfTest(batch::kReferenceCasesCsv, directory, out);
  SetDecimalSeparator(separator);
  return out.str();
}

}  // namespace karnwell::page
