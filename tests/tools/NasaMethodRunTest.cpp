// karnwell-batch --method nasa-std-5020b as a user runs it: the method and
// the values for the run on the command line, the geometry file beside the
// program or named, --list and --self-test of the method.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "ToolProcess.h"
#include "data/BoltDataLoader.h"
#include "karnwell-batch/BatchOptions.h"
#include "loadset/verification/ReferenceData.h"

namespace karnwell::loadset::test {

using karnwell::test::ScratchDirectory;
namespace {

const std::string kCases =
    "case,size,material,axial,shear,shear_plane\n"
    "body,M12,Grade 8.8,15000,6000,body\n";
const std::vector<std::string> kValues = {"--value", "fitting_factor=1.15", "--value=fs_ultimate=1.4",
                                          "--value", "fs_yield=1.25", "--value", "shear_strength [ksi]=70"};

class NasaMethodRun : public testing::Test {
 protected:
  void SetUp() override {
    sizes_ = dir_.Write("sizes.csv", "M12,84.3\nM8,36.6\n");
    materials_ = dir_.Write("materials.csv", "Grade 8.8,640,800\n");
    geometry_ = dir_.Write("geometry.csv", "# diameters\nM12,12\n");
    cases_ = dir_.Write("cases.csv", kCases);
  }

  ToolRun Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--sizes", sizes_, "--materials", materials_});
    return RunTool(arguments);
  }

