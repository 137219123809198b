// Runs the registered benchmarks with their repetitions in random order,
// so that a change in the machine's load falls on a program and its
// baseline alike.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace karnwell::bench {

// arguments is the command line, argv[0] first; an option of its own about
// random interleaving wins over the default.
inline void RunInterleaved(std::vector<char*> arguments, benchmark::BenchmarkReporter& reporter) {
  static std::string interleave = "--benchmark_enable_random_interleaving=true";
  if (std::none_of(arguments.begin(), arguments.end(),
                   [](const char* a) { return std::strstr(a, "random_interleaving") != nullptr; }))
    arguments.insert(arguments.begin() + 1, interleave.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace karnwell::bench
