// The directory that holds the running program, where its data files lie.
#pragma once

#include <string>

namespace karnwell::batch {

// The real directory of the running executable, links resolved, so that a
// link to the program elsewhere still finds the files beside the program
// itself, as a file name of the core (UTF-8 on Windows, see
// data/FilePath.h). argv0, a name of the same kind, is the fallback when the
// system cannot say.
std::string ToolDirectory(const char* argv0);

}  // namespace karnwell::batch
