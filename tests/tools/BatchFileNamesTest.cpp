// karnwell-batch in folders, and with files, named in other languages: the
// data files beside the program and the files named on the command line are
// found whatever their names hold, and a message names a file exactly as it
// was given. Runs on Linux and, cross-built, on Windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchDirectory.h"
#include "ShellCommand.h"
#include "data/FilePath.h"

#ifdef _WIN32
#include <process.h>
#endif

namespace karnwell::loadset::test {
namespace {

using karnwell::test::ScratchDirectory;

// Folder and file names, as UTF-8 bytes.
struct Name {
  const char* label;
  const char* text;
};
const Name kNames[] = {
    {"spaces", "load cases 2024"},
    {"German", "Pr\xC3\xBC" "fung Daten"},                      // Prüfung Daten
    {"Cyrillic", "\xD0\xA0\xD0\xB0\xD1\x81\xD1\x87\xD1\x91\xD1\x82"},  // Расчёт
    {"outside the BMP", "\xF0\x9D\x94\x85olts"},               // 𝔅olts (U+1D505)
    {"mixed", "\xE5\xBB\xBA\xE7\xAF\x89 Pr\xC3\xBC" "fung \xF0\x9D\x94\x85"},  // 建築 Prüfung 𝔅
};

const std::string kSizes = "M6,20.1\nM8,36.6\n";
const std::string kMaterials = "Grade 8.8,640,800\n";
const std::string kListing =
    "table,index,name,area,proof,ultimate\n"
    "size,0,M6,20.1,,\n"
    "size,1,M8,36.6,,\n"
    "material,0,Grade 8.8,,640,800\n";
const std::string kCases = "case,size,material,axial,shear\nlid,M8,Grade 8.8,4000,1000\n";
const std::string kResults =
    "case,size,material,area,proof,ultimate,axial_stress,shear_stress,p1,p2,von_mises,rf_proof,rf_ultimate,"
    "ms_proof,ms_ultimate,result\n"
    "lid,M8,Grade 8.8,36.60,640.00,800.00,109.29,27.32,115.74,-6.45,119.10,1.79,1.49,0.79,0.49,OK\n";
// The run's summary on standard error.
const std::string kSummary =
    "karnwell-batch: 1 case: 1 OK, 0 FAIL, 0 ERROR\n"
    "Lowest margin of safety: 0.49 (ms_ultimate), case \"lid\", size \"M8\", material \"Grade 8.8\"\n";

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// One argument for the shell, taken literally (the names hold no quotes).
std::string Quoted(const std::string& argument) {
#ifdef _WIN32
  return "\"" + argument + "\"";
#else
  return "'" + argument + "'";
#endif
}

// Runs program (a UTF-8 file name) with arguments through the shell, which
// on Windows is handed the whole line in UTF-16, so that no name passes
// through a code page on its way.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  const ScratchDirectory streams;
  // A program built for another CPU starts through the emulator.
  const std::string runner = KARNWELL_TOOL_RUNNER;
  std::string command = (runner.empty() ? runner : runner + " ") + Quoted(program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " <" + Quoted(PathText(streams.Write("stdin", ""))) + " >" +
             Quoted(PathText(streams.Path() / "stdout")) + " 2>" + Quoted(PathText(streams.Path() / "stderr"));
  ProgramRun run;
#ifdef _WIN32
  // cmd.exe strips the outermost quotes of the whole line.
  run.status = _wsystem(NativePath("\"" + command + "\"").c_str());
#else
  run.status = karnwell::test::RunShellCommand(command);
#endif
  run.out = streams.Read("stdout");
  run.err = streams.Read("stderr");
  return run;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << PathText(path);
}

// A folder of the given name in a scratch directory.
class NamedFolder {
 public:
  explicit NamedFolder(const std::string& name) : path_(scratch_.Path() / NativePath(name)) {
    std::filesystem::create_directory(path_);
  }
  std::filesystem::path operator/(const std::string& name) const { return path_ / NativePath(name); }
  std::string Text(const std::string& name) const { return PathText(*this / name); }

 private:
  ScratchDirectory scratch_;
  std::filesystem::path path_;
};

const std::filesystem::path kBuiltTool = NativePath(KARNWELL_BATCH_TOOL);

// The program copied into a folder of each name, with its data files beside
// it, run from elsewhere by its full name.
TEST(BatchFileNames, DataFilesBesideTheProgramInAFolderOfAnyName) {
  for (const Name& name : kNames) {
    SCOPED_TRACE(name.label);
    const NamedFolder folder(name.text);
    const std::string tool = folder.Text(PathText(kBuiltTool.filename()));
    std::filesystem::copy_file(kBuiltTool, NativePath(tool));
    // Built for WebAssembly, the program is a script that loads its module
    // from its own folder: the module goes along.
    const std::filesystem::path module = std::filesystem::path(kBuiltTool).replace_extension(".wasm");
    if (std::filesystem::exists(module)) std::filesystem::copy_file(module, folder / PathText(module.filename()));
    WriteFile(folder / "BoltData.csv", kSizes);
    WriteFile(folder / "BoltMaterial.csv", kMaterials);
    WriteFile(folder / "cases.csv", kCases);

    ProgramRun run = RunProgram(tool, {"--list"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kListing);
    EXPECT_EQ(run.err, "");

    run = RunProgram(tool, {folder.Text("cases.csv")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kResults);
    EXPECT_EQ(run.err, kSummary);
  }
}

// The sizes, materials and cases files named on the command line, each in a
// folder of the name and itself carrying the name, in both option forms.
TEST(BatchFileNames, FilesNamedOnTheCommandLine) {
  for (const Name& name : kNames) {
    SCOPED_TRACE(name.label);
    const NamedFolder folder(name.text);
    const std::string base = name.text;
    WriteFile(folder / (base + " sizes.csv"), kSizes);
    WriteFile(folder / (base + ".materials"), kMaterials);
    WriteFile(folder / base, kCases);
    const std::string sizes = folder.Text(base + " sizes.csv");
    const std::string materials = folder.Text(base + ".materials");

    ProgramRun run = RunProgram(KARNWELL_BATCH_TOOL, {"--sizes", sizes, "--materials", materials, "--list"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kListing);
    EXPECT_EQ(run.err, "");

    run = RunProgram(KARNWELL_BATCH_TOOL, {"--sizes=" + sizes, "--materials=" + materials, folder.Text(base)});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kResults);
    EXPECT_EQ(run.err, kSummary);
  }
}

// A file that is not there is named in the message byte for byte as given,
// whichever of the three it is.
TEST(BatchFileNames, MissingFileIsNamedAsGiven) {
  for (const Name& name : kNames) {
    SCOPED_TRACE(name.label);
    const NamedFolder folder(name.text);
    WriteFile(folder / "sizes.csv", kSizes);
    WriteFile(folder / "materials.csv", kMaterials);
    const std::string missing = folder.Text(std::string("missing ") + name.text + ".csv");
    const std::string sizes = folder.Text("sizes.csv");
    const std::string materials = folder.Text("materials.csv");

    const std::vector<std::string> commandLines[] = {
        {"--sizes", missing, "--materials", materials, "--list"},
        {"--sizes", sizes, "--materials", missing, "--list"},
        {"--sizes", sizes, "--materials", materials, missing},
    };
    for (const std::vector<std::string>& arguments : commandLines) {
      const ProgramRun run = RunProgram(KARNWELL_BATCH_TOOL, arguments);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "Cannot open file " + missing + "\n");
    }
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
