/*
 * Replaces the global new and delete so that each block adds its malloc_usable_size to a shared
 * total and takes the same amount off when freed. The peak follows that total upwards until a
 * reset brings it down to the present total. Without glibc nothing is replaced and both counts
 * stay 0.
 */
#include "HeapPeak.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#define KARNWELL_COUNT_HEAP 1
#endif

namespace karnwell::bench {
namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

}  // namespace

#ifdef KARNWELL_COUNT_HEAP
namespace {

void* Counted(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  const std::size_t now = inUse.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  std::size_t highest = peak.load();
  // A failed exchange reloads highest, so a thread stops once another has stored an equal or
  // higher peak.
  while (now > highest && !peak.compare_exchange_weak(highest, now)) {
  }
  return block;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  // The size must be read before free, while the block is still valid.
  inUse.fetch_sub(malloc_usable_size(block));
  std::free(block);
}

void* Aligned(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become (100 + 63) / 64 * 64 =
  // 128.
  return Counted(std::aligned_alloc(align, (size + align - 1) / align * align));
}

}  // namespace

bool HeapCounted() { return true; }
#else
bool HeapCounted() { return false; }
#endif

std::size_t HeapInUse() { return inUse.load(); }
void ResetHeapPeak() { peak.store(inUse.load()); }
std::size_t HeapPeak() { return peak.load(); }

}  // namespace karnwell::bench

#ifdef KARNWELL_COUNT_HEAP
using karnwell::bench::Aligned;
using karnwell::bench::Counted;
using karnwell::bench::Release;

// malloc(0) may return null, which Counted would turn into bad_alloc, so an empty request takes
// one byte.
void* operator new(std::size_t size) { return Counted(std::malloc(size == 0 ? 1 : size)); }
void* operator new[](std::size_t size) { return Counted(std::malloc(size == 0 ? 1 : size)); }
void* operator new(std::size_t size, std::align_val_t alignment) { return Aligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return Aligned(size, alignment); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
#endif
