// The functions the page's script calls: plain C functions on bytes in the
// module's memory, so that the script needs no generated glue and no
// evaluation of code. Texts go in as UTF-8 with their length and come out
// NUL-terminated; the pointers handed out stay valid until the next call.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/Sha256.h"
#include "text/TextUtils.h"
#include "web/DisplayText.h"
#include "web/PageForm.h"
#include "web/PageLoadSet.h"
#include "web/PageSelfTest.h"
#include "web/ShippedData.h"

namespace {

karnwell::page::PageForm& Form() {
  static karnwell::page::PageForm form;
  return form;
}

// The bytes of the data files the lists were filled from, shipped or the
// user's.
struct DataFilesInUse {
  std::string sizes;
  std::string materials;
};

DataFilesInUse& InUse() {
  static DataFilesInUse files;
  return files;
}

karnwell::page::PageLoadSetRun& LastRun() {
  static karnwell::page::PageLoadSetRun run;
  return run;
}

// The last text handed out by name or message functions.
std::string& Handed() {
  static std::string text;
  return text;
}

std::string Bytes(const char* text, int length) {
  return length <= 0 ? std::string() : std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void karnwell_page_load_shipped() {
  Form().LoadSizes(InUse().sizes = karnwell::page::kShippedSizesText);
  Form().LoadMaterials(InUse().materials = karnwell::page::kShippedMaterialsText);
}

// A user's BoltData.csv or BoltMaterial.csv, its bytes as read from disk.
EMSCRIPTEN_KEEPALIVE void karnwell_page_load_sizes(const char* bytes, int length) {
  Form().LoadSizes(InUse().sizes = Bytes(bytes, length));
}

EMSCRIPTEN_KEEPALIVE void karnwell_page_load_materials(const char* bytes, int length) {
  Form().LoadMaterials(InUse().materials = Bytes(bytes, length));
}

// The SHA-256 of bytes, 64 lowercase hex digits, as the batch tool names
// the files a result came from.
EMSCRIPTEN_KEEPALIVE const char* karnwell_page_sha256(const char* bytes, int length) {
  return (Handed() = karnwell::Sha256Hex(Bytes(bytes, length))).c_str();
}

// The locale's decimal separator when it is a single ASCII character, as the
// window takes it; "." otherwise.
EMSCRIPTEN_KEEPALIVE void karnwell_page_use_decimal_separator(const char* separator, int length) {
  const bool usable = length == 1 && static_cast<unsigned char>(separator[0]) < 0x80;
  karnwell::SetDecimalSeparator(usable ? separator[0] : '.');
}

EMSCRIPTEN_KEEPALIVE int karnwell_page_size_count() { return Form().Sizes().Length(); }
EMSCRIPTEN_KEEPALIVE int karnwell_page_material_count() { return Form().Materials().Length(); }

EMSCRIPTEN_KEEPALIVE const char* karnwell_page_size_name(int row) {
  return (Handed() = karnwell::page::DisplayText(Form().Sizes()[row].name)).c_str();
}

EMSCRIPTEN_KEEPALIVE const char* karnwell_page_material_name(int row) {
  return (Handed() = karnwell::page::DisplayText(Form().Materials()[row].name)).c_str();
}

EMSCRIPTEN_KEEPALIVE int karnwell_page_initial_size() { return Form().InitialSizeIndex(); }
EMSCRIPTEN_KEEPALIVE int karnwell_page_initial_material() { return Form().InitialMaterialIndex(); }

// One calculation on the five typed texts and the selected rows (-1: none).
EMSCRIPTEN_KEEPALIVE void karnwell_page_calculate(const char* axial, int axialLength, const char* shear,
                                                  int shearLength, const char* acceleration, int accelerationLength,
                                                  const char* proof, int proofLength, const char* ultimate,
                                                  int ultimateLength, int size, int material) {
  Form().Calculate({Bytes(axial, axialLength), Bytes(shear, shearLength), Bytes(acceleration, accelerationLength),
                    Bytes(proof, proofLength), Bytes(ultimate, ultimateLength), size, material});
}

EMSCRIPTEN_KEEPALIVE int karnwell_page_selected_size() { return Form().SelectedSize(); }
EMSCRIPTEN_KEEPALIVE int karnwell_page_selected_material() { return Form().SelectedMaterial(); }

// The text the last calculation wrote into a result box (boxes in the order
// of karnwell::ResultBox), or null when it stopped before that box.
EMSCRIPTEN_KEEPALIVE const char* karnwell_page_result_text(int box) {
  const auto& text = Form().ResultText(static_cast<karnwell::ResultBox>(box));
  return text ? text->c_str() : nullptr;
}

// 1 for red, 0 for the normal colour, -1 when the last calculation stopped
// before it coloured the box.
EMSCRIPTEN_KEEPALIVE int karnwell_page_result_red(int box) {
  const auto colour = Form().ResultColour(static_cast<karnwell::ResultBox>(box));
  if (!colour) return -1;
  return *colour == karnwell::BoxColour::Red ? 1 : 0;
}

// What karnwell-batch --self-test prints when it lies in directory (the
// page's folder as the system names it) beside the data files in use;
// sizesFrom and materialsFrom name the files the user opened, empty for the
// shipped ones (web/PageSelfTest.h).
EMSCRIPTEN_KEEPALIVE const char* karnwell_page_self_test(const char* directory, int length, const char* sizesFrom,
                                                         int sizesFromLength, const char* materialsFrom,
                                                         int materialsFromLength) {
  const std::string sizesName = Bytes(sizesFrom, sizesFromLength);
  const std::string materialsName = Bytes(materialsFrom, materialsFromLength);
  return (Handed() = karnwell::page::PageSelfTest(Bytes(directory, length),
                                                  {InUse().sizes, InUse().materials, sizesName, materialsName}))
      .c_str();
}

// A load set checked in the page's worker as karnwell-batch checks it
// (web/PageLoadSet.h): the name of the cases file in the worker's folder,
// the user's opened data files as name and bytes (name length -1 for the
// shipped one), the title, the worksheet (length -1: the first), the
// method as --method names it and the values for the whole run, one
// NAME=TEXT a line. Returns the exit status; the summary and the report
// are karnwell_page_load_set_summary's and karnwell_page_load_set_report's
// until the next run.
EMSCRIPTEN_KEEPALIVE int karnwell_page_run_load_set(const char* cases, int casesLength, double casesSize,
                                                    const char* sizesName, int sizesNameLength,
                                                    const char* sizesBytes, int sizesBytesLength,
                                                    const char* materialsName, int materialsNameLength,
                                                    const char* materialsBytes, int materialsBytesLength,
                                                    const char* geometryName, int geometryNameLength,
                                                    const char* geometryBytes, int geometryBytesLength,
                                                    const char* title, int titleLength, const char* sheet,
                                                    int sheetLength, int lenient, int decimalComma,
                                                    const char* method, int methodLength, const char* values,
                                                    int valuesLength) {
  const auto given = [](const char* text, int length) {
    return length < 0 ? std::nullopt : std::optional<std::string>(Bytes(text, length));
  };
  const auto opened = [](const char* name, int nameLength, const char* bytes, int bytesLength) {
    using File = karnwell::page::PageDataFile;
    return nameLength < 0 ? std::nullopt : std::optional<File>(File{Bytes(name, nameLength), Bytes(bytes, bytesLength)});
  };
  karnwell::page::PageLoadSetJob job;
  job.casesName = Bytes(cases, casesLength);
  job.casesSize = static_cast<std::uint64_t>(casesSize);
  job.sizes = opened(sizesName, sizesNameLength, sizesBytes, sizesBytesLength);
  job.materials = opened(materialsName, materialsNameLength, materialsBytes, materialsBytesLength);
  job.geometry = opened(geometryName, geometryNameLength, geometryBytes, geometryBytesLength);
  job.strict = lenient == 0;
  job.decimalComma = decimalComma != 0;
  job.sheet = given(sheet, sheetLength);
  job.title = Bytes(title, titleLength);
  // The page offers only the methods there are.
  job.method = karnwell::loadset::FindMethod(Bytes(method, methodLength)).value_or(job.method);
  job.values = Bytes(values, valuesLength);
  LastRun() = karnwell::page::RunPageLoadSet(job);
  return LastRun().status;
}

EMSCRIPTEN_KEEPALIVE const char* karnwell_page_load_set_summary() { return LastRun().summary.c_str(); }
// The report's bytes and their number; 0 bytes when none was written.
EMSCRIPTEN_KEEPALIVE const char* karnwell_page_load_set_report() { return LastRun().report.data(); }
EMSCRIPTEN_KEEPALIVE int karnwell_page_load_set_report_length() { return static_cast<int>(LastRun().report.size()); }

// The error box's text of the last calculation; empty when it completed.
EMSCRIPTEN_KEEPALIVE const char* karnwell_page_message() { return Form().Message().c_str(); }

}  // extern "C"
