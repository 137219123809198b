/*
 * Joins program name, version and commit into one newline-ended line.
 */
#include "loadset/ProgramVersion.h"

#include "karnwell/SourceCommit.h"

namespace karnwell::loadset {

const char* const kVersionText = "karnwell-batch " KARNWELL_VERSION " (commit " KARNWELL_SOURCE_COMMIT ")\n";

}  // namespace karnwell::loadset
