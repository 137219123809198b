#include "karnwell-batch/ReplacingFile.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "data/FilePath.h"

namespace karnwell::batch {
namespace {

int ProcessId() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}

// Creates name, failing with EEXIST rather than reuse a file that is there
// already.
std::FILE* CreateForWriting(const std::string& name) {
#ifdef _WIN32
  const int descriptor =
      _wopen(NativePath(name).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr) _close(descriptor);
#else
  const int descriptor = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  if (descriptor < 0) return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) close(descriptor);
#endif
  return file;
}

// Renames from over to, which may exist already.
bool RenameOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (MoveFileExW(NativePath(from).c_str(), NativePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  const DWORD error = GetLastError();
  errno = error == ERROR_ACCESS_DENIED ? EACCES : error == ERROR_PATH_NOT_FOUND ? ENOENT : EIO;
  return false;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

// The same words on every system, so that a message does not depend on
// where the tool runs.
std::string Reason(int error) {
  switch (error) {
    case ENOENT: return "the folder does not exist";
    case ENOTDIR: return "a part of the path is not a folder";
    case EACCES:
    case EPERM:
    case EROFS: return "permission denied";
    case ENOSPC: return "the disk is full";
    case EISDIR: return "it is a folder";
#ifdef EDQUOT
    case EDQUOT: return "the disk quota is used up";
#endif
    default: return "the file cannot be written";
  }
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
  std::error_code ignored;
  if (std::filesystem::is_directory(NativePath(target_), ignored)) {
    Fail(EISDIR);
    return;
  }
  // Beside the target, so that the rename stays within one file system.
  const std::string stem = target_ + ".part-" + std::to_string(ProcessId());
  for (int attempt = 0; attempt < 100 && file_ == nullptr; ++attempt) {
    temporary_ = stem;
    if (attempt > 0) temporary_.append(1, '-').append(std::to_string(attempt));
    errno = 0;
    file_ = CreateForWriting(temporary_);
    if (file_ == nullptr && errno != EEXIST) break;
  }
  if (file_ == nullptr) Fail(errno);
}

ReplacingFile::~ReplacingFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!committed_ && !temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(NativePath(temporary_), ignored);
  }
}

bool ReplacingFile::Commit(std::string_view bytes) {
  if (file_ == nullptr) return false;
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() && std::fflush(file_) == 0;
  int error = errno;
  const bool closed = std::fclose(file_) == 0;
  if (!closed && error == 0) error = errno;
  file_ = nullptr;
  if (!written || !closed) {
    Fail(error);
    return false;
  }
  if (!RenameOver(temporary_, target_)) {
    Fail(errno);
    return false;
  }
  committed_ = true;
  return true;
}

void ReplacingFile::Fail(int error) {
  problem_ = "Cannot write the report \"" + target_ + "\": " + Reason(error);
}

}  // namespace karnwell::batch
