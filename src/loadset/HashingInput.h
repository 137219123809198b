// A read-only stream buffer that passes on the bytes of another, counts them
// and, when asked, digests them with SHA-256 as they go: the count tells a
// watcher how far the run has read, the digest lets the report name the
// exact cases it read, from a file or from standard input, in the same one
// pass.
#pragma once

#include <array>
#include <cstdint>
#include <streambuf>
#include <string>

#include "data/Sha256.h"

namespace karnwell::loadset {

class HashingInput : public std::streambuf {
 public:
  explicit HashingInput(std::streambuf& source, bool digest = true) : source_(source), digesting_(digest) {}

  // How many bytes have been taken from the source so far.
  std::uint64_t BytesRead() const { return bytesRead_; }

  // The digest of every byte read so far, as 64 hex digits; call once, at
  // the end.
  std::string HexDigest() { return digest_.HexDigest(); }

 protected:
  int_type underflow() override;
  // Reads straight into the caller's buffer, as the CSV reader asks.
  std::streamsize xsgetn(char* bytes, std::streamsize count) override;

 private:
  // Counts and, when digesting, digests bytes just taken from the source.
  void Take(const char* bytes, std::streamsize count);

  std::streambuf& source_;
  bool digesting_;
  std::uint64_t bytesRead_ = 0;
  Sha256 digest_;
  std::array<char, 64 * 1024> buffer_;
};

}  // namespace karnwell::loadset
