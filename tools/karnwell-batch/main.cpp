// karnwell-batch: checks a whole table of bolt load cases from the command
// line with the window's data files and calculation.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <filesystem>

#include "data/FilePath.h"
#define KARNWELL_ISATTY _isatty
#define KARNWELL_FILENO _fileno
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <unistd.h>
#define KARNWELL_ISATTY isatty
#define KARNWELL_FILENO fileno
#endif

#include "karnwell-batch/BatchTool.h"
#include "karnwell-batch/ToolDirectory.h"
#include "loadset/CaseRun.h"

namespace {

// The command line, program name first. On Windows it is taken in UTF-16
// and each argument turned into UTF-8, the core's form of a file name, so
// that a file named in any language can be given; argv holds only what the
// ANSI code page can say.
std::vector<std::string> CommandLine(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(karnwell::PathText(std::filesystem::path(wide[i])));
    LocalFree(wide);
    return arguments;
  }
#endif
  return std::vector<std::string>(argv, argv + argc);
}

#ifdef __EMSCRIPTEN__
// Under node, emscripten's C library takes every standard stream for a
// terminal; node itself knows.
EM_JS(int, NodeErrorIsTerminal, (), { return require('tty').isatty(2) ? 1 : 0; });
#endif

// Whether standard error is a terminal, where progress is shown.
bool ErrorIsTerminal() {
#ifdef __EMSCRIPTEN__
  return NodeErrorIsTerminal() != 0;
#else
  return KARNWELL_ISATTY(KARNWELL_FILENO(stderr)) != 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Bytes in and out: the CSV reader handles every line break, and what the
  // tool writes reaches its streams unchanged, with no "\r" put before "\n".
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  try {
    const std::vector<std::string> commandLine = CommandLine(argc, argv);
    const std::vector<std::string> arguments(commandLine.begin() + (commandLine.empty() ? 0 : 1), commandLine.end());
    karnwell::batch::BatchStreams streams{std::cin, std::cout, std::cerr, ErrorIsTerminal()};
    return karnwell::batch::RunBatchTool(
        arguments, karnwell::batch::ToolDirectory(commandLine.empty() ? nullptr : commandLine.front().c_str()),
        streams);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return karnwell::loadset::kExitErrorOrCannotRun;
  }
}
