// Start-up as a user sees it on X11: from starting the real program to its
// window being mapped on an X server, against the bare Qt window of
// BareWindowProgram (as many widgets of the same classes, linked to Qt
// Widgets alone), in the same run. With no window manager the server sends
// the window's first Expose as it maps it. (StartupBench measures the time
// to the first paint of the results.)
//
// The benchmark starts its own Xvfb (no window manager), watches the root
// window for new top-level windows from outside, as a desktop would, and
// starts each program as a fresh process; the time runs from the spawn to
// the MapNotify of the program's window. The child is then killed.
// Repetitions alternate in random order, and the ratios of the program to
// the bare window are printed at the end.
//
//   MapTimeBench [--compare=PATH]... [--benchmark_...]
//
// Each --compare=PATH times another build of the program as well, in the
// same run (an earlier commit's, say), as BM_ComparedProgramMap/PATH.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "InterleavedRun.h"
#include "Median.h"

extern char** environ;

namespace {

using karnwell::bench::Median;

using Clock = std::chrono::steady_clock;

constexpr std::string_view kComparedPrefix = "BM_ComparedProgramMap/";
constexpr int kTimeoutMs = 20000;

// An Xvfb of our own, so that nothing else on the display takes part.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    char c = 0;
    pollfd waitFor{fds[0], POLLIN, 0};
    while (pid_ != 0 && poll(&waitFor, 1, kTimeoutMs) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ != 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
};

struct MapTime {
  double seconds = 0;     // wall time from the spawn to the MapNotify
  double cpuSeconds = 0;  // the program's own processor time, user and system
};

// Starts argv on the display and waits for its top-level window's map,
// seen by a separate client that watches the root window. The seconds are
// 0 when no window was mapped in time.
MapTime TimeToMap(const std::string& display, const std::vector<std::string>& argv) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return {};
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));  // round trip

  std::vector<char*> arguments;
  for (const std::string& a : argv) arguments.push_back(const_cast<char*>(a.c_str()));
  arguments.push_back(nullptr);
  std::vector<std::string> environment{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("DISPLAY=") || entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("WAYLAND_DISPLAY="))
      continue;
    environment.emplace_back(entry);
  }
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, arguments[0], nullptr, nullptr, arguments.data(), envp.data()) != 0) {
    xcb_disconnect(connection);
    return {};
  }

  const int fd = xcb_get_file_descriptor(connection);
  double mapSeconds = 0;
  const auto deadline = start + std::chrono::milliseconds(kTimeoutMs);
  while (mapSeconds == 0 && Clock::now() < deadline) {
    std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(xcb_poll_for_event(connection), &free);
    if (!event) {
      if (xcb_connection_has_error(connection)) break;
      pollfd readable{fd, POLLIN, 0};
      poll(&readable, 1, 100);
      continue;
    }
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    if (mapped->override_redirect || mapped->event != root) continue;
    mapSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  kill(pid, SIGKILL);
  rusage usage{};
  wait4(pid, nullptr, 0, &usage);
  xcb_disconnect(connection);
  auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return {mapSeconds, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

VirtualDisplay* display = nullptr;

void Measure(benchmark::State& state, const std::vector<std::string>& argv) {
  if (display == nullptr || display->Name().empty()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  for (auto _ : state) {
    const MapTime time = TimeToMap(display->Name(), argv);
    if (time.seconds == 0) {
      state.SkipWithError("the window was not mapped");
      break;
    }
    state.SetIterationTime(time.seconds);
    state.counters["cpu_ms"] = benchmark::Counter(time.cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
  }
}

void BM_ProgramMap(benchmark::State& state) { Measure(state, {KARNWELL_PROGRAM}); }
void BM_BareWindowMap(benchmark::State& state) { Measure(state, {BARE_WINDOW_PROGRAM}); }

BENCHMARK(BM_ProgramMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(41);
BENCHMARK(BM_BareWindowMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(41);

// The console report, plus the median times of the program (and of each
// compared build) as ratios of the bare window's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      Times& times = times_[run.run_name.function_name];
      times.wall.push_back(run.GetAdjustedRealTime());
      const auto cpu = run.counters.find("cpu_ms");
      if (cpu != run.counters.end()) times.cpu.push_back(cpu->second.value);
    }
  }

  void PrintRatios() const {
    const auto bare = times_.find("BM_BareWindowMap");
    if (bare == times_.end()) return;
    const double bareWall = Median(bare->second.wall), bareCpu = Median(bare->second.cpu);
    std::printf("\nvs the bare window on Xvfb, same run (medians): start to window mapped | processor time\n");
    for (const auto& [name, times] : times_) {
      if (name != "BM_ProgramMap" && !name.starts_with(kComparedPrefix)) continue;
      const double wall = Median(times.wall), cpu = Median(times.cpu);
      std::printf("  %s: %.2fx (%.1f ms vs %.1f ms) | %.2fx (%.1f ms vs %.1f ms)\n",
                  name == "BM_ProgramMap" ? "program" : name.substr(kComparedPrefix.size()).c_str(), wall / bareWall,
                  wall, bareWall, cpu / bareCpu, cpu, bareCpu);
    }
  }

 private:
  struct Times {
    std::vector<double> wall, cpu;
  };
  std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kCompareOption = "--compare=";
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument.starts_with(kCompareOption)) {
      const std::string path(argument.substr(kCompareOption.size()));
      benchmark::RegisterBenchmark((std::string(kComparedPrefix) + path).c_str(),
                                   [path](benchmark::State& state) { Measure(state, {path}); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->Repetitions(41);
    } else {
      arguments.push_back(argv[i]);
    }
  }

  VirtualDisplay virtualDisplay;
  display = &virtualDisplay;
  RatioReporter reporter;
  karnwell::bench::RunInterleaved(arguments, reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
