// Keeps the entries of lowest rank seen in a stream, at most a fixed number
// of them, in a heap: memory stays the same however long the stream is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace karnwell::loadset {

// The rank of an entry: a value, then its order in the stream. Of equal
// values the earlier entry ranks lower, so it is the one kept.
struct StreamRank {
  double value = 0.0;
  std::uint64_t order = 0;

  friend bool operator<(const StreamRank& a, const StreamRank& b) {
    return a.value < b.value || (a.value == b.value && a.order < b.order);
  }
};

template <typename Entry>
class BoundedLowest {
 public:
  explicit BoundedLowest(std::size_t capacity) : capacity_(capacity) {}

  // Whether an entry of this rank would be kept; lets callers build an
  // entry only when it is.
  bool Takes(const StreamRank& rank) const {
    return capacity_ > 0 && (heap_.size() < capacity_ || rank < heap_.front().first);
  }

  // Keeps entry if it ranks among the lowest so far.
  void Offer(const StreamRank& rank, Entry entry) {
    if (!Takes(rank)) return;
    if (heap_.size() == capacity_) {
      std::pop_heap(heap_.begin(), heap_.end(), Higher);
      heap_.pop_back();
    }
    heap_.emplace_back(rank, std::move(entry));
    std::push_heap(heap_.begin(), heap_.end(), Higher);
  }

  // The entries kept, lowest rank first.
  std::vector<Entry> Sorted() const {
    std::vector<std::pair<StreamRank, Entry>> sorted = heap_;
    std::sort(sorted.begin(), sorted.end(), Higher);
    std::vector<Entry> entries;
    entries.reserve(sorted.size());
    for (auto& kept : sorted) entries.push_back(std::move(kept.second));
    return entries;
  }

  std::size_t Size() const { return heap_.size(); }

 private:
  // Orders the heap so that its front is the highest rank kept.
  static bool Higher(const std::pair<StreamRank, Entry>& a, const std::pair<StreamRank, Entry>& b) {
    return a.first < b.first;
  }

  std::size_t capacity_;
  std::vector<std::pair<StreamRank, Entry>> heap_;
};

}  // namespace karnwell::loadset
