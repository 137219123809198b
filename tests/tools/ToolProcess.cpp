#include "ToolProcess.h"

#include <cstdlib>

#include "ScratchDirectory.h"
#include "ShellCommand.h"

namespace karnwell::loadset::test {

using karnwell::test::ScratchDirectory;
namespace {

// One argument for the shell, taken literally.
std::string Quoted(const std::string& argument) {
#ifdef _WIN32
  return "\"" + argument + "\"";
#else
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
#endif
}

}  // namespace

std::string BuiltToolPath() { return KARNWELL_BATCH_TOOL; }

std::string RunnerPrefix() {
  const std::string runner = KARNWELL_TOOL_RUNNER;
  return runner.empty() ? runner : runner + " ";
}

ToolRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& standardInput, const std::string& standardOutputPath) {
  ScratchDirectory streams;
  const std::string in = streams.Write("stdin", standardInput);
  std::string command = RunnerPrefix() + Quoted(program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  const std::string out = standardOutputPath.empty() ? streams.PathOf("stdout") : standardOutputPath;
  command += " <" + Quoted(in) + " >" + Quoted(out) + " 2>" + Quoted(streams.PathOf("stderr"));
#ifdef _WIN32
  // cmd.exe strips the outermost quotes of the whole line.
  command = "\"" + command + "\"";
#endif
  ToolRun run;
#ifdef _WIN32
  run.status = std::system(command.c_str());
#else
  run.status = karnwell::test::RunShellCommand(command);
#endif
  if (standardOutputPath.empty()) run.out = streams.Read("stdout");
  run.err = streams.Read("stderr");
  return run;
}

}  // namespace karnwell::loadset::test
