// A load set checked in the page's worker as karnwell-batch checks it: the
// same arguments, the shipped data files in a folder of their own that
// stands for the one beside the program, the results handed on in pieces
// as they are written, so that memory does not grow with the set.
#pragma once

#include <string>
#include <vector>

namespace karnwell::page {

// The folder of the module's in-memory file system that holds the shipped
// data files, where karnwell-batch finds its defaults beside itself.
inline constexpr const char* kProgramFolder = "/karnwell";

struct LoadSetRun {
  int status = 0;       // karnwell-batch's exit status
  std::string summary;  // what it writes to standard error
};

// Runs karnwell-batch with these arguments (after the program name); what
// it writes to standard output goes to the page in pieces
// (karnwell_page_results_out).
LoadSetRun RunPageLoadSet(const std::vector<std::string>& arguments);

}  // namespace karnwell::page
