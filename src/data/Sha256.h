// SHA-256 (FIPS 180-4) of bytes and of files, written as 64 lowercase hex
// digits: how the batch tool names the exact input files a result came from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karnwell {

namespace sha256_detail {
// The compression of whole 64-byte blocks into the state: in portable code,
// and with the processor's SHA instructions where it has them (x86-64 with
// SHA-NI). Both give the same state; the class picks the faster.
void CompressPortable(std::array<std::uint32_t, 8>& state, const unsigned char* blocks, std::size_t count);
bool ProcessorCanCompress();
void CompressOnProcessor(std::array<std::uint32_t, 8>& state, const unsigned char* blocks, std::size_t count);
}  // namespace sha256_detail

// Digests bytes given in any number of pieces.
class Sha256 {
 public:
  Sha256();
  void Update(std::string_view bytes);
  // The digest of everything given so far; the object is spent afterwards.
  std::string HexDigest();

 private:
  void Compress(const unsigned char* blocks, std::size_t count);

  std::array<std::uint32_t, 8> state_;
  std::array<unsigned char, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // in bytes
};

std::string Sha256Hex(std::string_view bytes);

// The digest of a file's bytes, the file named as the core names files
// (FilePath.h); none when it cannot be opened or read.
std::optional<std::string> FileSha256Hex(const std::string& utf8Path);

}  // namespace karnwell
