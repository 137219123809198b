#include "data/TextFileLines.h"

#include <cstdio>
#include <memory>

#include "data/FilePath.h"
#include "text/Exceptions.h"

namespace karnwell {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens for reading only, in binary mode so that no line break is
// translated, by a name in any language (see data/FilePath.h).
FileHandle OpenForReading(const std::string& path) { return FileHandle(OpenFileForReading(path)); }

}  // namespace

std::vector<AnsiString> SplitLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));  // npos keeps the whole text

  std::vector<AnsiString> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return lines;
}

std::vector<AnsiString> LoadLines(const std::string& path) {
  FileHandle file = OpenForReading(path);
  if (!file) throw EFOpenError(path);

  // A directory opens on some systems and only fails on reading, which
  // std::ferror reports; it counts as a file that cannot be opened.
  std::string content;
  std::vector<char> chunk(std::size_t{1} << 16);
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0;) {
    content.append(chunk.data(), got);
  }
  if (std::ferror(file.get())) throw EFOpenError(path);

  return SplitLines(content);
}

void DropCommentLines(std::vector<AnsiString>& lines) {
  std::erase_if(lines, [](const AnsiString& line) { return LeftText(line, 1) == "#"; });
}

}  // namespace karnwell
