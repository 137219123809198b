// Runs the built karnwell-batch as a separate process, as a script would.
#pragma once

#include <string>
#include <vector>

namespace karnwell::loadset::test {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The built tool, as given by the build.
std::string BuiltToolPath();

// What a program built for another CPU is started through (the emulator
// and its arguments, then a space), or nothing.
std::string RunnerPrefix();

// Runs program with arguments, standardInput fed on its standard input, and
// collects both output streams byte for byte and the exit status. With
// standardOutputPath, standard output goes to that file or device instead
// and out stays empty.
ToolRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& standardInput = {}, const std::string& standardOutputPath = {});

inline ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& standardInput = {}) {
  return RunProgram(BuiltToolPath(), arguments, standardInput);
}

}  // namespace karnwell::loadset::test
