#include "data/TextFileLines.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "data/FilePath.h"
#include "text/Exceptions.h"
#include "text/TextViews.h"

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

void SplitLineViews(std::string_view text, std::vector<TextLine>& lines, bool dropComments) {
  text = text.substr(0, text.find('\0'));  // npos keeps the whole text
  lines.clear();
  // Most data lines are short; reserving for lines of 16 characters saves
  // most of the vector's regrowth without holding much more than needed.
  lines.reserve(text.size() / 16 + 1);
  constexpr std::size_t none = std::string_view::npos;
  // The next CR and the next LF at or after pos, each found once by
  // memchr and looked for again only once pos has passed it, so that a
  // text with only one kind of break is still read in one pass.
  std::size_t nextCr = text.find('\r');
  std::size_t nextLf = text.find('\n');
  std::size_t number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (nextCr != none && nextCr < pos) nextCr = text.find('\r', pos);
    if (nextLf != none && nextLf < pos) nextLf = text.find('\n', pos);
    const std::size_t end = std::min(std::min(nextCr, nextLf), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    ++number;
    if (!dropComments || !IsCommentLine(line)) lines.push_back({line, number});
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
}

std::vector<AnsiString> SplitLines(std::string_view text) {
  std::vector<TextLine> views;
  SplitLineViews(text, views, false);
  std::vector<AnsiString> lines;
  lines.reserve(views.size());
  for (const TextLine& line : views) lines.emplace_back(line.text);
  return lines;
}

std::string ReadFileText(const std::string& path) {
  FileHandle file = OpenForReading(path);
  if (!file) throw EFOpenError(path);

  // Room for the whole file at once where its size can be told, so that
  // the text is neither moved nor cleared twice; a file that grows on the
  // way, or one whose size cannot be told, is read on as ReadAllBytes
  // grows. Some file systems report a huge end for a directory, so a size
  // beyond any data file is not trusted.
  constexpr long kLargestTrustedSize = 1L << 30;
  std::size_t expected = 0;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    const long end = std::ftell(file.get());
    if (end > 0 && end <= kLargestTrustedSize) expected = static_cast<std::size_t>(end);
  }
  std::rewind(file.get());
  std::string content = ReadAllBytes(
      expected, [&file](char* buffer, std::size_t room) { return std::fread(buffer, 1, room, file.get()); });
  // A directory opens on some systems and only fails on reading, which
  // std::ferror reports; it counts as a file that cannot be opened.
  if (std::ferror(file.get())) throw EFOpenError(path);
  return content;
}

std::string ReadAllBytes(std::size_t expected, const std::function<std::size_t(char*, std::size_t)>& read) {
  constexpr std::size_t kChunk = std::size_t{1} << 16;
  // One byte more than expected, so that the end is seen without growing.
  std::string content(expected + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (content.size() == size) content.resize(std::max(content.size() * 2, size + kChunk));
    const std::size_t got = read(content.data() + size, content.size() - size);
    if (got == 0) break;
    size += got;
  }
  content.resize(size);
  return content;
}

std::vector<AnsiString> LoadLines(const std::string& path) { return SplitLines(ReadFileText(path)); }

void DropCommentLines(std::vector<AnsiString>& lines) {
  std::erase_if(lines, [](const AnsiString& line) { return IsCommentLine(line); });
}

}  // namespace karnwell
