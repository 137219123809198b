#include "ShellCommand.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The shell's standard streams are the test's own, as with std::system.
EM_JS(int, NodeShellCommand, (const char* command), {
  const result = require('child_process').spawnSync('/bin/sh', ['-c', UTF8ToString(command)], {stdio : 'inherit'});
  return result.status === null ? -1 : result.status;
});
#else
#include <cstdlib>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#endif

namespace karnwell::test {

int RunShellCommand(const std::string& command) {
#ifdef __EMSCRIPTEN__
  return NodeShellCommand(command.c_str());
#elif defined(_WIN32)
  return std::system(command.c_str());
#else
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
}

}  // namespace karnwell::test
