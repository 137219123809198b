// karnwell._karnwell: the core and the load-set engine for the Python
// package, which calls these functions with arrays it has broadcast and
// texts it has encoded (karnwell/__init__.py). Every call works without the
// GIL and in the calculation's own floating-point environment.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ArrayCheck.h"
#include "FloatingPointScope.h"
#include "LoadSetCall.h"
#include "loadset/ProgramVersion.h"
#include "text/TextUtils.h"

namespace py = pybind11;

namespace karnwell::python {
namespace {

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;
using Codes = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;

// A text of the engine (bytes, UTF-8 where the files are) for Python, with
// any other byte kept as Python keeps the bytes of file names.
py::str Text(const std::string& bytes) {
  // A byte that is not valid UTF-8 becomes a lone surrogate instead of an error: 0xFF decodes to
  // U+DCFF, and encoding with surrogateescape gives the byte back.
  PyObject* text = PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogateescape");
  if (text == nullptr) throw py::error_already_set();
  // The decode call returned a new reference. Stealing hands it to the py::str; borrowing would
  // add a second one and leak the text.
  return py::reinterpret_steal<py::str>(text);
}

py::bytes Bytes(const std::string& bytes) { return py::bytes(bytes.data(), bytes.size()); }

// The translator at the end looks these names up in karnwell._errors, so a new Kind needs both a
// case here and a class of that name there.
const char* ErrorClassName(CallRefused::Kind kind) {
  switch (kind) {
    case CallRefused::Kind::File: return "FileError";
    case CallRefused::Kind::Cases: return "CasesError";
    case CallRefused::Kind::Argument: return "ArgumentError";
  }
  return "Error";
}

// An array argument of count values; null for none.
template <typename Array>
auto DataOf(const Array& values, std::size_t count) {
  // size() counts the elements of every dimension, so a 2 by 3 array passes for a count of 6. The
  // pointer returned is borrowed and lasts only as long as the caller's array.
  if (static_cast<std::size_t>(values.size()) != count) throw py::value_error("the arrays differ in length");
  return values.data();
}
// An optional argument matches both templates, and this one wins as the more specialised. The null
// it returns for None is how CheckArrays tells which form of size or material it was given.
template <typename Array>
auto DataOf(const std::optional<Array>& values, std::size_t count) -> decltype(values->data()) {
  return values ? DataOf(*values, count) : nullptr;
}

// Copied to C++ strings because CheckArrays reads them while the GIL is released. Without names
// the list is empty, and any code then fails its at() lookup.
std::vector<std::string> Names(const std::optional<std::vector<py::bytes>>& names) {
  std::vector<std::string> texts;
  if (names) {
    for (const py::bytes& name : *names) texts.emplace_back(name);
  }
  return texts;
}

// None and an empty path stay distinct: only None selects the shipped file in DataFile.
std::optional<std::string> Given(const std::optional<py::bytes>& path) {
  return path ? std::optional<std::string>(std::string(*path)) : std::nullopt;
}

DataFilePaths DataFiles(const std::optional<py::bytes>& sizes, const std::optional<py::bytes>& materials,
                        const py::bytes& packageDirectory, const std::optional<py::bytes>& geometry = std::nullopt) {
  return {Given(sizes), Given(materials), Given(geometry), packageDirectory};
}

// A missing path becomes an empty one, which Open takes as the sign to read the bytes; when both
// are given, the path wins.
CasesSource Source(const std::optional<py::bytes>& path, const std::optional<py::bytes>& bytes, const py::bytes& name) {
  return {path ? std::string(*path) : std::string(), bytes ? std::string(*bytes) : std::string(), name};
}

py::tuple CheckCall(std::size_t count, const std::optional<Codes>& sizeCodes,
                    const std::optional<std::vector<py::bytes>>& sizeNames, const std::optional<Doubles>& area,
                    const std::optional<Codes>& materialCodes,
                    const std::optional<std::vector<py::bytes>>& materialNames, const std::optional<Doubles>& proof,
                    const std::optional<Doubles>& ultimate, const Doubles& axial, const Doubles& shear,
                    const Doubles& acceleration, const Doubles& proofFactor, const Doubles& ultimateFactor,
                    bool strict, const std::optional<py::bytes>& sizes, const std::optional<py::bytes>& materials,
                    const py::bytes& packageDirectory) {
  ArrayCheckJob job;
  job.count = count;
  job.size = {DataOf(sizeCodes, count), Names(sizeNames), DataOf(area, count)};
  job.material = {DataOf(materialCodes, count), Names(materialNames), DataOf(proof, count), DataOf(ultimate, count)};
  job.axial = DataOf(axial, count);
  job.shear = DataOf(shear, count);
  job.acceleration = DataOf(acceleration, count);
  job.proofFactor = DataOf(proofFactor, count);
  job.ultimateFactor = DataOf(ultimateFactor, count);
  job.strict = strict;
  // CheckArrays decides by proof alone and then reads both arrays, so one without the other must
  // be refused here, before any case is read.
  if ((job.material.proof == nullptr) != (job.material.ultimate == nullptr)) {
    throw py::value_error("proof and ultimate go together");
  }
  // One named input is enough to read both files: with area given and the material by name, the
  // size table is read too but its rows are not used.
  const bool needsTables = job.size.area == nullptr || job.material.proof == nullptr;
  const DataFilePaths files = DataFiles(sizes, materials, packageDirectory);

  py::list numbers;
  ArrayCheckOutput output;
  // Each column is a new array that CheckArrays fills in place. The list keeps a reference to it,
  // so the raw pointer stays valid after the local handle is gone.
  for (double*& column : output.numbers) {
    Doubles values(static_cast<py::ssize_t>(count));
    column = values.mutable_data();
    numbers.append(values);
  }
  py::array_t<std::int8_t> verdicts(static_cast<py::ssize_t>(count));
  output.verdicts = verdicts.mutable_data();
  {
    // No Python object may be touched in this block, so arguments are converted before it and
    // results after it. Destruction runs in reverse, on an exception too: the host's
    // floating-point environment returns first, then the GIL is taken again.
    py::gil_scoped_release unlocked;
    const FloatingPointScope environment;
    const loadset::LoadSetTables tables = needsTables ? ReadTables(files) : loadset::LoadSetTables{};
    CheckArrays(job, tables, output);
  }
  py::list errors;
  for (const auto& [index, message] : output.errors) errors.append(py::make_tuple(index, Text(message)));
  return py::make_tuple(numbers, verdicts, errors);
}

py::tuple LoadSetCallFromPython(const std::optional<py::bytes>& path, const std::optional<py::bytes>& bytes,
                                const py::bytes& name, const std::optional<py::bytes>& sizes,
                                const std::optional<py::bytes>& materials, const std::optional<py::bytes>& geometry,
                                const py::bytes& packageDirectory, const py::bytes& method,
                                const std::vector<std::pair<py::bytes, py::bytes>>& values, bool strict,
                                bool decimalComma, const std::optional<py::bytes>& sheet, const py::bytes& title) {
  LoadSetCall call;
  call.cases = Source(path, bytes, name);
  call.dataFiles = DataFiles(sizes, materials, packageDirectory, geometry);
  call.method = method;
  // Order and repeated names are kept as given; RunValues checks each pair.
  for (const auto& [valueName, text] : values) call.values.emplace_back(valueName, text);
  call.strict = strict;
  call.decimalComma = decimalComma;
  if (sheet) call.sheet = std::string(*sheet);
  call.title = title;
  LoadSetAnswer answer;
  {
    py::gil_scoped_release unlocked;
    const FloatingPointScope environment;
    answer = CallLoadSet(call);
  }
  // Results and report go back as undecoded bytes, and messages as text. A run that got past the
  // table returns its exit status here; one stopped earlier has already left as CallRefused.
  return py::make_tuple(answer.exitStatus, Bytes(answer.results), Text(answer.messages), Bytes(answer.report));
}

// The self-test's heading of the data files the package's calls read.
std::string DataFilesPlace(const std::string& directory) {
  return "Data files beside the package karnwell, in " + directory +
         "\n(karnwell.check and karnwell.load_set read these; the self-test does not):\n";
}

py::tuple SelfTestCall(const py::bytes& packageDirectory, const py::bytes& method) {
  const std::string directory = packageDirectory;
  const std::string name = method;
  std::pair<int, std::string> answer;
  {
    py::gil_scoped_release unlocked;
    const FloatingPointScope environment;
    answer = CallSelfTest(name, directory, DataFilesPlace(directory));
  }
  return py::make_tuple(answer.first, Text(answer.second));
}

// No status is returned, since CallTorqueTension throws for any ending other than kExitAllOk.
py::bytes TorqueTensionCall(const std::optional<py::bytes>& path, const std::optional<py::bytes>& bytes,
                            const py::bytes& name, bool decimalComma) {
  const CasesSource tests = Source(path, bytes, name);
  std::string figures;
  {
    py::gil_scoped_release unlocked;
    const FloatingPointScope environment;
    figures = CallTorqueTension(tests, decimalComma);
  }
  return Bytes(figures);
}

py::list ResultColumns(const py::bytes& method) {
  py::list names;
  // The temporary method name may end before the loop body runs: the span refers to the engine's
  // column names, not to it.
  for (const std::string_view name : ResultColumnsOf(std::string(method))) names.append(py::str(std::string(name)));
  return names;
}

// The answer is a flat list in row order whatever the array's shape, so a 2 by 3 array gives six
// texts.
py::list NumberTexts(const Doubles& values) {
  std::vector<std::string> texts(static_cast<std::size_t>(values.size()));
  {
    const double* data = values.data();
    py::gil_scoped_release unlocked;
    const FloatingPointScope environment;
    // Set on each call, as CheckArrays does, so that the texts do not depend on a separator set
    // earlier.
    SetDecimalSeparator('.');
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = NumberToText(2, data[i]);
  }
  py::list list;
  for (const std::string& text : texts) list.append(py::str(text));
  return list;
}

}  // namespace
}  // namespace karnwell::python

