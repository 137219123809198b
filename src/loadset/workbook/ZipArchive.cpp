#include "loadset/workbook/ZipArchive.h"

#include <unzip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "loadset/workbook/WorkbookText.h"

namespace karnwell::loadset {
namespace {

// minizip reads the archive through these file functions, from the bytes
// in memory; the stream they are given is the archive's Memory.
ZipArchive::Memory& MemoryOf(voidpf stream) { return *static_cast<ZipArchive::Memory*>(stream); }

voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int mode) {
  return (mode & ZLIB_FILEFUNC_MODE_READ) != 0 ? opaque : nullptr;
}

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  ZipArchive::Memory& memory = MemoryOf(stream);
  const std::uint64_t count = std::min<std::uint64_t>(size, memory.size - memory.position);
  std::memcpy(buffer, memory.data + memory.position, static_cast<std::size_t>(count));
  memory.position += count;
  return static_cast<uLong>(count);
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) { return MemoryOf(stream).position; }

long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  ZipArchive::Memory& memory = MemoryOf(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = memory.position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = memory.size; break;
    default: return -1;
  }
  // Offsets come from the archive's headers: one outside the file is damage.
  if (offset > memory.size - base) return -1;
  memory.position = base + offset;
  return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK MemoryError(voidpf, voidpf) { return 0; }

// Part names are compared without regard to ASCII case.
constexpr int kCaseInsensitive = 2;

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::Open(std::string bytes, std::string& error) {
  std::unique_ptr<ZipArchive> archive(new ZipArchive());
  archive->bytes_ = std::move(bytes);
  archive->memory_ = {reinterpret_cast<const unsigned char*>(archive->bytes_.data()), archive->bytes_.size(), 0};
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenMemory;
  functions.zread_file = ReadMemory;
  functions.zwrite_file = WriteMemory;
  functions.ztell64_file = TellMemory;
  functions.zseek64_file = SeekMemory;
  functions.zclose_file = CloseMemory;
  functions.zerror_file = MemoryError;
  functions.opaque = &archive->memory_;
  archive->zip_ = unzOpen2_64("workbook", &functions);
  if (archive->zip_ == nullptr) {
    error = "the file is not a ZIP archive, or one cut short";
    return nullptr;
  }
  return archive;
}

ZipArchive::~ZipArchive() {
  ClosePart();
  if (zip_ != nullptr) unzClose(zip_);
}

void ZipArchive::ClosePart() {
  if (partOpen_) unzCloseCurrentFile(zip_);
  partOpen_ = false;
}

bool ZipArchive::Has(const std::string& name) {
  ClosePart();
  return unzLocateFile(zip_, name.c_str(), kCaseInsensitive) == UNZ_OK;
}

bool ZipArchive::OpenPart(const std::string& name, std::uint64_t maxBytes, std::uint64_t ratio,
                          std::uint64_t graceBytes, std::string& error) {
  ClosePart();
  error_.clear();
  if (unzLocateFile(zip_, name.c_str(), kCaseInsensitive) != UNZ_OK) {
    error = "the archive holds no " + name;
    return false;
  }
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    error = "the archive's entry for " + name + " is damaged";
    return false;
  }
  // Bit 0: encrypted; bit 6: strong encryption.
  if ((info.flag & 0x41) != 0) {
    error = name + " is encrypted";
    return false;
  }
  if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
    error = name + " is compressed with method " + std::to_string(info.compression_method) +
            ", where workbooks use deflate (8) or none (0)";
    return false;
  }
  if (info.compressed_size > memory_.size || unzOpenCurrentFile(zip_) != UNZ_OK) {
    error = "the archive's entry for " + name + " is damaged";
    return false;
  }
  partOpen_ = true;
  partName_ = name;
  inflated_ = 0;
  declaredSize_ = info.uncompressed_size;
  // The most bytes within ratio × the compressed size (past the grace),
  // and within the cap: a part that inflates past them is cut off at the
  // first byte beyond, wherever the reads fall.
  ratio = std::max<std::uint64_t>(ratio, 1);
  const std::uint64_t compressed = info.compressed_size;
  const std::uint64_t withinRatio =
      compressed + 1 > UINT64_MAX / ratio ? UINT64_MAX : ratio * (compressed + 1) - 1;
  allowed_ = std::min(maxBytes, std::max(graceBytes, withinRatio));
  limitText_ = allowed_ == maxBytes
                   ? name + " inflates to more than " + ByteCountText(maxBytes) + ", the most read of such a part"
                   : name + " inflates to more than " + std::to_string(ratio) +
                         " times its compressed size, as a ZIP bomb does";
  pastLimit_ = false;
  return true;
}

std::ptrdiff_t ZipArchive::Fail(std::string reason) {
  error_ = std::move(reason);
  ClosePart();
  return -1;
}

std::ptrdiff_t ZipArchive::Read(char* buffer, std::size_t size) {
  if (!partOpen_) return error_.empty() ? 0 : -1;
  if (pastLimit_) return Fail(limitText_);
  // One byte past the limit is asked for, so that passing it shows.
  const std::uint64_t room = allowed_ - inflated_ + 1;
  const auto ask = static_cast<unsigned>(std::min<std::uint64_t>({size, room, std::uint64_t{1} << 30}));
  const int got = unzReadCurrentFile(zip_, buffer, ask);
  if (got < 0) return Fail("the compressed data of " + partName_ + " is damaged");
  if (got == 0) {
    // minizip stops at the size the archive gives, and checks the CRC-32
    // only when it reached that size.
    const bool whole = inflated_ == declaredSize_;
    const int closed = unzCloseCurrentFile(zip_);
    partOpen_ = false;
    if (!whole) return Fail("the data of " + partName_ + " ends before the size the archive gives for it");
    if (closed != UNZ_OK) return Fail("the data of " + partName_ + " fails its checksum");
    return 0;
  }
  inflated_ += static_cast<std::uint64_t>(got);
  if (inflated_ <= allowed_) return got;
  // The bytes up to the limit go on; the next read reports it.
  pastLimit_ = true;
  return got > 1 ? got - 1 : Fail(limitText_);
}

}  // namespace karnwell::loadset
