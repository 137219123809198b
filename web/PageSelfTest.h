// The self-test of karnwell-batch run in the page: the reference cases
// through the page's own calculation and number texts, then the data files
// the page uses now: named as lying in the page's folder when they are the
// ones it carries, else by where the page read them.
#pragma once

#include <string>
#include <string_view>

namespace karnwell::page {

// The data files in use: their bytes as shipped or as the user opened them,
// and the name of the file the user opened (empty for the shipped one).
struct PageSelfTestFiles {
  std::string_view sizes;
  std::string_view materials;
  std::string_view sizesOpenedFrom;
  std::string_view materialsOpenedFrom;
};

// Writes the data files in use into directory of the module's in-memory
// file system and returns what karnwell-batch --self-test prints when it
// lies in directory beside the same files; when the user opened one, the
// data files' part is headed by where each was read instead, since they
// lie in no folder beside a program. The decimal separator the page uses
// is kept.
std::string PageSelfTest(const std::string& directory, const PageSelfTestFiles& files);

}  // namespace karnwell::page