PYBIND11_MODULE(_karnwell, module) {
  using namespace karnwell::python;
  module.doc() = "The core of Karnwell and its load-set engine; the package karnwell is what to import.";
  // A call the engine refuses raises the package's exception of its kind
  // (karnwell/_errors.py), with the tool's message.
  py::register_exception_translator([](std::exception_ptr failure) {
    // Any other exception passes out of this try, and pybind11 offers it to its remaining
    // translators; a value_error thrown above still arrives as ValueError.
    try {
      if (failure) std::rethrow_exception(failure);
    } catch (const CallRefused& refused) {
      // Looked up when a refusal happens, so loading this module does not itself import
      // karnwell._errors.
      const py::object type = py::module_::import("karnwell._errors").attr(ErrorClassName(refused.kind));
      PyErr_SetObject(type.ptr(), Text(refused.message).ptr());
    }
  });
  // No argument names are registered, so Python must pass everything by position: reordering a
  // function's parameters means changing its caller in the package too.
  module.def("check_arrays", &CheckCall);
  module.def("load_set", &LoadSetCallFromPython);
  module.def("self_test", &SelfTestCall);
  module.def("torque_tension", &TorqueTensionCall);
  module.def("result_columns", &ResultColumns);
  module.def("number_texts", &NumberTexts);
  module.attr("version") = py::str(KARNWELL_VERSION);
  module.attr("version_text") = py::str(karnwell::loadset::kVersionText);
}
