// The methods a load-set run can check its cases by, as --method names them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "loadset/cases/CaseColumns.h"

namespace karnwell::loadset {

enum class MethodKind {
  VonMises,   // the window's check: von Mises against proof and ultimate strength
  Nasa5020b,  // the fastener analysis of NASA-STD-5020B
};

// Its name as --method gives it: "von-mises", "nasa-std-5020b".
std::string_view MethodName(MethodKind method);
// The method of that name, or none.
std::optional<MethodKind> FindMethod(std::string_view name);
// "von-mises or nasa-std-5020b", for messages.
std::string MethodNames();
// Why name is no method: Unknown method "NAME": give von-mises or ...
std::string UnknownMethodMessage(std::string_view name);

// Why a geometry file is refused for a run of another method: only the
// NASA-STD-5020B check reads one.
inline constexpr const char* kGeometryOfNasaOnly =
    "--geometry gives the diameters of --method nasa-std-5020b: give that method too";

// The columns of each method, for the message that names the method a
// column belongs to.
std::span<const MethodColumns* const> KnownMethodColumns();
const MethodColumns& ColumnsOf(MethodKind method);

}  // namespace karnwell::loadset
