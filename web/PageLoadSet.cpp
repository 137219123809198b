#include "web/PageLoadSet.h"

#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string_view>
#include <system_error>

#include "data/BoltDataLoader.h"
#include "karnwell-batch/BatchTool.h"
#include "web/ShippedData.h"

// Hands bytes the tool wrote to the worker's script, which posts a copy to
// the page.
EM_JS(void, karnwell_page_results_out, (const char* bytes, int length), {
  Module["onResults"](HEAPU8.subarray(bytes, bytes + length));
});

namespace karnwell::page {
namespace {

// Passes every write straight on: the tool's CSV writer already writes in
// pieces of 64 KiB.
class ResultsOut final : public std::streambuf {
 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (count > 0) karnwell_page_results_out(bytes, static_cast<int>(count));
    return count;
  }
  int_type overflow(int_type character) override {
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    const char byte = traits_type::to_char_type(character);
    karnwell_page_results_out(&byte, 1);
    return character;
  }
};

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

LoadSetRun RunPageLoadSet(const std::vector<std::string>& arguments) {
  std::error_code ignored;
  std::filesystem::create_directories(kProgramFolder, ignored);
  WriteFile(PathInDirectory(kProgramFolder, kBoltSizeFileName), kShippedSizesText);
  WriteFile(PathInDirectory(kProgramFolder, kBoltMaterialFileName), kShippedMaterialsText);

  ResultsOut results;
  std::ostream out(&results);
  std::istringstream noInput;
  std::ostringstream err;
  LoadSetRun run;
  run.status = batch::RunBatchTool(arguments, kProgramFolder, {noInput, out, err, false});
  run.summary = err.str();
  return run;
}

}  // namespace karnwell::page
