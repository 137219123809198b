#include "karnwell-batch/ProgressLine.h"

#include <string>

namespace karnwell::batch {

void ProgressLine::Update(std::uint64_t cases, Clock::time_point now) {
  const Clock::duration elapsed = now - start_;
  if (elapsed <= kQuietStart) return;
  if (shownLength_ > 0 && now - lastDrawn_ < kRedrawInterval) return;
  lastDrawn_ = now;
  const double seconds = std::chrono::duration<double>(elapsed).count();
  std::string text = "karnwell-batch: " + std::to_string(cases) + " cases checked, " +
                     std::to_string(static_cast<std::uint64_t>(static_cast<double>(cases) / seconds)) +
                     " per second";
  // Pad over the remains of a longer earlier line.
  const std::size_t length = text.size();
  if (length < shownLength_) text.append(shownLength_ - length, ' ');
  out_ << '\r' << text << std::flush;
  shownLength_ = length > shownLength_ ? length : shownLength_;
}

void ProgressLine::Finish() {
  if (shownLength_ == 0) return;
  out_ << '\r' << std::string(shownLength_, ' ') << '\r' << std::flush;
  shownLength_ = 0;
}

}  // namespace karnwell::batch
