// The self-test of karnwell-batch run in the page: the reference cases
// through the page's own calculation and number texts, then the data files
// the page uses now, named as lying in the page's folder.
#pragma once

#include <string>
#include <string_view>

namespace karnwell::page {

// Writes the data files in use (their bytes as shipped or as the user
// opened them) into directory of the module's in-memory file system and
// returns what karnwell-batch --self-test prints when it lies in directory
// beside the same files. The decimal separator the page uses is kept.
std::string PageSelfTest(const std::string& directory, std::string_view sizesFile, std::string_view materialsFile);

}  // namespace karnwell::page
