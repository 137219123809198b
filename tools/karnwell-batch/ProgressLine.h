// A one-line progress report on a terminal, rewritten in place, shown only
// once a run has lasted longer than a second.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace karnwell::batch {

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kQuietStart = std::chrono::seconds(1);
  static constexpr Clock::duration kRedrawInterval = std::chrono::milliseconds(250);

  ProgressLine(std::ostream& out, Clock::time_point start) : out_(out), start_(start), lastDrawn_(start) {}

  // Reports the number of cases done so far at time now.
  void Update(std::uint64_t cases, Clock::time_point now);
  // Blanks the line again if it was ever shown.
  void Finish();

 private:
  std::ostream& out_;
  Clock::time_point start_;
  Clock::time_point lastDrawn_;
  std::size_t shownLength_ = 0;
};

}  // namespace karnwell::batch
