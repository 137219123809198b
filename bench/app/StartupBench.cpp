// Start-up to the first shown results: the whole program against a bare Qt
// window with as many widgets, both on the offscreen platform and in the
// same run. Every start is a fresh child process; its wall time from spawn
// to exit and its peak resident memory (ru_maxrss) are recorded, and the
// ratios of the program to the bare window are printed at the end.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "InterleavedRun.h"
#include "Median.h"
#include "StartupChild.h"

extern char** environ;

namespace {

using karnwell::bench::Median;

constexpr std::string_view kChildOption = "--start-child=";
constexpr const char* kProgram = "program";
constexpr const char* kBare = "bare";

struct ChildRun {
  bool ok = false;
  double seconds = 0;
  long peakKilobytes = 0;
};

ChildRun StartChild(const char* which) {
  std::string option = std::string(kChildOption) + which;
  char self[] = "/proc/self/exe";
  char* arguments[] = {self, option.data(), nullptr};
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, arguments, environ) != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;  // kilobytes on Linux
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void StartUp(benchmark::State& state, const char* which) {
  long peak = 0;
  for (auto _ : state) {
    const ChildRun run = StartChild(which);
    if (!run.ok) {
      state.SkipWithError("the child did not show its window");
      break;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  state.counters["peak_rss_kB"] = benchmark::Counter(static_cast<double>(peak));
}

void BM_ProgramStartup(benchmark::State& state) { StartUp(state, kProgram); }
void BM_BareWindowStartup(benchmark::State& state) { StartUp(state, kBare); }

BENCHMARK(BM_ProgramStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10);
BENCHMARK(BM_BareWindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(10);

// The console report, plus the program's figures as ratios of the bare
// window's: median time per start and the highest peak memory.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      Figures& figures = figures_[run.run_name.function_name];
      figures.milliseconds.push_back(run.GetAdjustedRealTime());
      const auto peak = run.counters.find("peak_rss_kB");
      if (peak != run.counters.end()) figures.peakKilobytes = std::max(figures.peakKilobytes, peak->second.value);
    }
  }

  void PrintRatios() const {
    const auto program = figures_.find("BM_ProgramStartup");
    const auto bare = figures_.find("BM_BareWindowStartup");
    if (program == figures_.end() || bare == figures_.end()) return;
    const double programMs = Median(program->second.milliseconds);
    const double bareMs = Median(bare->second.milliseconds);
    std::printf("\nprogram vs bare window, same run:\n");
    std::printf("  start-up to first paint: %.2fx (median %.1f ms vs %.1f ms)\n", programMs / bareMs, programMs,
                bareMs);
    std::printf("  peak resident memory:    %.2fx (%.1f MB vs %.1f MB)\n",
                program->second.peakKilobytes / bare->second.peakKilobytes, program->second.peakKilobytes / 1024,
                bare->second.peakKilobytes / 1024);
  }

 private:
  struct Figures {
    std::vector<double> milliseconds;
    double peakKilobytes = 0;
  };

  std::map<std::string, Figures> figures_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]).substr(0, kChildOption.size()) == kChildOption) {
    const std::string_view which = std::string_view(argv[1]).substr(kChildOption.size());
    int childArgc = 1;
    return which == kProgram ? karnwell::bench::StartProgramWindow(childArgc, argv)
                             : karnwell::bench::StartBareWindow(childArgc, argv);
  }

  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::vector<char*> arguments(argv, argv + argc);
  RatioReporter reporter;
  karnwell::bench::RunInterleaved(arguments, reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
