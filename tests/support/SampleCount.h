// How many random samples a comparison test runs: the given count, a tenth
// of it in builds whose arithmetic runs many times slower (sanitizers,
// emulated CPUs; KARNWELL_FEWER_SAMPLES), or what the environment variable
// asks for.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace karnwell::test {

inline std::uint64_t SampleCount(const char* variable, std::uint64_t count) {
  const char* set = std::getenv(variable);
  if (set != nullptr && *set != '\0') return std::strtoull(set, nullptr, 10);
#ifdef KARNWELL_FEWER_SAMPLES
  return count / 10;
#else
  return count;
#endif
}

}  // namespace karnwell::test
