// Runs one command line through /bin/sh, as std::system does, and gives its
// exit status (-1 when it did not exit normally). Built for WebAssembly and
// run under node, whose C library starts no process, the command goes to
// node's child_process instead, so that the tests start the tool there too.
#pragma once

#include <string>

namespace karnwell::test {

int RunShellCommand(const std::string& command);

}  // namespace karnwell::test
