// The data-file reading on arbitrary bytes: the bytes as the content of
// BoltData.csv and of BoltMaterial.csv, split into lines, comment lines
// dropped and the rows filled, with "." and with "," as decimal separator.
//
// Checked:
// - each table has exactly one row per non-comment line, the lines being
//   counted here by a separate walk over the bytes;
// - no line holds a line break or a NUL;
// - every row has a name and finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "data/BoltDataLoader.h"
#include "data/TextFileLines.h"
#include "text/TextUtils.h"

namespace {

using namespace karnwell;

[[noreturn]] void Fail(const char* what, std::size_t expected, std::size_t actual) {
  std::fprintf(stderr, "%s: expected %zu, got %zu\n", what, expected, actual);
  std::abort();
}

// Lines that are not comments: the text ends at a NUL; CR, LF and CR LF
// each end a line; a line starting with "#" is a comment; a break at the
// very end opens no further line.
std::size_t CountDataLines(std::string_view bytes) {
  std::size_t count = 0;
  bool lineOpen = false;  // a line has begun and not yet ended
  char previous = '\0';
  for (const char c : bytes) {
    if (c == '\0') break;
    if (c == '\n' && previous == '\r') {
      // the second half of a CR LF break
    } else if (c == '\r' || c == '\n') {
      if (!lineOpen) ++count;  // an empty line
      lineOpen = false;
    } else if (!lineOpen) {
      lineOpen = true;
      if (c != '#') ++count;
    }
    previous = c;
  }
  return count;
}

template <typename Table>
void CheckNames(const Table& table) {
  for (std::int32_t i = 0; i < table.Length(); ++i) {
    if (table[i].name.empty()) Fail("a row without a name", 1, 0);
  }
}

void CheckRows(const std::vector<AnsiString>& lines, std::size_t expectedRows) {
  BoltSizeTable sizes;
  FillBoltSizes(lines, sizes);
  if (static_cast<std::size_t>(sizes.Length()) != expectedRows) Fail("size rows", expectedRows, sizes.Length());
  CheckNames(sizes);
  for (std::int32_t i = 0; i < sizes.Length(); ++i) {
    if (!std::isfinite(sizes[i].area)) Fail("a size row with a non-finite area", 0, i);
  }

  BoltMaterialTable materials;
  FillBoltMaterials(lines, materials);
  if (static_cast<std::size_t>(materials.Length()) != expectedRows) {
    Fail("material rows", expectedRows, materials.Length());
  }
  CheckNames(materials);
  for (std::int32_t i = 0; i < materials.Length(); ++i) {
    if (!std::isfinite(materials[i].proof) || !std::isfinite(materials[i].ultimate)) {
      Fail("a material row with a non-finite strength", 0, i);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::vector<AnsiString> lines = SplitLines(bytes);
  for (const AnsiString& line : lines) {
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != AnsiString::npos) {
      Fail("a line holding a break or a NUL", 0, line.size());
    }
  }
  DropCommentLines(lines);
  const std::size_t expectedRows = CountDataLines(bytes);
  if (lines.size() != expectedRows) Fail("non-comment lines", expectedRows, lines.size());

  for (const char separator : {'.', ','}) {
    SetDecimalSeparator(separator);
    CheckRows(lines, expectedRows);
  }
  return 0;
}
