#include "data/Sha256.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ScratchDirectory.h"

namespace karnwell {
namespace {

struct DigestCase {
  std::string bytes;
  const char* hex;
};

// The FIPS 180-4 examples, and lengths on each side of the padding's
// block boundary (55, 56 and 64 bytes), against digests from sha256sum.
const DigestCase kCases[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256, MatchesKnownDigests) {
  for (const DigestCase& c : kCases) EXPECT_EQ(Sha256Hex(c.bytes), c.hex) << c.bytes.size() << " bytes";
}

TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
  const std::string whole = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq" + std::string(200, '\xff');
  for (std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                            whole.size()}) {
    Sha256 digest;
    digest.Update(std::string_view(whole).substr(0, split));
    digest.Update(std::string_view(whole).substr(split));
    EXPECT_EQ(digest.HexDigest(), Sha256Hex(whole)) << "split at " << split;
  }
}

// Where the processor has SHA instructions, they give the portable code's
// state for any blocks from any state.
TEST(Sha256, TheProcessorsInstructionsGiveThePortableState) {
  if (!sha256_detail::ProcessorCanCompress()) GTEST_SKIP() << "no SHA instructions on this processor";
  std::mt19937_64 random(20261215);
  std::array<unsigned char, 64 * 9> blocks;
  for (int trial = 0; trial < 2000; ++trial) {
    std::array<std::uint32_t, 8> portable;
    for (std::uint32_t& word : portable) word = static_cast<std::uint32_t>(random());
    for (unsigned char& byte : blocks) byte = static_cast<unsigned char>(random());
    std::array<std::uint32_t, 8> onProcessor = portable;
    const std::size_t count = 1 + trial % 9;
    sha256_detail::CompressPortable(portable, blocks.data(), count);
    sha256_detail::CompressOnProcessor(onProcessor, blocks.data(), count);
    ASSERT_EQ(onProcessor, portable) << "trial " << trial << ", " << count << " blocks";
  }
}

TEST(Sha256, DigestsAFileByItsBytes) {
  const test::ScratchDirectory scratch;
  EXPECT_EQ(FileSha256Hex(scratch.Write("data.csv", "abc")), kCases[1].hex);
  EXPECT_EQ(FileSha256Hex(scratch.Write("large.csv", kCases[6].bytes)), kCases[6].hex);
  EXPECT_EQ(FileSha256Hex(scratch.PathOf("missing.csv")), std::nullopt);
}

}  // namespace
}  // namespace karnwell
