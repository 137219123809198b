// The NASA-STD-5020B check as a run makes it: each margin and each rule of
// the method on small tables whose expected texts were worked out
// beforehand in exact arithmetic, the preloads from torques, compressive
// and inch loads, values given for the whole run, and every message that
// makes a case an ERROR or stops the run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DecimalSeparatorScope.h"
#include "WorkbookBuilder.h"
#include "loadset/LoadSetRun.h"
#include "loadset/cases/CsvWriter.h"
#include "loadset/methods/nasa5020b/Nasa5020bMargins.h"

namespace karnwell::loadset {
namespace {

const std::string kSizes = "# sizes\nM12,84.3\nM8,36.6\n3/8-16 UNC,50\nZero,0\nLoose,5O\nBlank,50\n";
// After the name come the yield and the ultimate strength. On M12, Grade 8.8 carries 640 · 84.3 =
// 53952 N at yield and 800 · 84.3 = 67440 N at ultimate, the numbers behind the M12 tension
// margins below. Weak keeps the ultimate strength and lowers the yield, so a yield check governs
// it.
const std::string kMaterials = "Grade 8.8,640,800\nWeak,100,800\nZero ultimate,640,0\n";
// Blank pairs a readable area with a diameter that holds no digit at all, unlike the "5O" of
// Loose, from which lenient reading still gets 5.
const std::string kGeometry = "# diameters\nM12,12\n3/8-16 UNC,9.525\nLoose,5O\nBlank,abc\n";

// The status is 0 when the cases are OK, 1 when one is a FAIL, and 2 when one is an ERROR or the
// whole run is refused.
struct Ran {
  int status = 0;
  std::string results;
  std::string messages;
};

LoadSetTables Tables() {
  std::string error;
  std::optional<LoadSetTables> tables =
      ReadLoadSetTables({"sizes.csv", kSizes, {}}, {"materials.csv", kMaterials, {}}, error);
  EXPECT_TRUE(tables.has_value()) << error;
  EXPECT_TRUE(ReadGeometryTable({"data/geo.csv", kGeometry, {}}, *tables, error)) << error;
  return *tables;
}

// The options come by value, so setting the method here leaves the caller's object as it was. A
// run with untouched options is a von Mises check, which two tests below make use of.
Ran RunNasa(const std::string& cases, LoadSetOptions options = {}) {
  options.method = MethodKind::Nasa5020b;
  std::istringstream in(cases);
  std::ostringstream results;
  std::ostringstream messages;
  const LoadSetResult result = RunLoadSet(Tables(), {in, "cases.csv", std::nullopt}, options, {results, messages});
  return {result.exitStatus, results.str(), messages.str()};
}

// A field as the results write it, quoted where it must be.
std::string CsvField(const std::string& text) {
  // The writer does the quoting, so the text is what a results row holds: "ERROR: No size given"
  // stays bare, while a message that quotes a name is wrapped and has its quotes doubled. It must
  // be flushed before the text is taken.
  std::ostringstream out;
  CsvWriter writer(out);
  writer.Field(text);
  writer.Flush();
  return out.str();
}

// The result rows without the header, each without its case, size and material.
std::vector<std::string> Rows(const std::string& results) {
  std::vector<std::string> rows;
  std::istringstream lines(results);
  std::string line;
  // The header is read and dropped, so a test that cares about it compares it separately.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::size_t at = 0;
    // Each round moves just past the next comma, so after three the position is the start of the
    // area. That holds as long as no case, size or material name has a comma in it.
    for (int i = 0; i < 3; ++i) at = line.find(',', at) + 1;
    rows.push_back(line.substr(at));
  }
  return rows;
}

// These are nineteen columns, of which Rows cuts off the first three. An ERROR row fills the last
// of the other sixteen alone, hence the 15 commas expected before its text further down.
constexpr const char* kResultHeader =
    "case,size,material,area,tension_allowable,shear_allowable,preload_max,preload_min_separation,preload_min_slip,"
    "ms_tension_ultimate,ms_tension_yield,ms_shear_ultimate,ms_interaction,ms_von_mises_yield,ms_separation,ms_slip,"
    "ms_min,governing,result\n";

// For the first case the ultimate margin is 67440 / (1.15 · 1.4 · 20000) - 1 = 1.09 and the yield
// margin 53952 / (1.15 · 1.25 · 20000) - 1 = 0.88. Von Mises gives 0.88 as well, and the earlier
// column is named as governing.
TEST(Nasa5020bCheck, GivesEachMarginAsWorkedOutInExactArithmetic) {
  // With the body in the shear plane the shear allowable is the full circle times the strength: 12
  // mm gives 113.10 mm², and with 480 N/mm² that is 54286.72 N. With the threads it is the minor
  // area instead, 76.25 · 480 = 36600 N.
  const struct {
    const char* what;
    // Each case names just the columns it uses, so these runs also show which inputs a check can
    // do without.
    const char* header;  // after case
    // Without a unit in the header, torques are in N*m and diameters in mm. A torque of 100 with
    // nut factor 0.21 on 12 mm gives 100000 / 2.52 = 39682.54 N, and a variation of 0.25 raises
    // that to the maximum preload, 49603.17 N.
    const char* fields;  // after the case's name
    // An empty field is a preload or margin the case does not have, which is not the same as 0.
    // With a minimum preload of 20000, slip gives 0.2 · 20000 / (1.15 · (2000 + 0.2 · 10000)) - 1
    // = -0.13; it is the lowest margin, so that case is a FAIL.
    const char* expected;  // from area on
  } cases[] = {
      {"tension alone without a preload: Eqs. 6 and 15",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield",
       "M12,Grade 8.8,20000,0,1.15,1.4,1.25",
       "84.30,67440.00,,,,,1.09,0.88,,,0.88,,,0.88,ms_tension_yield,OK"},
      {"shear alone, the body in the shear plane: Eqs. 12 and 14, D from the geometry file",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,shear_plane,shear_strength",
       "M12,Grade 8.8,0,10000,1.15,1.4,1.25,body,480",
       "84.30,67440.00,54286.72,,,,,,2.37,,1.17,,,1.17,ms_von_mises_yield,OK"},
      {"shear alone, the threads in the shear plane: Eq. 13",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,shear_plane,minor_area,shear_strength",
       "M12,Grade 8.8,0,8000,1.15,1.4,1.25,threads,76.25,480",
       "84.30,67440.00,36600.00,,,,,,1.84,,1.71,,,1.71,ms_von_mises_yield,OK"},
      {"tension and shear, the body: the interaction of Eq. 20",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,shear_plane,shear_strength",
       "M12,Grade 8.8,15000,6000,1.15,1.4,1.25,body,480",
       "84.30,67440.00,54286.72,,,,1.79,1.50,4.62,1.53,1.06,,,1.06,ms_von_mises_yield,OK"},
      {"tension and shear, the threads: the interaction of Eq. 22",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,shear_plane,minor_area,shear_strength",
       "M12,Grade 8.8,15000,6000,1.15,1.4,1.25,threads,76.25,480",
       "84.30,67440.00,36600.00,,,,1.79,1.50,2.79,1.03,1.06,,,1.03,ms_interaction,OK"},
      {"given allowables in place of Ftu*As and Eq. 12",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,shear_plane,tension_allowable,shear_allowable",
       "M12,Grade 8.8,15000,6000,1.15,1.4,1.25,body,60000,30000",
       "84.30,60000.00,30000.00,,,,1.48,1.23,2.11,0.94,1.06,,,0.94,ms_interaction,OK"},
      {"given preloads, separation before rupture: Eqs. 6, 15, 19 and 86",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,fs_slip,shear_plane,shear_strength,preload_max,preload_min,n_phi,friction",
       "M12,Grade 8.8,10000,2000,1.15,1.4,1.25,1.2,1,body,480,30000,20000,0.2,0.2",
       "84.30,67440.00,54286.72,30000.00,20000.00,20000.00,3.19,2.75,15.86,3.11,2.55,0.45,-0.13,-0.13,ms_slip,FAIL"},
      {"given preloads, rupture before separation: Eqs. 7, 10, 16 and 17",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,preload_max,preload_min,n_phi",
       "M12,Grade 8.8,10000,0,1.15,1.4,1.25,1.2,60000,50000,0.5",
       "84.30,67440.00,,60000.00,50000.00,50000.00,-0.08,-1.84,,,2.75,2.62,,-1.84,ms_tension_yield,FAIL"},
      {"the maximum preload above the tension allowable: the margin below -1",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,preload_max,preload_min,n_phi",
       "M12,Grade 8.8,10000,0,1.15,1.4,1.25,1.2,70000,60000,0.3",
       "84.30,67440.00,,70000.00,60000.00,60000.00,-1.53,-4.72,,,2.75,3.35,,-4.72,ms_tension_yield,FAIL"},
      {"preloads from torques, separation-critical, 4 fasteners: Eqs. 25, 26a, 26b",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,fs_slip,shear_plane,shear_strength,torque_max,torque_min,nut_factor,preload_variation,fasteners,n_phi,friction",
       "M12,Grade 8.8,10000,3000,1.15,1.4,1.25,1.2,1,body,480,100,91,0.21,0.25,4,0.3,0.2",
       "84.30,67440.00,54286.72,49603.17,25729.17,30017.36,2.69,0.01,10.24,2.98,2.33,0.86,0.04,0.01,ms_tension_yield,OK"},
      {"preloads from torques, not separation-critical: Eq. 26b for separation too",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,fs_slip,shear_plane,shear_strength,torque_max,torque_min,nut_factor,preload_variation,fasteners,separation_critical,n_phi,friction",
       "M12,Grade 8.8,10000,3000,1.15,1.4,1.25,1.2,1,body,480,100,91,0.21,0.25,4,no,0.3,0.2",
       "84.30,67440.00,54286.72,49603.17,30017.36,30017.36,2.69,0.01,10.24,2.98,2.33,1.18,0.04,0.01,ms_tension_yield,OK"},
      {"preloads from torques, one fastener: Eqs. 26a and 26b agree",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,fs_slip,shear_plane,shear_strength,torque_max,torque_min,nut_factor,preload_variation,fasteners,separation_critical,n_phi,friction",
       "M12,Grade 8.8,10000,3000,1.15,1.4,1.25,1.2,1,body,480,100,91,0.21,0.25,1,no,0.3,0.2",
       "84.30,67440.00,54286.72,49603.17,25729.17,25729.17,2.69,0.01,10.24,2.98,2.33,0.86,-0.11,-0.11,ms_slip,FAIL"},
      {"preloads from torques with relaxation, creep and thermal changes: Eqs. 1, 2",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,torque_max,torque_min,nut_factor,preload_variation,relaxation,thermal_increase,thermal_decrease,creep,n_phi",
       "M12,Grade 8.8,10000,0,1.15,1.4,1.25,1.2,100,91,0.21,0.25,0.1,1000,500,200,0.3",
       "84.30,67440.00,,50603.17,23675.00,23675.00,2.49,-0.22,,,2.75,0.72,,-0.22,ms_tension_yield,FAIL"},
      {"a compressive axial load: no tension, interaction or separation margin; slip with PtL = 0",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,fs_slip,shear_plane,shear_strength,preload_max,preload_min,n_phi,friction",
       "M12,Grade 8.8,-20000,3000,1.15,1.4,1.25,1.2,1,body,480,30000,20000,0.2,0.2",
       "84.30,67440.00,54286.72,30000.00,20000.00,20000.00,,,10.24,,0.82,,0.16,0.16,ms_slip,OK"},
      {"the acceleration multiplies both limit loads",
       "size,material,axial,shear,acceleration,fitting_factor,fs_ultimate,fs_yield,shear_plane,shear_strength",
       "M12,Grade 8.8,6000,2000,2.5,1.15,1.4,1.25,body,480",
       "84.30,67440.00,54286.72,,,,1.79,1.50,5.74,1.62,1.17,,,1.17,ms_von_mises_yield,OK"},
      {"von Mises yield governs a weak material",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,shear_plane,shear_strength",
       "M12,Weak,6000,2000,1.15,1.4,1.25,body,480",
       "84.30,67440.00,54286.72,,,,5.98,-0.02,15.86,5.54,-0.15,,,-0.15,ms_von_mises_yield,FAIL"},
      {"inch units: lbf, in, ksi and lbf*in",
       "size,material,axial [lbf],shear [lbf],fitting_factor,fs_ultimate,fs_yield,fs_separation,fs_slip,shear_plane,diameter [in],shear_strength [ksi],torque_max [lbf*in],torque_min [lbf*in],nut_factor,preload_variation,n_phi,friction",
       "3/8-16 UNC,Grade 8.8,2000,800,1.15,1.4,1.25,1.2,1,body,0.375,95,300,270,0.21,0.25,0.3,0.2",
       "50.00,40000.00,46672.65,21182.01,10866.37,10866.37,1.79,1.50,7.15,1.68,1.06,-0.11,-0.65,-0.65,ms_slip,FAIL"},
      {"inch units: in^2 and psi, threads in the shear plane",
       "size,material,axial [kN],shear [lbf],fitting_factor,fs_ultimate,fs_yield,shear_plane,minor_area [in^2],shear_strength [psi]",
       "3/8-16 UNC,Grade 8.8,8,1000,1.15,1.4,1.25,threads,0.0678,95000",
       "50.00,40000.00,28651.00,,,,2.11,1.78,3.00,1.21,1.00,,,1.00,ms_von_mises_yield,OK"},
      {"torques in N*mm and lbf*ft",
       "size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,torque_max [lbf*ft],torque_min [N*mm],nut_factor,preload_variation,n_phi",
       "M12,Grade 8.8,10000,0,1.15,1.4,1.25,1.2,70,90000,0.21,0.25,0.3",
       "84.30,67440.00,,47077.01,25446.43,25446.43,3.19,0.59,,,2.75,0.84,,0.59,ms_tension_yield,OK"},
  };
  for (const auto& c : cases) {
    // A run holds a single case, so its status and its one row speak for that case alone.
    const Ran ran = RunNasa(std::string("case,") + c.header + "\nc," + c.fields + "\n");
    // The order of the columns is settled first: without it the fields compared below could not be
    // told apart. The messages are shown too, because a refused header leaves the results empty.
    ASSERT_TRUE(ran.results.starts_with(kResultHeader)) << c.what << "\n" << ran.results << ran.messages;
    const std::vector<std::string> rows = Rows(ran.results);
    ASSERT_EQ(rows.size(), 1u) << c.what;
    // Where rupture comes before separation, a maximum preload of 60000 leaves (67440 - 60000) /
    // 0.5 = 14880 for a design load of 1.15 · 1.4 · 10000 = 16100, a margin of -0.08. At yield
    // 53952 - 60000 is below 0 already, which takes that margin past -1, to -1.84.
    EXPECT_EQ(rows[0], c.expected) << c.what;
    // No case of this table is an ERROR, so the end of the expected row decides between the
    // statuses 0 and 1.
    EXPECT_EQ(ran.status, std::string_view(c.expected).ends_with(",OK") ? 0 : 1) << c.what;
  }
}

// Every column, and a valid case to change one field of at a time.
const std::vector<std::pair<std::string, std::string>> kValidCase = {
    {"size", "M12"},          {"material", "Grade 8.8"}, {"axial", "10000"},          {"shear", "2000"},
    {"acceleration", ""},     {"fitting_factor", "1.15"}, {"fs_ultimate", "1.4"},     {"fs_yield", "1.25"},
    {"fs_separation", ""},    {"fs_slip", ""},           {"shear_plane", "body"},     {"diameter", ""},
    {"minor_area", ""},       {"shear_strength", "480"}, {"tension_allowable", ""},   {"shear_allowable", ""},
    {"preload_max", ""},      {"preload_min", ""},       {"torque_max", ""},          {"torque_min", ""},
    {"nut_factor", ""},       {"preload_variation", ""}, {"fasteners", ""},           {"separation_critical", ""},
    {"relaxation", ""},       {"thermal_increase", ""},  {"thermal_decrease", ""},    {"creep", ""},
    {"n_phi", ""},            {"friction", ""},
};

using Changes = std::vector<std::pair<std::string, std::string>>;

// The valid case with changes, as a cases file of every column.
std::string CaseWith(const Changes& changes) {
  // Header and row grow together, which keeps every field under its own column. Columns with no
  // value are named all the same, so a removed value is tested as an empty field.
  std::string header = "case";
  std::string row = "c";
  // The pair is copied, not referenced, so a change to the text stays out of the shared valid
  // case.
  for (auto [column, text] : kValidCase) {
    // The changes are tried in order and the last one for a column wins: kPreloads followed by an
    // n_phi of "1" runs with 1 and not with 0.2. A change to a name that is no column has no
    // effect.
    for (const auto& [changed, to] : changes) {
      if (changed == column) text = to;
    }
    header += "," + column;
    // The quotes keep texts such as "30.000,5" in one field; without them the comma would shift
    // all later columns. None of the texts holds a quote, which would have to be doubled.
    row += ",\"" + text + "\"";
  }
  return header + "\n" + row + "\n";
}

// A known preload with a tensile load also calls for fs_separation and n_phi, so both are given
// here. At 30000 the preload is under 53952 · (1 - 0.2) = 43162, so the joint separates before the
// bolt yields and the case stays OK.
const Changes kPreloads = {{"preload_max", "30000"}, {"preload_min", "20000"}, {"fs_separation", "1.2"},
                           {"n_phi", "0.2"}};
// On M12 the nut factor gives 0.3 · 12 = 3.6 mm, so the preload lies between 0.95 · 0.75 · 90000 /
// 3.6 = 17812.5 N and 1.25 · 100000 / 3.6 = 34722 N.
const Changes kTorques = {{"torque_max", "100"}, {"torque_min", "90"}, {"nut_factor", "0.3"},
                          {"preload_variation", "0.25"}, {"fs_separation", "1.2"}, {"n_phi", "0.2"}};

// The base is a copy, so the shared constants are not altered. The additions go to the end because
// CaseWith lets the later change win.
Changes Plus(Changes base, const Changes& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// The next test expects a message for each change it makes. That says something about the change
// only when the three starting points are OK without it.
TEST(Nasa5020bCheck, TheValidCaseIsChecked) {
  for (const Changes& changes : {Changes{}, kPreloads, kTorques}) {
    const Ran ran = RunNasa(CaseWith(changes));
    // The count is asserted before the first row is used, as a refused run would have none.
    ASSERT_EQ(Rows(ran.results).size(), 1u);
    EXPECT_TRUE(Rows(ran.results)[0].ends_with(",OK")) << ran.results;
  }
}

// The first input missing or invalid names itself, in the order of the
// method's table: fields that cannot be read or lie out of range first,
// then the loads, the pairs, and what the case needs.
TEST(Nasa5020bCheck, NamesTheFirstInputMissingOrInvalid) {
  // Entries with two changes show which rule comes first: a friction of 2 is reported ahead of the
  // missing fitting_factor, and so are two loads of 0, even when one is written "-0".
  const struct {
    // Rules on what a preload needs are tried on kPreloads or kTorques, because the plain valid
    // case has no preload and would not reach them.
    Changes changes;
    // The message quotes the input as the file has it, so "1O000" keeps its letter O and "100.5"
    // its decimals. The last three entries are errors of the arithmetic itself, for an area or
    // strength of 0 and for loads of 1e300.
    std::string message;
  } cases[] = {
      {{{"size", ""}}, "No size given"},
      {{{"size", "M7"}}, "Unknown size \"M7\""},
      {{{"material", ""}}, "No material given"},
      {{{"material", "Steel"}}, "Unknown material \"Steel\""},
      {{{"size", "Loose"}}, "area \"5O\" on line 6 of sizes.csv is not a number"},
      {{{"axial", "1O000"}}, "axial \"1O000\" is not a number"},
      {{{"axial", "12 kN"}},
       "axial \"12 kN\" is not a number (write the number alone, and its unit in the header, as \"axial [kN]\"; "
       "loads without one are in N)"},
      {{{"axial", "30.000,5"}}, "axial \"30.000,5\" is not a number (write decimals with \".\" and no thousands "
                                "separator)"},
      {{{"acceleration", "1.5g"}}, "acceleration \"1.5g\" is not a number (the acceleration factor is in gn, "
                                   "without a unit)"},
      {{{"diameter", "0.5 in"}},
       "diameter \"0.5 in\" is not a number (write the number alone, and its unit in the header, as \"diameter "
       "[in]\"; lengths without one are in mm)"},
      {{{"minor_area", "50 mm2"}},
       "minor_area \"50 mm2\" is not a number (write the number alone, and its unit in the header, as "
       "\"minor_area [in^2]\"; areas without one are in mm^2)"},
      {{{"shear_strength", "70 ksi"}},
       "shear_strength \"70 ksi\" is not a number (write the number alone, and its unit in the header, as "
       "\"shear_strength [ksi]\"; strengths without one are in N/mm^2)"},
      {Plus(kTorques, {{"torque_max", "40 Nm"}}),
       "torque_max \"40 Nm\" is not a number (write the number alone, and its unit in the header, as "
       "\"torque_max [lbf*in]\"; torques without one are in N*m)"},
      {{{"fs_ultimate", "1,4"}}, "fs_ultimate \"1,4\" is not a number (write decimals with \".\" and no thousands "
                                 "separator)"},
      {{{"shear", "-500"}}, "shear must be at least 0 (the magnitude of the shear load), not \"-500\""},
      {{{"acceleration", "0"}}, "acceleration must be above 0, not \"0\""},
      {{{"fitting_factor", "0.9"}}, "fitting_factor must be at least 1, not \"0.9\""},
      {{{"fs_ultimate", "0"}}, "fs_ultimate must be at least 1, not \"0\""},
      {{{"fs_yield", "-1.25"}}, "fs_yield must be at least 1, not \"-1.25\""},
      {{{"fs_separation", "0.99"}}, "fs_separation must be at least 1, not \"0.99\""},
      // A field given is read even where the case does not use it.
      {{{"fs_slip", "0.5"}}, "fs_slip must be at least 1, not \"0.5\""},
      {{{"shear_plane", "thread"}}, "shear_plane must be body or threads, not \"thread\""},
      {{{"shear_plane", "Body"}}, "shear_plane must be body or threads, not \"Body\""},
      {{{"diameter", "0"}}, "diameter must be above 0, not \"0\""},
      {{{"minor_area", "-2"}}, "minor_area must be above 0, not \"-2\""},
      {{{"shear_strength", "0"}}, "shear_strength must be above 0, not \"0\""},
      {{{"tension_allowable", "0"}}, "tension_allowable must be above 0, not \"0\""},
      {{{"shear_allowable", "-1"}}, "shear_allowable must be above 0, not \"-1\""},
      {Plus(kPreloads, {{"preload_max", "0"}}), "preload_max must be above 0, not \"0\""},
      {Plus(kPreloads, {{"preload_min", "-1"}}), "preload_min must be at least 0, not \"-1\""},
      {Plus(kTorques, {{"torque_min", "0"}}), "torque_min must be above 0, not \"0\""},
      {Plus(kTorques, {{"nut_factor", "0"}}), "nut_factor must be above 0, not \"0\""},
      {Plus(kTorques, {{"preload_variation", "1"}}), "preload_variation must be at least 0 and below 1, not \"1\""},
      {Plus(kTorques, {{"fasteners", "2.5"}}), "fasteners must be a whole number, at least 1, not \"2.5\""},
      {Plus(kTorques, {{"fasteners", "0"}}), "fasteners must be a whole number, at least 1, not \"0\""},
      {Plus(kTorques, {{"separation_critical", "y"}}), "separation_critical must be yes or no, not \"y\""},
      {Plus(kTorques, {{"relaxation", "-0.05"}}), "relaxation must be at least 0 and below 1, not \"-0.05\""},
      {Plus(kTorques, {{"thermal_increase", "-1"}}), "thermal_increase must be at least 0, not \"-1\""},
      {Plus(kTorques, {{"thermal_decrease", "-1"}}), "thermal_decrease must be at least 0, not \"-1\""},
      {Plus(kTorques, {{"creep", "-1"}}), "creep must be at least 0, not \"-1\""},
      {Plus(kPreloads, {{"n_phi", "1"}}), "n_phi must be above 0 and below 1, not \"1\""},
      {Plus(kPreloads, {{"n_phi", "0"}}), "n_phi must be above 0 and below 1, not \"0\""},
      {{{"friction", "0"}}, "friction must be above 0 and at most 1, not \"0\""},
      {{{"friction", "1.5"}}, "friction must be above 0 and at most 1, not \"1.5\""},
      // An invalid field comes before a missing one, whatever their order.
      {{{"fitting_factor", ""}, {"friction", "2"}}, "friction must be above 0 and at most 1, not \"2\""},
      {{{"axial", ""}}, "axial is needed"},
      {{{"shear", ""}}, "shear is needed"},
      {{{"axial", "0"}, {"shear", "0"}}, "axial and shear are both 0: there is nothing to check"},
      {{{"axial", "-0"}, {"shear", "0"}, {"fitting_factor", ""}}, "axial and shear are both 0: there is nothing to check"},
      {{{"preload_max", "30000"}}, "give both preload_max and preload_min, or neither"},
      {{{"preload_min", "30000"}}, "give both preload_max and preload_min, or neither"},
      {{{"torque_min", "90"}}, "give both torque_max and torque_min, or neither"},
      {Plus(kTorques, {{"preload_max", "30000"}, {"preload_min", "20000"}}), "give the preloads or the torques, not both"},
      {Plus(kPreloads, {{"preload_min", "40000"}}), "preload_min \"40000\" is above preload_max \"30000\""},
      {Plus(kTorques, {{"torque_min", "100.5"}}), "torque_min \"100.5\" is above torque_max \"100\""},
      {{{"fitting_factor", ""}}, "fitting_factor is needed"},
      {{{"fs_ultimate", ""}}, "fs_ultimate is needed"},
      {{{"fs_yield", ""}}, "fs_yield is needed"},
      {Plus(kPreloads, {{"fs_separation", ""}}), "fs_separation is needed: a preload is known and axial is above 0"},
      {{{"friction", "0.2"}}, "fs_slip is needed: friction is given"},
      {{{"shear_plane", ""}}, "shear_plane is needed: shear is above 0"},
      {{{"size", "M8"}},
       "give diameter or shear_allowable: the body is in the shear plane, and size \"M8\" has no row in geo.csv"},
      {Plus(kTorques, {{"size", "M8"}, {"shear_allowable", "30000"}}),
       "give diameter: the preload comes from torques, and size \"M8\" has no row in geo.csv"},
      {{{"shear_plane", "threads"}}, "give minor_area or shear_allowable: threads are in the shear plane"},
      {{{"shear_strength", ""}}, "give shear_strength or shear_allowable: shear is above 0"},
      {Plus(kTorques, {{"nut_factor", ""}}), "nut_factor is needed: the preload comes from torques"},
      {Plus(kTorques, {{"preload_variation", ""}}), "preload_variation is needed: the preload comes from torques"},
      {Plus(kPreloads, {{"n_phi", ""}}), "n_phi is needed: a preload is known and axial is above 0"},
      {{{"size", "Zero"}, {"shear_allowable", "30000"}}, "Floating point division by zero"},
      {{{"material", "Zero ultimate"}}, "Floating point division by zero"},
      {{{"axial", "1e300"}, {"shear", "1e300"}}, "Floating point overflow"},
  };
  for (const auto& c : cases) {
    const Ran ran = RunNasa(CaseWith(c.changes));
    const std::vector<std::string> rows = Rows(ran.results);
    // The message identifies the entry when the run was stopped before it wrote a row.
    ASSERT_EQ(rows.size(), 1u) << c.message;
    // The whole row is compared: nothing computed before the error may be left in it, not even the
    // area of a size that was found.
    EXPECT_EQ(rows[0], std::string(kNasaResultColumns.size() - 1, ',') + CsvField("ERROR: " + c.message));
    // An ERROR is told apart from a FAIL by its status, 2 and not 1.
    EXPECT_EQ(ran.status, 2) << c.message;
  }
}

// One fastener in tension with a known preload, on a size of area 100 and
// a material of 800 and 1000 N/mm^2: Ptu-allow 100000, Pty-allow 80000.
NasaCase Preloaded(double preloadMax, double nPhi) {
  NasaCase fastener;
  // Both rows are 0 because MarginsOf below builds tables of one size and one material; the two
  // helpers belong together.
  fastener.sizeRow = 0;
  fastener.materialRow = 0;
  // No factor and no acceleration is set. The margins expected below divide by the bare 20000, so
  // they also rely on the values a new case starts with having no effect on the load.
  fastener.axial = 20000.0;
  fastener.preload = NasaCase::Preload::Given;
  fastener.preloadMax = preloadMax;
  // Half the maximum keeps the pair in order for every preload used, 0 included. The tension
  // margins expected below follow from the maximum alone.
  fastener.preloadMin = preloadMax / 2;
  fastener.nPhi = nPhi;
  return fastener;
}

NasaMargins MarginsOf(const NasaCase& fastener) {
  // This goes straight to the calculation, with no text to read and no rounding to two decimals,
  // so the margins can be compared as doubles.
  BoltSizeTable sizes;
  sizes.SetLength(1);
  sizes[0] = {"S", 100.0};
  BoltMaterialTable materials;
  materials.SetLength(1);
  // The yield strength comes before the ultimate one; with the area of 100 they give the 80000 and
  // 100000 named above.
  materials[0] = {"G", 800.0, 1000.0};
  return ComputeNasaMargins(fastener, sizes, materials);
}

// With nφ = 0.25, separation and rupture come together at Pp-max = 75000
// (P'sep = P'tu = 100000): Eq. 7 from there on, and both equations give
// the same margin at the boundary. Past Ptu-allow the preload alone
// breaks the bolt: P'tu < 0 and the margin is below -1.
TEST(Nasa5020bCheck, TheTensionMarginTakesEq7OnceRuptureComesFirst) {
  // Below the boundary the preload drops out: 100000 / 20000 - 1 = 4. From there on it is what the
  // preload leaves, divided by nφ: at 100000 nothing is left, which gives -1, and at 120000 it is
  // -20000 / 0.25 = -80000, which gives -5.
  const struct {
    double preloadMax;
    TensionEquation ultimate;
    double margin;  // ms_tension_ultimate, exactly
  } cases[] = {
      {74999.0, TensionEquation::Separated, 4.0},
      {75000.0, TensionEquation::Preloaded, 4.0},
      {75001.0, TensionEquation::Preloaded, (100000.0 - 75001.0) / 0.25 / 20000.0 - 1.0},
      {100000.0, TensionEquation::Preloaded, -1.0},
      {120000.0, TensionEquation::Preloaded, -5.0},
  };
  for (const auto& c : cases) {
    const NasaMargins margins = MarginsOf(Preloaded(c.preloadMax, 0.25));
    // At 74999 and at 75000 the margin is 4 either way, so it cannot show which equation was used;
    // the choice is checked on its own.
    EXPECT_EQ(margins.ultimateEquation, c.ultimate) << c.preloadMax;
    EXPECT_DOUBLE_EQ(*margins[NasaMargin::TensionUltimate], c.margin) << c.preloadMax;
  }
  // At yield the boundary lies at Pty-allow (1 - nφ) = 60000.
  EXPECT_EQ(MarginsOf(Preloaded(59999.0, 0.25)).yieldEquation, TensionEquation::Separated);
  // The boundary itself belongs to the preloaded side: (80000 - 60000) / 0.25 = 80000 is just the
  // yield allowable, and a tie is not separation first.
  EXPECT_EQ(MarginsOf(Preloaded(60000.0, 0.25)).yieldEquation, TensionEquation::Preloaded);
  // At ultimate the boundary is 75000, so for the same preload of 60000 the two limits take
  // different equations. They are chosen one by one, not once for the bolt.
  EXPECT_EQ(MarginsOf(Preloaded(60000.0, 0.25)).ultimateEquation, TensionEquation::Separated);
  // The ratios a report plots: Rt at ultimate, and no shear.
  EXPECT_DOUBLE_EQ(MarginsOf(Preloaded(1000.0, 0.25)).tensionRatio, 0.2);
  // With no shear load the ratio is exactly 0, so it is compared without a tolerance.
  EXPECT_EQ(MarginsOf(Preloaded(1000.0, 0.25)).shearRatio, 0.0);
}

// Eq. 26b with nf = 1 is Eq. 26a: a separation-critical joint and one that
// is not get the same minimum preload, which more fasteners raise for
// slip and, where the joint is not separation-critical, for separation.
TEST(Nasa5020bCheck, OneFastenerGivesTheSameMinimumPreloadEitherWay) {
  // The preload of 0 passed here plays no part once the source is switched to torques on the next
  // line; the values expected below come from the torques alone.
  NasaCase fastener = Preloaded(0.0, 0.25);
  fastener.preload = NasaCase::Preload::Torques;
  // The diameter is set by hand because MarginsOf has no geometry table to take it from.
  fastener.diameter = 12.0;
  // In order these are the maximum and minimum torque, in N*mm and not the N*m of a cases file,
  // the nut factor and the variation. The nut factor times the diameter is 0.3 · 12 = 3.6, the
  // divisor in the values below.
  fastener.torques = {100000.0, 90000.0, 0.3, 0.25};
  // The first result is taken before the flag is cleared, so it relies on a joint being
  // separation-critical unless told otherwise, the same default that the summary further down
  // reports.
  const NasaMargins critical = MarginsOf(fastener);
  fastener.torques.separationCritical = false;
  const NasaMargins notCritical = MarginsOf(fastener);
  // With one fastener the variation is divided by the root of 1, so the two minimum preloads must
  // agree to the last bit.
  EXPECT_EQ(critical.preloadMinSeparation, critical.preloadMinSlip);
  EXPECT_EQ(notCritical.preloadMinSeparation, critical.preloadMinSeparation);
  // The maximum takes the variation upwards in full, 1.25 · 100000 / 3.6 = 34722, whatever the
  // number of fasteners.
  EXPECT_DOUBLE_EQ(critical.preloadMax, 1.25 * 100000.0 / 3.6);
  // The 0.95 is the default relaxation of 0.05 taken off and the 0.75 the variation taken off:
  // 0.95 · 0.75 · 25000 = 17812.5.
  EXPECT_DOUBLE_EQ(critical.preloadMinSlip, 0.95 * 0.75 * 90000.0 / 3.6);

  fastener.torques.fasteners = 4.0;
  const NasaMargins four = MarginsOf(fastener);
  // Four fasteners halve the variation, 0.25 / sqrt(4) = 0.125, which leaves 0.875 and raises the
  // minimum from 17812.5 to 20781.25.
  EXPECT_DOUBLE_EQ(four.preloadMinSlip, 0.95 * 0.875 * 90000.0 / 3.6);
  EXPECT_EQ(four.preloadMinSeparation, four.preloadMinSlip);
  fastener.torques.separationCritical = true;
  // Back to separation-critical with four fasteners still set: separation returns to the value for
  // one, while slip keeps the higher one. This is the case in which the two minimums differ.
  EXPECT_EQ(MarginsOf(fastener).preloadMinSeparation, critical.preloadMinSeparation);
  EXPECT_EQ(MarginsOf(fastener).preloadMinSlip, four.preloadMinSlip);
}

// A column of the other method, an unknown column or a unit a column does
// not take stops the run before any case, with the method's own words.
TEST(Nasa5020bCheck, RefusesHeadersItCannotRead) {
  // The introduction up to the first column name is 28 characters long. The last entry cuts it off
  // to reuse the bare list, so a change to these words must change that number too.
  const std::string accepted =
      "; the accepted columns are: case, size, material, axial, shear, acceleration, fitting_factor, fs_ultimate, "
      "fs_yield, fs_separation, fs_slip, shear_plane, diameter, minor_area, shear_strength, tension_allowable, "
      "shear_allowable, preload_max, preload_min, torque_max, torque_min, nut_factor, preload_variation, fasteners, "
      "separation_critical, relaxation, thermal_increase, thermal_decrease, creep, n_phi, friction";
  // A column of the other method is named as such even when it carries a unit, and without the
  // list of columns; a name that neither method knows gets the list.
  const struct {
    std::string header;
    std::string message;
  } cases[] = {
      {"case,size,proof_factor", "Column \"proof_factor\" belongs to --method von-mises, not to --method nasa-std-5020b"},
      {"ultimate_factor [kN],size", "Column \"ultimate_factor\" belongs to --method von-mises, not to --method "
                                    "nasa-std-5020b"},
      {"case,weight", "Unknown column \"weight\" in the header" + accepted},
      {"case,diameter [cm]", "Unknown unit \"cm\" in column \"diameter [cm]\": lengths are given in mm or in"},
      {"minor_area [mm2]", "Unknown unit \"mm2\" in column \"minor_area [mm2]\": areas are given in mm^2 or in^2"},
      {"shear_strength [GPa]", "Unknown unit \"GPa\" in column \"shear_strength [GPa]\": strengths are given in "
                               "N/mm^2, MPa, psi or ksi"},
      {"torque_max [Nm]", "Unknown unit \"Nm\" in column \"torque_max [Nm]\": torques are given in N*m, N*mm, "
                          "lbf*in or lbf*ft"},
      {"preload_max [kgf]", "Unknown unit \"kgf\" in column \"preload_max [kgf]\": loads are given in N, daN, kN, "
                            "MN, lbf or kip"},
      {"fs_ultimate [x]", "Column \"fs_ultimate [x]\" takes no unit: the design factors have none"},
      {"shear_plane [mm]", "Column \"shear_plane [mm]\" takes no unit: it holds a word"},
      {"fasteners [N]", "Column \"fasteners [N]\" takes no unit: it holds a count"},
      {"n_phi [N]", "Column \"n_phi [N]\" takes no unit: it is a ratio"},
      {"creep [lbf]", "Column \"creep [lbf]\" takes no unit: it is in N"},
      {"", "No header line: the first line must name the columns (" + accepted.substr(28) + ")"},
  };
  for (const auto& c : cases) {
    // An empty header stands for an empty file, so no line break is added to it.
    const Ran ran = RunNasa(c.header.empty() ? "" : c.header + "\n");
    EXPECT_EQ(ran.status, 2) << c.header;
    // Not even the header of the results may be written, so a refused run cannot be taken for one
    // without cases.
    EXPECT_EQ(ran.results, "") << c.header;
    // The message is the whole output: no summary follows when no case was reached.
    EXPECT_EQ(ran.messages, "cases.csv: " + c.message + "\n");
  }
  // And the von Mises check names the columns of this method so.
  std::istringstream in("case,size,fs_ultimate\n");
  std::ostringstream results;
  std::ostringstream messages;
  // The options are left as they start out, which selects the von Mises check, so the same refusal
  // is seen from the other side.
  RunLoadSet(Tables(), {in, "cases.csv", std::nullopt}, {}, {results, messages});
  EXPECT_EQ(messages.str(),
            "cases.csv: Column \"fs_ultimate\" belongs to --method nasa-std-5020b, not to --method von-mises\n");
}

// A value given once for the whole run stands for a column in every case,
// in the reading and the units of the file; it cannot also be a column,
// nor be given twice, and one that cannot be read stops the run at once.
TEST(Nasa5020bCheck, ValuesForTheWholeRunStandForColumns) {
  // One case pulls and the other pushes, so the values are compared both where the tension margins
  // are formed and where they are left out.
  const std::string withColumns =
      "case,size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,shear_plane,diameter,shear_strength\n"
      "a,M12,Grade 8.8,15000,6000,1.15,1.4,1.25,body,12,480\n"
      "b,M12,Grade 8.8,-15000,6000,1.15,1.4,1.25,body,12,480\n";
  // The shear plane stays a column here: the file and the values may share the inputs between them
  // as long as none is given by both.
  const std::string withValues =
      "case,size,material,axial,shear,shear_plane\n"
      "a,M12,Grade 8.8,15000,6000,body\n"
      "b,M12,Grade 8.8,-15000,6000,body\n";
  LoadSetOptions options;
  // A name may carry a unit as in a header. MPa is the same as N/mm^2, so 480 stays as it is, and
  // 12 / 25.4 = 0.47244... gives the 12 mm of the file back.
  options.values = {{"fitting_factor", "1.15"}, {"fs_ultimate", "1.4"}, {"fs_yield", "1.25"},
                    {"diameter [in]", "0.4724409448818898"}, {"shear_strength [MPa]", "480"}};
  const Ran columns = RunNasa(withColumns);
  const Ran values = RunNasa(withValues, options);
  ASSERT_EQ(Rows(columns.results).size(), 2u) << columns.results;
  EXPECT_EQ(values.status, columns.status);
  // 12 mm written in inches to 16 digits rounds to the same double.
  EXPECT_EQ(values.results, columns.results) << values.messages;

  // All of these run on withValues, which has an axial column but no fs_yield. That is why the
  // first entry is a clash with the file and the fs_yield entries get as far as their own faults.
  const struct {
    std::vector<RunValue> values;
    std::string message;
  } refusals[] = {
      {{{"axial", "1"}}, "--value axial: axial is a column of the cases file too"},
      {{{"fs_yield", "1.2"}, {"fs_yield", "1.3"}}, "--value fs_yield is given twice"},
      {{{"weight", "1"}}, "--value weight: no column of --method nasa-std-5020b is named weight"},
      {{{"proof_factor", "2"}}, "--value proof_factor: proof_factor belongs to --method von-mises, not to --method "
                                "nasa-std-5020b"},
      {{{"diameter [cm]", "1"}}, "--value diameter [cm]: Unknown unit \"cm\" in column \"diameter [cm]\": lengths "
                                 "are given in mm or in"},
      {{{"fs_yield", "abc"}}, "--value fs_yield=abc: fs_yield \"abc\" is not a number"},
      {{{"fs_yield", "0.5"}}, "--value fs_yield=0.5: fs_yield must be at least 1, not \"0.5\""},
  };
  for (const auto& refusal : refusals) {
    // Each refusal starts from new options, so the valid values above cannot add a message of
    // their own.
    LoadSetOptions refused;
    refused.values = refusal.values;
    const Ran ran = RunNasa(withValues, refused);
    EXPECT_EQ(ran.status, 2) << refusal.message;
    EXPECT_EQ(ran.results, "") << refusal.message;
    EXPECT_EQ(ran.messages, "cases.csv: " + refusal.message + "\n");
  }
  // The von Mises check takes none; this method makes its report beside
  // the same results and summary.
  std::istringstream in(withValues);
  std::ostringstream results;
  std::ostringstream messages;
  std::ostringstream report;
  // The options still select the von Mises check: RunNasa set the method on its own copy. The
  // values in them are therefore what stops this run.
  RunLoadSet(Tables(), {in, "cases.csv", std::nullopt}, options, {results, messages});
  EXPECT_EQ(messages.str(), "cases.csv: --value gives inputs of --method nasa-std-5020b only\n");
  // The run is made directly because it needs a third stream, for the report, which RunNasa does
  // not pass.
  const Ran reported = [&] {
    LoadSetOptions nasa;
    nasa.method = MethodKind::Nasa5020b;
    std::istringstream cases(withColumns);
    std::ostringstream out;
    std::ostringstream err;
    const LoadSetResult result = RunLoadSet(Tables(), {cases, "cases.csv", std::nullopt}, nasa, {out, err, &report});
    // The flag is checked besides the text, as a caller has just the flag to go by.
    EXPECT_TRUE(result.reportWritten);
    return Ran{result.exitStatus, out.str(), err.str()};
  }();
  // The same cases without a report give the measure: asking for one must not change the status, a
  // row or the summary.
  const Ran unreported = RunNasa(withColumns);
  EXPECT_EQ(reported.status, unreported.status);
  EXPECT_EQ(reported.results, unreported.results);
  EXPECT_EQ(reported.messages, unreported.messages);
  EXPECT_TRUE(report.str().starts_with("<!DOCTYPE html>"));
}

// The summary names the check that governs the lowest margin, and which of
// the table's defaults the OK and FAIL cases used, how often.
TEST(Nasa5020bCheck, TheSummaryNamesTheGoverningCheckAndTheDefaultsUsed) {
  // The case named "torques" is lowest because its minimum preload of 17812.5 stands against 1.15
  // · 1.2 · 10000 = 13800, a margin of 0.29.
  const Ran ran = RunNasa(
      "case,size,material,axial,shear,acceleration,fitting_factor,fs_ultimate,fs_yield,fs_separation,shear_plane,"
      "minor_area,shear_strength,torque_max,torque_min,nut_factor,preload_variation,n_phi\n"
      "body,M12,Grade 8.8,15000,6000,,1.15,1.4,1.25,,body,,480,,,,,\n"
      "threads,M12,Grade 8.8,15000,6000,1,1.15,1.4,1.25,,threads,76.25,480,,,,,\n"
      "torques,M12,Grade 8.8,10000,0,1,1.15,1.4,1.25,1.2,,,,100,90,0.3,0.25,0.3\n"
      "error,M7,Grade 8.8,10000,0,,1.15,1.4,1.25,,,,,,,,,\n");
  // The last case leaves the acceleration empty too but is an ERROR, so that default counts 1 and
  // not 2. The diameter counts 2, for the shear area of "body" and the preload of "torques";
  // "threads" has no use for one.
  EXPECT_EQ(ran.messages,
            "karnwell-batch: 4 cases: 3 OK, 0 FAIL, 1 ERROR\n"
            "Lowest margin of safety: 0.29 (ms_separation), case \"torques\", size \"M12\", material \"Grade 8.8\"\n"
            "First ERROR: line 5\n"
            "Defaults used: acceleration 1 (1 case), diameter from geo.csv (2 cases), tension_allowable Ftu*As (3 "
            "cases), shear_allowable Eq. 12 (1 case), shear_allowable Eq. 13 (1 case), fasteners 1 (1 case), "
            "separation_critical yes (1 case), relaxation 0.05 (1 case), thermal_increase 0 (1 case), "
            "thermal_decrease 0 (1 case), creep 0 (1 case)\n");
  // One ERROR sets the status of the whole run, although the other three cases are OK.
  EXPECT_EQ(ran.status, 2);
}

// Strict reading refuses a number that is not plain and a data row that
// took a default or the filter; --lenient reads them as the window would
// and counts the case's, but never takes a diameter by default.
TEST(Nasa5020bCheck, ReadsStrictlyOrAsTheWindowReads) {
  // The three rows put the fault in three places: in the case's own field, in the size and
  // geometry tables with digits to go by, and in the geometry table with none.
  const std::string cases =
      "case,size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,shear_plane,shear_strength\n"
      "loose,M12,Grade 8.8,15000 N,6000,1.15,1.4,1.25,body,480\n"
      "geometry,Loose,Grade 8.8,15000,6000,1.15,1.4,1.25,body,480\n"
      "blank,Blank,Grade 8.8,15000,6000,1.15,1.4,1.25,body,480\n";
  const Ran strict = RunNasa(cases);
  ASSERT_EQ(Rows(strict.results).size(), 3u);
  EXPECT_EQ(Rows(strict.results)[0],
            std::string(15, ',') + CsvField("ERROR: axial \"15000 N\" is not a number (write the number alone, and "
                                             "its unit in the header, as \"axial [kN]\"; loads without one are in N)"));
  // Loose has a bad area and a bad diameter; the area is the one reported.
  EXPECT_EQ(Rows(strict.results)[1],
            std::string(15, ',') + CsvField("ERROR: area \"5O\" on line 6 of sizes.csv is not a number"));
  EXPECT_EQ(Rows(strict.results)[2],
            std::string(15, ',') + CsvField("ERROR: diameter \"abc\" on line 5 of data/geo.csv is not a number"));
  LoadSetOptions lenient;
  lenient.strict = false;
  const Ran loose = RunNasa(cases, lenient);
  ASSERT_EQ(Rows(loose.results).size(), 3u);
  // The load read from "15000 N" is 15000, so the row starts like that of the clean number, with
  // its 1.79.
  EXPECT_TRUE(Rows(loose.results)[0].starts_with("84.30,67440.00,54286.72,,,,1.79,")) << loose.results;
  // Area 5 and diameter 5, "5O" read as the window reads it.
  EXPECT_TRUE(Rows(loose.results)[1].starts_with("5.00,4000.00,9424.78,")) << loose.results;
  // Lenient reading finds no number in "abc" and does not put one in its place, so the message is
  // the same as under strict reading.
  EXPECT_EQ(Rows(loose.results)[2],
            std::string(15, ',') + CsvField("ERROR: diameter \"abc\" on line 5 of data/geo.csv is not a number"))
      << loose.results;
  // The count stays at 1 although Loose was read leniently as well: it covers fields of the cases
  // file, not entries of the tables.
  EXPECT_NE(loose.messages.find("1 field was not a plain number and was read as the window reads it; first: line 2, "
                                "axial \"15000 N\" read as 15000\n"),
            std::string::npos)
      << loose.messages;
}

// A ";" file with decimal commas and a workbook give the same cases' rows.
TEST(Nasa5020bCheck, ReadsEveryDialectAndWorkbooksAsTheOtherMethod) {
  const std::string plain =
      "case,size,material,axial [kN],shear,fitting_factor,fs_ultimate,fs_yield,shear_plane,shear_strength [ksi]\n"
      "a,M12,Grade 8.8,15.5,6000,1.15,1.4,1.25,body,70.5\n";
  // The comma file is the measure for the other two forms, so its single row is made sure of
  // first.
  const Ran expected = RunNasa(plain);
  ASSERT_EQ(Rows(expected.results).size(), 1u);
  const test::DecimalSeparatorScope separator('.');
  LoadSetOptions comma;
  comma.decimalComma = true;
  const Ran semicolons = RunNasa(
      "case;size;material;axial [kN];shear;fitting_factor;fs_ultimate;fs_yield;shear_plane;shear_strength [ksi]\n"
      "a;M12;Grade 8.8;15,5;6000;1,15;1,4;1,25;body;70,5\n",
      comma);
  std::string converted = expected.results;
  // Both marks are exchanged in one pass over the text. Two passes, points first, would turn the
  // new decimal commas into semicolons with the rest.
  for (char& ch : converted) ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
  // Back to "." in the names the rows echo.
  const std::size_t grade = converted.find("Grade 8,8");
  ASSERT_NE(grade, std::string::npos);
  // A name is not a number and must come out as it went in, although the exchange above has
  // changed the point inside it.
  converted.replace(grade, 9, "Grade 8.8");
  EXPECT_EQ(semicolons.results, converted);

  std::string rows;
  std::istringstream lines(plain);
  std::string line;
  // Rows of a worksheet are numbered from 1, and the number is repeated in each cell's reference,
  // such as A1 or J2.
  for (int r = 1; std::getline(lines, line); ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\">";
    std::istringstream fields(line);
    std::string field;
    // One letter names a column, which is enough for the ten used here and would be up to Z.
    // Splitting at each comma works because no field is quoted.
    for (char column = 'A'; std::getline(fields, field, ','); ++column) {
      // The cells are written as inline text, numbers too, so 15.5 arrives with the same
      // characters as in the comma file.
      rows += "<c r=\"" + std::string(1, column) + std::to_string(r) + "\" t=\"inlineStr\"><is><t>" +
              test::XmlEscaped(field) + "</t></is></c>";
    }
    rows += "</row>";
  }
  // The workbook goes in under the name cases.csv like the others, so it has to be recognized by
  // its bytes.
  const Ran workbook = RunNasa(test::ZipBytes(test::WorkbookEntries({{"Sheet1", test::WorksheetXml(rows)}})));
  EXPECT_EQ(workbook.results, expected.results) << workbook.messages;
}

// A bolt in tension alone, without a preload and with the default
// allowable, has the same margin against yield by Eq. 15 and by von Mises
// (both Fty·As over FF·FSy·PtL, less 1), formed two ways that may round
// apart: the first of the two columns governs, whatever the rounding.
TEST(Nasa5020bCheck, OfEqualMarginsTheFirstGoverns) {
  // No preload, shear or allowable is set, which leaves the two yield margins equal in exact
  // arithmetic.
  NasaCase fastener;
  fastener.sizeRow = 0;
  fastener.materialRow = 0;
  fastener.fittingFactor = 1.15;
  fastener.fsYield = 1.25;
  int roundedApart = 0;
  for (int i = 1; i <= 2000; ++i) {
    // The loads run from 1037.3 to 75600 and the acceleration changes with them, so that the
    // products round in many different ways.
    fastener.axial = 1000.0 + 37.3 * i;
    fastener.acceleration = 1.0 + i / 700.0;
    const NasaMargins margins = MarginsOf(fastener);
    // Picking the lowest double would name von Mises whenever it rounds below the other, so the
    // choice has to treat such a pair as equal.
    EXPECT_EQ(margins.governing, NasaMargin::TensionYield) << fastener.axial;
    // The exact comparison is meant: it adds 1 for each case in which the two margins differ at
    // all.
    roundedApart += *margins[NasaMargin::VonMisesYield] != *margins[NasaMargin::TensionYield];
  }
  // The loop must reach cases that round apart, or it shows nothing.
  EXPECT_GT(roundedApart, 0);
}

}  // namespace
}  // namespace karnwell::loadset
