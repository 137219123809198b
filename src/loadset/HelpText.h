// What karnwell-batch --help and --version print.
#pragma once

namespace karnwell::batch {

extern const char* const kHelpText;
// The program's name and the version it was built as, on one line.
extern const char* const kVersionText;

}  // namespace karnwell::batch
