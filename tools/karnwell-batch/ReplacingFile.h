// A file that replaces its target only once it is complete: the bytes go to
// a temporary file in the target's folder, which is renamed over the target
// at the end. A reader of the target sees the old file or the whole new
// one, never a part, and a failed write leaves the old file as it was.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace karnwell::batch {

class ReplacingFile {
 public:
  // Creates the temporary file beside target (a file name of the core,
  // FilePath.h). On failure, Problem() says why.
  explicit ReplacingFile(std::string target);
  // Removes the temporary file if it was never committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }

  // Writes all bytes, closes the temporary file and renames it to the
  // target, replacing any file there. False, with Problem() set and the
  // target untouched, when any step fails.
  bool Commit(std::string_view bytes);

  // Why the file cannot be written, as a message for the user.
  const std::string& Problem() const { return problem_; }

 private:
  void Fail(int error);

  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool committed_ = false;
  std::string problem_;
};

}  // namespace karnwell::batch
