// Loading the largest hostile data files, against the bare cost of reading
// the same bytes into memory, with the peak heap each needs.
//
//   HostileFileLoadBench --benchmark_counters_tabular=true
//
// Files (written to a temporary directory when the program starts):
//   200MiB      lines of exactly 100 bytes, every tenth a comment, the others
//               a size with a 92-byte name;
//   50MiB_line  one line: a 50 MiB name, a comma and an area.
// Counters: "peak_heap_MiB" is the most heap in use at once during one
// iteration; "heap_per_file_byte" divides it by the file's size, so that a
// value that stays put across files means memory proportional to the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>

#include "data/BoltDataLoader.h"

// Every allocation goes through here, so that the benchmark can see the
// peak. The block's size is kept just in front of it, for delete.
namespace {

std::size_t heapInUse = 0;
std::size_t heapPeak = 0;

void* Allocate(std::size_t size, std::size_t alignment) {
  const std::size_t header = alignment > sizeof(std::max_align_t) ? alignment : sizeof(std::max_align_t);
  const std::size_t total = (header + size + alignment - 1) / alignment * alignment;
  char* raw = static_cast<char*>(std::aligned_alloc(alignment, total));
  if (raw == nullptr) throw std::bad_alloc();
  char* block = raw + header;
  reinterpret_cast<std::size_t*>(block)[-1] = size;
  heapInUse += size;
  if (heapInUse > heapPeak) heapPeak = heapInUse;
  return block;
}

void Free(void* pointer, std::size_t alignment) noexcept {
  if (pointer == nullptr) return;
  const std::size_t header = alignment > sizeof(std::max_align_t) ? alignment : sizeof(std::max_align_t);
  heapInUse -= static_cast<std::size_t*>(pointer)[-1];
  std::free(static_cast<char*>(pointer) - header);
}

constexpr std::size_t kPlainAlignment = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) { return Allocate(size, kPlainAlignment); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer) noexcept { Free(pointer, kPlainAlignment); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer, kPlainAlignment); }
void operator delete(void* pointer, std::align_val_t alignment) noexcept {
  Free(pointer, static_cast<std::size_t>(alignment));
}
void operator delete(void* pointer, std::size_t, std::align_val_t alignment) noexcept {
  Free(pointer, static_cast<std::size_t>(alignment));
}

namespace {

using namespace karnwell;

constexpr std::size_t kMiB = 1024 * 1024;

class GeneratedFiles {
 public:
  GeneratedFiles() {
    std::random_device random;
    directory_ = std::filesystem::temp_directory_path() /
                 ("karnwell-robustness-bench-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(directory_);
    big_ = WriteBigFile();
    longLine_ = WriteLongLine();
  }
  ~GeneratedFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  const std::string& Big() const { return big_; }
  const std::string& LongLine() const { return longLine_; }

 private:
  std::string WriteBigFile() const {
    const std::string path = (directory_ / "200MiB.csv").string();
    std::ofstream out(path, std::ios::binary);
    char line[128];
    for (std::size_t i = 0; i < 200 * kMiB / 100; ++i) {
      if (i % 10 == 0) {
        out << "# " << std::string(96, '-') << "\r\n";
      } else {
        std::snprintf(line, sizeof line, "Bolt %07zu%s,%03zu.5\r\n", i, std::string(80, 'x').c_str(), i % 1000);
        out << line;
      }
    }
    return path;
  }

  std::string WriteLongLine() const {
    const std::string path = (directory_ / "50MiB_line.csv").string();
    std::ofstream out(path, std::ios::binary);
    const std::string chunk(kMiB, 'A');
    for (int i = 0; i < 50; ++i) out << chunk;
    out << ",84.3";
    return path;
  }

  std::filesystem::path directory_;
  std::string big_;
  std::string longLine_;
};

const GeneratedFiles& Files() {
  static const GeneratedFiles files;
  return files;
}

const std::string& FileFor(const benchmark::State& state) {
  return state.range(0) == 0 ? Files().Big() : Files().LongLine();
}

void Report(benchmark::State& state, std::size_t peak) {
  const auto bytes = static_cast<double>(std::filesystem::file_size(FileFor(state)));
  state.SetBytesProcessed(static_cast<std::int64_t>(static_cast<double>(state.iterations()) * bytes));
  state.counters["peak_heap_MiB"] = static_cast<double>(peak) / kMiB;
  state.counters["heap_per_file_byte"] = static_cast<double>(peak) / bytes;
}

// The baseline: the file's bytes into one string.
void BM_ReadFileBytes(benchmark::State& state) {
  const std::string& path = FileFor(state);
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse;
    heapPeak = heapInUse;
    {
      std::ifstream in(path, std::ios::binary);
      std::string content(std::filesystem::file_size(path), '\0');
      in.read(content.data(), static_cast<std::streamsize>(content.size()));
      benchmark::DoNotOptimize(content.data());
    }
    peak = heapPeak - before;
  }
  Report(state, peak);
}

void BM_LoadBoltSizes(benchmark::State& state) {
  const std::string& path = FileFor(state);
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse;
    heapPeak = heapInUse;
    {
      BoltSizeTable sizes;
      LoadBoltSizes(path, sizes);
      benchmark::DoNotOptimize(sizes[0].area);
    }
    peak = heapPeak - before;
  }
  Report(state, peak);
}

void Files200MiBAndLongLine(benchmark::internal::Benchmark* bench) {
  bench->ArgName("file")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ReadFileBytes)->Apply(Files200MiBAndLongLine);
BENCHMARK(BM_LoadBoltSizes)->Apply(Files200MiBAndLongLine);

}  // namespace

BENCHMARK_MAIN();