  ScratchDirectory dir_;
  std::string sizes_;
  std::string materials_;
  std::string geometry_;
  std::string cases_;
};

TEST_F(NasaMethodRun, ChecksWithValuesFromTheCommandLineAndTheGeometryNamed) {
  std::vector<std::string> arguments = {"--method", "nasa-std-5020b", "--geometry", geometry_};
  arguments.insert(arguments.end(), kValues.begin(), kValues.end());
  arguments.push_back(cases_);
  const ToolRun run = Run(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  // Fsu = 70 ksi = 482.6329... N/mm^2, D = 12 mm: Eq. 12 gives 54584.51 N.
  EXPECT_EQ(run.out,
            "case,size,material,area,tension_allowable,shear_allowable,preload_max,preload_min_separation,"
            "preload_min_slip,ms_tension_ultimate,ms_tension_yield,ms_shear_ultimate,ms_interaction,ms_von_mises_yield,"
            "ms_separation,ms_slip,ms_min,governing,result\n"
            "body,M12,Grade 8.8,84.30,67440.00,54584.51,,,,1.79,1.50,4.65,1.54,1.06,,,1.06,ms_von_mises_yield,OK\n");
  EXPECT_EQ(run.err,
            "karnwell-batch: 1 case: 1 OK, 0 FAIL, 0 ERROR\n"
            "Lowest margin of safety: 1.06 (ms_von_mises_yield), case \"body\", size \"M12\", material \"Grade 8.8\"\n"
            "Defaults used: acceleration 1 (1 case), diameter from geometry.csv (1 case), tension_allowable Ftu*As "
            "(1 case), shear_allowable Eq. 12 (1 case)\n");
}

// The geometry file is read only by the method that needs it: beside a
// program without one, the window's check runs as before.
TEST_F(NasaMethodRun, ReadsTheGeometryBesideTheProgramOnlyForTheMethod) {
  ScratchDirectory home;
  const std::filesystem::path tool = home.Path() / std::filesystem::path(BuiltToolPath()).filename();
  std::filesystem::copy_file(BuiltToolPath(), tool);
  const std::filesystem::path module = std::filesystem::path(BuiltToolPath()).replace_extension(".wasm");
  if (std::filesystem::exists(module)) std::filesystem::copy_file(module, home.Path() / module.filename());
  home.Write("BoltData.csv", "M12,84.3\n");
  home.Write("BoltMaterial.csv", "Grade 8.8,640,800\n");
  const ToolRun vonMises = RunProgram(tool.string(), {"--list"});
  EXPECT_EQ(vonMises.status, 0) << vonMises.err;
  EXPECT_EQ(vonMises.out, "table,index,name,area,proof,ultimate\nsize,0,M12,84.3,,\nmaterial,0,Grade 8.8,,640,800\n");

  const ToolRun missing = RunProgram(tool.string(), {"--method", "nasa-std-5020b", "--list"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "Cannot open file " + (home.Path() / "BoltGeometry.csv").string() + "\n");

  home.Write("BoltGeometry.csv", "M12,12\n1/4-20 UNC,6.35\n");
  const ToolRun listed = RunProgram(tool.string(), {"--method", "nasa-std-5020b", "--list"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "table,index,name,area,proof,ultimate,diameter\n"
            "size,0,M12,84.3,,,\n"
            "material,0,Grade 8.8,,640,800,\n"
            "geometry,0,M12,,,,12\n"
            "geometry,1,1/4-20 UNC,,,,6.35\n");
}

TEST(NasaMethodOptions, ReadsTheMethodValuesAndGeometry) {
  std::string error;
  const auto options = batch::ParseBatchOptions(
      {"--method=nasa-std-5020b", "--value", "fs_ultimate=1.4", "--value=diameter [in]=0.5=x", "--geometry=g.csv"},
      error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->method, MethodKind::Nasa5020b);
  ASSERT_EQ(options->values.size(), 2u);
  EXPECT_EQ(options->values[0].name, "fs_ultimate");
  EXPECT_EQ(options->values[0].text, "1.4");
  EXPECT_EQ(options->values[1].name, "diameter [in]");
  EXPECT_EQ(options->values[1].text, "0.5=x");
  EXPECT_EQ(options->geometryPath, "g.csv");
  EXPECT_EQ(batch::ParseBatchOptions({}, error)->method, MethodKind::VonMises);
  EXPECT_EQ(batch::ParseBatchOptions({"--method", "von-mises"}, error)->method, MethodKind::VonMises);

  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } refusals[] = {
      {{"--method", "nasa"}, "Unknown method \"nasa\": give von-mises or nasa-std-5020b"},
      {{"--method"}, "Option --method needs a method name"},
      {{"--method", "nasa-std-5020b", "--value"}, "Option --value needs NAME=TEXT"},
      {{"--method", "nasa-std-5020b", "--value", "fs_ultimate"}, "--value needs NAME=TEXT, not \"fs_ultimate\""},
      {{"--method", "nasa-std-5020b", "--value", "=1"}, "--value needs NAME=TEXT, not \"=1\""},
      {{"--method", "nasa-std-5020b", "--value", "fs_ultimate="}, "--value needs NAME=TEXT, not \"fs_ultimate=\""},
      {{"--geometry", "g.csv", "c.csv"}, "--geometry gives the diameters of --method nasa-std-5020b: give that method too"},
      {{"--method", "nasa-std-5020b", "--list", "--value", "a=1"}, "--list checks no cases, so it takes no --value"},
      {{"--self-test", "--method", "nasa-std-5020b", "--geometry", "g.csv"},
       "--self-test runs its own cases on its own data rows, so it takes no --geometry or --value"},
  };
  for (const auto& refusal : refusals) {
    EXPECT_FALSE(batch::ParseBatchOptions(refusal.arguments, error).has_value()) << refusal.error;
    EXPECT_EQ(error, refusal.error);
  }
}

// BoltGeometry.csv has a row for every shipped size, in the same order, its
// nominal diameter in mm read from the designation; the self-test carries it.
TEST(NasaMethodData, TheGeometryFileGivesEveryShippedSizesDiameter) {
  BoltSizeTable sizes;
  BoltSizeTable geometry;
  std::vector<LooseDataField> loose;
  LoadBoltSizes(std::string(KARNWELL_RESOURCES_DIR) + "/BoltData.csv", sizes);
  LoadBoltSizes(std::string(KARNWELL_RESOURCES_DIR) + "/BoltGeometry.csv", geometry, &loose);
  EXPECT_TRUE(loose.empty());
  ASSERT_EQ(geometry.Length(), sizes.Length());
  for (std::int32_t i = 0; i < sizes.Length(); ++i) {
    EXPECT_EQ(geometry[i].name, sizes[i].name);
    EXPECT_GT(geometry[i].area, 0.0) << geometry[i].name;
  }
  const struct {
    const char* name;
    double diameter;
  } known[] = {{"M12", 12.0}, {"M1.6", 1.6}, {"M10x1.25", 10.0}, {"1/4-20 UNC", 6.35}, {"No. 10-24 UNC", 4.826},
               {"1-12 UNF", 25.4}};
  for (const auto& size : known) {
    std::int32_t row = 0;
    while (row < geometry.Length() && geometry[row].name != size.name) ++row;
    ASSERT_LT(row, geometry.Length()) << size.name;
    EXPECT_EQ(geometry[row].area, size.diameter) << size.name;
  }
  std::ifstream in(std::string(KARNWELL_RESOURCES_DIR) + "/BoltGeometry.csv", std::ios::binary);
  const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(kShippedGeometry.bytes, shipped);
}

TEST(NasaMethodSelfTest, TheBuiltToolPassesTheMethodsReferenceCases) {
  const ToolRun run = RunTool({"--self-test", "--method", "nasa-std-5020b"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(run.out.starts_with("Self-test of karnwell-batch ")) << run.out;
  EXPECT_NE(run.out.find(", --method nasa-std-5020b: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n  BoltGeometry.csv: as shipped\n"), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with(" reference cases give their expected values.\n")) << run.out;
  EXPECT_EQ(run.out.find("  FAIL "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace karnwell::loadset::test
