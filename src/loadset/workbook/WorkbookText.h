// Pieces of the workbook reader's messages. Text taken from a workbook
// (sheet names, cell references, error values) may be anything: it is
// shown shortened and without control characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace karnwell::loadset {

// A number of bytes: "2 GiB", "128 KiB", or "100 bytes" when no larger unit
// divides it.
std::string ByteCountText(std::uint64_t bytes);

// text with each control character as "?" and, past 64 bytes, cut at a
// character's start and ended with "...".
std::string Shown(std::string_view text);
// Shown(text) in double quotes.
std::string Quoted(std::string_view text);

}  // namespace karnwell::loadset
