#include "loadset/HashingInput.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace karnwell::loadset {

void HashingInput::Take(const char* bytes, std::streamsize count) {
  bytesRead_ += static_cast<std::uint64_t>(count);
  if (digesting_) digest_.Update(std::string_view(bytes, static_cast<std::size_t>(count)));
}

HashingInput::int_type HashingInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const std::streamsize count = source_.sgetn(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  if (count <= 0) return traits_type::eof();
  Take(buffer_.data(), count);
  setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
  return traits_type::to_int_type(*gptr());
}

std::streamsize HashingInput::xsgetn(char* bytes, std::streamsize count) {
  // Bytes already fetched by underflow() come first; they are counted.
  const std::streamsize buffered = std::min<std::streamsize>(count, egptr() - gptr());
  if (buffered > 0) {
    std::memcpy(bytes, gptr(), static_cast<std::size_t>(buffered));
    gbump(static_cast<int>(buffered));
  }
  std::streamsize done = buffered;
  if (done < count) {
    const std::streamsize got = source_.sgetn(bytes + done, count - done);
    if (got > 0) {
      Take(bytes + done, got);
      done += got;
    }
  }
  return done;
}

}  // namespace karnwell::loadset
