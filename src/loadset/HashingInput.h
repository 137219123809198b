// A read-only stream buffer that passes on the bytes of another and digests
// them with SHA-256 as they go, so that the report can name the exact
// cases it read, from a file or from standard input, in the same one pass.
#pragma once

#include <array>
#include <streambuf>
#include <string>

#include "data/Sha256.h"

namespace karnwell::batch {

class HashingInput : public std::streambuf {
 public:
  explicit HashingInput(std::streambuf& source) : source_(source) {}

  // The digest of every byte read so far, as 64 hex digits; call once, at
  // the end.
  std::string HexDigest() { return digest_.HexDigest(); }

 protected:
  int_type underflow() override;
  // Reads straight into the caller's buffer, as the CSV reader asks.
  std::streamsize xsgetn(char* bytes, std::streamsize count) override;

 private:
  std::streambuf& source_;
  Sha256 digest_;
  std::array<char, 64 * 1024> buffer_;
};

}  // namespace karnwell::batch
