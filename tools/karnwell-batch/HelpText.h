// What karnwell-batch --help prints.
#pragma once

namespace karnwell::batch {

extern const char* const kHelpText;

}  // namespace karnwell::batch
