// How a front end follows a load-set run as it goes, and stops it: a
// terminal's progress line, a page's progress bar and its Cancel button.
#pragma once

#include <cstdint>
#include <optional>

namespace karnwell::loadset {

// The cases are checked in runs of this many between two reports.
inline constexpr std::uint64_t kCasesPerProgressReport = 4096;

struct LoadSetProgress {
  std::uint64_t cases = 0;      // checked so far
  std::uint64_t bytesRead = 0;  // of the cases file, so far
  std::optional<std::uint64_t> bytesTotal;  // the cases file's size, when the front end knows it
};

class LoadSetWatcher {
 public:
  virtual ~LoadSetWatcher() = default;

  // Now and then while the run reads and checks the cases: after every
  // kCasesPerProgressReport cases, and after every 64 KiB of a workbook
  // while it is read before its first case.
  virtual void Progress(const LoadSetProgress& progress) = 0;
  // Asked right after each Progress: true ends the run after the case in
  // hand, cleanly, with a message that says so.
  virtual bool CancelRequested() { return false; }
  // Once, when the checking has ended (all cases, cancelled or stopped by
  // damage), with the final figures and before the summary is written.
  virtual void CheckingEnded(const LoadSetProgress& /*progress*/) {}
};

}  // namespace karnwell::loadset
