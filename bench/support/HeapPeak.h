// The high-water mark of heap memory in use, counted by replacing the
// global allocation functions of this program (glibc only: elsewhere the
// counts stay unavailable).
#pragma once

#include <cstddef>

namespace karnwell::bench {

// Whether the counting allocator is built in.
bool HeapCounted();
// Bytes in use now.
std::size_t HeapInUse();
// Starts a new high-water mark at the bytes in use now.
void ResetHeapPeak();
// The highest number of bytes in use since the last reset.
std::size_t HeapPeak();

}  // namespace karnwell::bench
