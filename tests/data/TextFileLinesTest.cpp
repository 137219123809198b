#include "data/TextFileLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "text/Exceptions.h"

namespace karnwell {
namespace {

using Lines = std::vector<AnsiString>;
using namespace std::string_literals;

struct SplitCase {
  const char* what;
  std::string bytes;
  Lines lines;
};

const SplitCase kSplitCases[] = {
    {"empty text", "", {}},
    {"one line without a break", "M12,84.3", {"M12,84.3"}},
    {"LF at the end adds no line", "a\nb\n", {"a", "b"}},
    {"CR LF is one break", "a\r\nb\r\n", {"a", "b"}},
    {"CR alone is a break", "a\rb\r", {"a", "b"}},
    {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
    {"two breaks at the end give an empty line", "a\n\n", {"a", ""}},
    {"CR LF twice at the end", "a\r\n\r\n", {"a", ""}},
    {"a lone break is one empty line", "\n", {""}},
    {"empty lines between lines", "a\n\n\nb", {"a", "", "", "b"}},
    {"mixed breaks", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
    {"spaces stay", "  \n x ", {"  ", " x "}},
    {"NUL ends the text", "a\nb\0c\nd"s, {"a", "b"}},
    {"NUL at the start leaves nothing", "\0a\n"s, {}},
    {"NUL right after a break", "a\n\0b"s, {"a"}},
    {"byte-order mark is part of the first line", "\xEF\xBB\xBF# sizes\nM12,84.3",
     {"\xEF\xBB\xBF# sizes", "M12,84.3"}},
    {"bytes above 127 are kept", "M\xE9,1\n", {"M\xE9,1"}},
};

TEST(SplitLines, BreaksNulAndBytes) {
  for (const SplitCase& c : kSplitCases) {
    EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.what;
  }
}

TEST(LoadLines, ReadsTheFileByteForByte) {
  // Each file-level case, written exactly and read back, gives what
  // splitting its bytes gives: no break is translated, nothing skipped.
  test::ScratchDirectory dir;
  for (const SplitCase& c : kSplitCases) {
    EXPECT_EQ(LoadLines(dir.Write("data.csv", c.bytes)), c.lines) << c.what;
  }
}

TEST(LoadLines, ReadsAFileLargerThanOneReadChunk) {
  test::ScratchDirectory dir;
  std::string bytes;
  Lines expected;
  for (int i = 0; i < 20000; ++i) {
    expected.push_back("M" + std::to_string(i) + ",58." + std::to_string(i % 10));
    bytes += expected.back() + "\r\n";
  }
  ASSERT_GT(bytes.size(), 3u * 65536u);
  EXPECT_EQ(LoadLines(dir.Write("big.csv", bytes)), expected);
}

// A source of size bytes, given in pieces of at most piece bytes, byte i
// being i % 251. It tallies what the reader's growing cost: each time the
// reader hands it a buffer that has moved, everything given before was
// carried over to the new one.
class CountingSource {
 public:
  CountingSource(std::size_t size, std::size_t piece) : size_(size), piece_(piece) {}

  std::size_t operator()(char* buffer, std::size_t room) {
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(buffer) - given_;
    if (given_ > 0 && start != start_) carried_ += given_;
    start_ = start;
    // A reader whose cost has run far past linear is stopped here, so
    // that it fails quickly rather than slowly.
    if (carried_ > 4 * size_) return 0;
    const std::size_t count = std::min({room, piece_, size_ - given_});
    std::size_t value = given_ % 251;
    for (std::size_t i = 0; i < count; ++i) {
      buffer[i] = static_cast<char>(value);
      if (++value == 251) value = 0;
    }
    given_ += count;
    return count;
  }

  std::size_t Carried() const { return carried_; }

 private:
  std::size_t size_;
  std::size_t piece_;
  std::size_t given_ = 0;
  std::size_t carried_ = 0;
  std::uintptr_t start_ = 0;
};

TEST(ReadAllBytes, GivesEveryByteHoweverItArrives) {
  const struct {
    const char* what;
    std::size_t expected, size, piece;
  } kCases[] = {
      {"nothing", 0, 0, 1},
      {"size told", 1000, 1000, 1000},
      {"size told, in small pieces", 1000, 1000, 7},
      {"size not told", 0, 1000, 1000},
      {"size not told, byte by byte", 0, 300, 1},
      {"more than told", 10, 200000, 4096},
      {"less than told", 5000, 1234, 100},
      {"not told, past one chunk", 0, 3 * 65536 + 17, 65536},
  };
  for (const auto& c : kCases) {
    CountingSource source(c.size, c.piece);
    const std::string bytes = ReadAllBytes(c.expected, std::ref(source));
    ASSERT_EQ(bytes.size(), c.size) << c.what;
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) wrong += bytes[i] != static_cast<char>(i % 251) ? 1 : 0;
    EXPECT_EQ(wrong, 0U) << c.what;
  }
}

TEST(ReadAllBytes, ALargeSourceOfUntoldSizeCostsInProportionToItsSize) {
  // 8 and 64 MiB from a source whose size is not told (a pipe, a file
  // that grows). A buffer that doubles carries over about the size in
  // all, a buffer that grows by a fixed step carries over its square.
  std::size_t carried[2] = {};
  const std::size_t sizes[2] = {std::size_t{8} << 20, std::size_t{64} << 20};
  for (int i = 0; i < 2; ++i) {
    CountingSource source(sizes[i], sizes[i]);
    EXPECT_EQ(ReadAllBytes(0, std::ref(source)).size(), sizes[i]);
    carried[i] = source.Carried();
    EXPECT_LE(carried[i], 2 * sizes[i]) << sizes[i];
  }
  // Eight times the size: at most about eight times the cost, where a
  // square would give 64 times.
  EXPECT_GT(carried[0], 0U);
  EXPECT_LE(carried[1], 12 * carried[0]);
}

void ExpectOpenError(const std::string& path) {
  try {
    (void)LoadLines(path);
    ADD_FAILURE() << "no exception for " << path;
  } catch (const EFOpenError& error) {
    EXPECT_EQ(error.Message(), "Cannot open file " + path);
  }
}

TEST(LoadLines, MissingFileRaisesOpenErrorWithTheFullPath) {
  test::ScratchDirectory dir;
  ExpectOpenError(dir.PathOf("BoltData.csv"));
}

TEST(LoadLines, DirectoryRaisesOpenError) {
  test::ScratchDirectory dir;
  std::filesystem::create_directory(dir.PathOf("BoltData.csv"));
  ExpectOpenError(dir.PathOf("BoltData.csv"));
}

TEST(LoadLines, UnreadableFileRaisesOpenError) {
  test::ScratchDirectory dir;
  const std::string path = dir.Write("BoltData.csv", "M12,84.3\n");
  std::filesystem::permissions(path, std::filesystem::perms::none);
  if (std::ifstream(path).is_open()) {
    GTEST_SKIP() << "removing read permission does not stop this user (root?) reading";
  }
  ExpectOpenError(path);
}

TEST(DropCommentLines, DropsOnlyLinesStartingWithHash) {
  Lines lines = {"# sizes",      "M12,84.3", "#",  "  # M12,84.3", "",
                 "M16#,157",     "#M20,245", " ", "\xEF\xBB\xBF# sizes"};
  DropCommentLines(lines);
  EXPECT_EQ(lines, (Lines{"M12,84.3", "  # M12,84.3", "", "M16#,157", " ", "\xEF\xBB\xBF# sizes"}));

  Lines onlyComments = {"# a", "#", "##"};
  DropCommentLines(onlyComments);
  EXPECT_TRUE(onlyComments.empty());
}

}  // namespace
}  // namespace karnwell
