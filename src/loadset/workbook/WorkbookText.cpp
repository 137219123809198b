/*
 * Formats byte counts and workbook text for the reader's messages; quoting builds on the same
 * shortening and masking.
 */
#include "loadset/workbook/WorkbookText.h"

#include <iterator>

namespace karnwell::loadset {

std::string ByteCountText(std::uint64_t bytes) {
  static constexpr const char* kUnits[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
  std::size_t unit = 0;
  // Only exact multiples move up a unit: 1536 stays "1536 bytes", while 3145728 is divided twice
  // and gives "3 MiB".
  while (unit + 1 < std::size(kUnits) && bytes >= 1024 && bytes % 1024 == 0) {
    bytes /= 1024;
    ++unit;
  }
  return std::to_string(bytes) + " " + kUnits[unit];
}

std::string Shown(std::string_view text) {
  constexpr std::size_t kLongest = 64;
  std::size_t length = text.size();
  if (length > kLongest) {
    // A two-byte character at bytes 63 and 64 moves the cut back to 63.
    length = kLongest;
    // Back to the first byte of a UTF-8 character.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::string shown;
  for (const char c : text.substr(0, length)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  if (length < text.size()) shown += "...";
  return shown;
}

std::string Quoted(std::string_view text) { return "\"" + Shown(text) + "\""; }

}  // namespace karnwell::loadset
