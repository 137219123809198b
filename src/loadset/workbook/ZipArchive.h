// A ZIP archive held whole in memory, read with minizip one part (member)
// at a time, each part inflated in chunks as it is asked for. Nothing the
// archive says about itself is trusted: a part is refused once it inflates
// past its cap or far past its compressed size, and at its end its size and
// CRC-32 must be what the archive says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace karnwell::loadset {

class ZipArchive {
 public:
  // Opens the archive whose whole file is bytes; null, with error set, when
  // they are no ZIP archive (or one cut short).
  static std::unique_ptr<ZipArchive> Open(std::string bytes, std::string& error);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Whether the archive holds a part of this name (compared without regard
  // to ASCII case, as part names are).
  bool Has(const std::string& name);

  // Starts reading the part name, which may inflate to at most maxBytes
  // and at most ratio × its compressed size past graceBytes; ends the
  // reading of any part before. False, with error set, when the archive has
  // no such part or cannot give it (encrypted, compressed other than by
  // deflate, damaged).
  bool OpenPart(const std::string& name, std::uint64_t maxBytes, std::uint64_t ratio, std::uint64_t graceBytes,
                std::string& error);

  // Inflates up to size bytes of the open part into buffer: how many, 0 at
  // the part's checked end, or -1 when it breaks off, with Error() saying why
  // (a clause naming the part, e.g. "the compressed data of xl/workbook.xml
  // is damaged"). A part past its limits gives its bytes up to them first.
  std::ptrdiff_t Read(char* buffer, std::size_t size);
  const std::string& Error() const noexcept { return error_; }

  // The bytes and the read position in them, as minizip's file functions
  // see them.
  struct Memory {
    const unsigned char* data = nullptr;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
  };

 private:
  ZipArchive() = default;
  std::ptrdiff_t Fail(std::string reason);
  void ClosePart();

  std::string bytes_;
  Memory memory_;
  void* zip_ = nullptr;  // minizip's unzFile
  bool partOpen_ = false;
  std::string partName_;
  std::uint64_t inflated_ = 0;
  std::uint64_t declaredSize_ = 0;
  std::uint64_t allowed_ = 0;  // the most bytes the part may inflate to
  std::string limitText_;      // why, when it inflates to more
  bool pastLimit_ = false;
  std::string error_;
};

}  // namespace karnwell::loadset
