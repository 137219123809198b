/*
 * Ties each method kind to its columns, whose method field is the name used for lookups and
 * messages. Searches by kind or by name run over one small table, so a new method needs an entry
 * there and in the plain list of columns.
 */
#include "loadset/methods/CheckMethods.h"

#include <array>

#include "loadset/methods/nasa5020b/Nasa5020bColumns.h"

namespace karnwell::loadset {
namespace {

struct KnownMethod {
  MethodKind kind;
  const MethodColumns* columns;
};
const std::array<KnownMethod, 2> kMethods = {{
    {MethodKind::VonMises, &kVonMisesColumns},
    {MethodKind::Nasa5020b, &kNasa5020bColumns},
}};
// The same columns as in kMethods, in a flat array that a span can view without building anything.
const std::array<const MethodColumns*, 2> kColumns = {&kVonMisesColumns, &kNasa5020bColumns};

}  // namespace

std::string_view MethodName(MethodKind method) { return ColumnsOf(method).method; }

std::optional<MethodKind> FindMethod(std::string_view name) {
  for (const KnownMethod& method : kMethods) {
    if (method.columns->method == name) return method.kind;
  }
  return std::nullopt;
}

std::string MethodNames() {
  std::string names;
  for (std::size_t i = 0; i < kMethods.size(); ++i) {
    if (i > 0) names += i + 1 == kMethods.size() ? " or " : ", ";
    names += kMethods[i].columns->method;
  }
  return names;
}

std::string UnknownMethodMessage(std::string_view name) {
  return "Unknown method \"" + std::string(name) + "\": give " + MethodNames();
}

std::span<const MethodColumns* const> KnownMethodColumns() { return kColumns; }

const MethodColumns& ColumnsOf(MethodKind method) {
  for (const KnownMethod& known : kMethods) {
    if (known.kind == method) return *known.columns;
  }
  // A kind without an entry gets the von Mises columns, so the reference returned is always bound.
  return kVonMisesColumns;
}

}  // namespace karnwell::loadset
