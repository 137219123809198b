// Reading a data file as lines of single-byte text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextUtils.h"

namespace karnwell {

// Splits text into lines: CR, LF and CR LF each end a line and belong to
// none; a break at the very end adds no line; an empty line is a line; a NUL
// byte ends the text. No byte-order mark or other encoding is recognised.
std::vector<AnsiString> SplitLines(std::string_view text);

// One line of a text: a view into the text, and the line's number in it,
// counted from 1 as SplitLines counts lines.
struct TextLine {
  std::string_view text;
  std::size_t number = 0;
};

// SplitLines as views into text, leaving out comment lines (those whose
// first character is "#") when dropComments is set. Replaces lines.
void SplitLineViews(std::string_view text, std::vector<TextLine>& lines, bool dropComments);

// Everything read gives, as one string. read(buffer, room) puts at most
// room bytes at buffer and returns how many it put, 0 at the end; it is
// always handed the place right after what it gave before, in the string
// that is returned. Room for expected bytes (0 when not known) is made at
// once; beyond that the string doubles, so that reading costs time in
// proportion to its size however the bytes arrive.
std::string ReadAllBytes(std::size_t expected, const std::function<std::size_t(char*, std::size_t)>& read);

// The whole file as bytes. A file that cannot be opened (missing,
// unreadable, a directory) raises EFOpenError naming path.
std::string ReadFileText(const std::string& path);

// Reads the whole file and splits it as SplitLines does. A file that cannot
// be opened (missing, unreadable, a directory) raises EFOpenError naming path.
std::vector<AnsiString> LoadLines(const std::string& path);

// Removes every line whose first character is "#"; the others keep their order.
void DropCommentLines(std::vector<AnsiString>& lines);

}  // namespace karnwell
