/*
 * Holds the input columns of the check in one table, matched to NasaColumn by position alone, from
 * which the method's column set and NameOf both take their names.
 */
#include "loadset/methods/nasa5020b/Nasa5020bColumns.h"

namespace karnwell::loadset {
namespace {

// These phrases say why a column has no unit family.
constexpr const char* kDesignFactors = ": the design factors have none";
constexpr const char* kWord = ": it holds a word";
constexpr const char* kRatio = ": it is a ratio";
constexpr const char* kInNewtons = ": it is in N";

// An entry added, removed or moved here needs the same change in NasaColumn and in the reading
// rules, which use the same index: axial is entry 3 in each. A missing entry would still compile,
// leaving an empty name at the end.
constexpr InputColumn kColumns[kNasaColumnCount] = {
    {"case"},
    {"size"},
    {"material"},
    {"axial", &kLoadFamily},
    {"shear", &kLoadFamily},
    {"acceleration", nullptr, ": the acceleration factor is in gn"},
    {"fitting_factor", nullptr, kDesignFactors},
    {"fs_ultimate", nullptr, kDesignFactors},
    {"fs_yield", nullptr, kDesignFactors},
    {"fs_separation", nullptr, kDesignFactors},
    {"fs_slip", nullptr, kDesignFactors},
    {"shear_plane", nullptr, kWord},
    {"diameter", &kLengthFamily},
    {"minor_area", &kAreaFamily},
    {"shear_strength", &kStrengthFamily},
    {"tension_allowable", &kLoadFamily},
    {"shear_allowable", &kLoadFamily},
    {"preload_max", &kLoadFamily},
    {"preload_min", &kLoadFamily},
    {"torque_max", &kTorqueFamily},
    {"torque_min", &kTorqueFamily},
    {"nut_factor", nullptr, kRatio},
    {"preload_variation", nullptr, kRatio},
    {"fasteners", nullptr, ": it holds a count"},
    {"separation_critical", nullptr, kWord},
    {"relaxation", nullptr, kRatio},
    {"thermal_increase", nullptr, kInNewtons},
    {"thermal_decrease", nullptr, kInNewtons},
    {"creep", nullptr, kInNewtons},
    {"n_phi", nullptr, kRatio},
    {"friction", nullptr, kRatio},
};

}  // namespace

const MethodColumns kNasa5020bColumns = {"nasa-std-5020b", kColumns};

// The index is not checked, so column must be one of the enumerators.
std::string_view NameOf(NasaColumn column) { return kColumns[Index(column)].name; }

}  // namespace karnwell::loadset
