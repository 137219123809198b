// The example in --help is a real run with the shipped data files: run it
// again and compare, so that the help never shows stale numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "ToolProcess.h"

namespace karnwell::loadset::test {

using karnwell::test::ScratchDirectory;
namespace {

struct Example {
  std::string file;                    // the cases file's name
  std::string cases;
  std::vector<std::string> arguments;  // the options before the file
  std::string output;
  int status = -1;
};

// Reads each example of the help: the lines indented by two spaces, split
// at the shell prompts "$ cat FILE", "$ karnwell-batch [OPTIONS] FILE" (on
// lines that end in a backslash while it goes on) and "$ echo $?".
std::vector<Example> ExamplesIn(const std::string& help) {
  std::vector<Example> examples;
  std::istringstream lines(help);
  std::string line;
  std::string* target = nullptr;
  while (std::getline(lines, line)) {
    if (line.rfind("  ", 0) != 0) {
      target = nullptr;
      continue;
    }
    line.erase(0, 2);
    if (line.starts_with("$ cat ")) {
      examples.push_back(Example{line.substr(6), {}, {}, {}, -1});
      target = &examples.back().cases;
    } else if (line.starts_with("$ karnwell-batch ") && !examples.empty()) {
      // A command too long for one line goes on after a backslash.
      std::string command = line;
      while (command.ends_with(" \\") && std::getline(lines, line)) {
        command.pop_back();
        command += line;
      }
      std::istringstream words(command.substr(17));
      for (std::string word; words >> word;) examples.back().arguments.push_back(word);
      if (!examples.back().arguments.empty() && examples.back().arguments.back() == examples.back().file) {
        examples.back().arguments.pop_back();
      }
      target = &examples.back().output;
    } else if (line == "$ echo $?" && !examples.empty()) {
      target = nullptr;
      std::getline(lines, line);
      examples.back().status = std::stoi(line);
    } else if (target != nullptr) {
      *target += line + "\n";
    }
  }
  return examples;
}

TEST(HelpExample, EachIsWhatTheToolPrintsWithTheShippedFiles) {
  const std::vector<Example> examples = ExamplesIn(RunTool({"--help"}).out);
  ASSERT_EQ(examples.size(), 3u);
  for (const Example& example : examples) {
    ASSERT_FALSE(example.cases.empty()) << example.file;
    ASSERT_FALSE(example.output.empty()) << example.file;
    ScratchDirectory dir;
    const std::string resources = KARNWELL_RESOURCES_DIR;
    std::vector<std::string> arguments = {"--sizes", resources + "/BoltData.csv", "--materials",
                                          resources + "/BoltMaterial.csv"};
    if (std::find(example.arguments.begin(), example.arguments.end(), "--method") != example.arguments.end()) {
      arguments.insert(arguments.end(), {"--geometry", resources + "/BoltGeometry.csv"});
    }
    arguments.insert(arguments.end(), example.arguments.begin(), example.arguments.end());
    arguments.push_back(dir.Write(example.file, example.cases));
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.out, example.output) << example.file;
    EXPECT_EQ(run.status, example.status) << example.file;
  }
}

}  // namespace
}  // namespace karnwell::loadset::test
