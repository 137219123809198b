// The program's name and version as --version, the report and the
// self-test name it.
#pragma once

namespace karnwell::loadset {

// The program's name and the version it was built as, on one line.
extern const char* const kVersionText;

}  // namespace karnwell::loadset
