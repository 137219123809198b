// Start-up as a user sees it on X11: from starting the real program to its
// window being mapped on an X server, against a bare Qt window with as many
// widgets of the same classes, in the same run. (StartupBench measures the
// time to the first paint of the results.)
//
// The benchmark starts its own Xvfb (no window manager), watches the root
// window for new top-level windows from outside, as a desktop would, and
// starts each program as a fresh process; the time runs from the spawn to
// the MapNotify of the program's window. The child is then killed. Repetitions of the two alternate in random order, and the
// ratios of the program to the bare window are printed at the end.
//
//   MapTimeBench [--compare=PATH] [--benchmark_...]
//
// --compare=PATH times another build of the program as well, in the same
// run (an earlier commit's, say), as BM_ComparedProgramMap.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "StartupChild.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kBareOption = "--bare-window";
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

// Starts argv on the display and waits for its top-level window's map,
// seen by a separate client that watches the root window. Returns the
// seconds from the spawn, or 0 when no window was mapped in time.
double TimeToMap(const std::string& display, const std::vector<std::string>& argv) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return 0;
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
    return 0;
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
  waitpid(pid, nullptr, 0);
  xcb_disconnect(connection);
  return mapSeconds;
}

VirtualDisplay* display = nullptr;
std::string self;

void Measure(benchmark::State& state, const std::vector<std::string>& argv) {
  if (display == nullptr || display->Name().empty()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  for (auto _ : state) {
    const double seconds = TimeToMap(display->Name(), argv);
    if (seconds == 0) {
      state.SkipWithError("the window was not mapped");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

std::string compared;

void BM_ProgramMap(benchmark::State& state) { Measure(state, {KARNWELL_PROGRAM}); }
void BM_ComparedProgramMap(benchmark::State& state) { Measure(state, {compared}); }
void BM_BareWindowMap(benchmark::State& state) { Measure(state, {self, std::string(kBareOption)}); }

BENCHMARK(BM_ProgramMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(11);
BENCHMARK(BM_BareWindowMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(11);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The console report, plus the median times of the program as ratios of
// the bare window's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      milliseconds_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }
  }

  void PrintRatios() const {
    const auto program = milliseconds_.find("BM_ProgramMap");
    const auto bare = milliseconds_.find("BM_BareWindowMap");
    if (program == milliseconds_.end() || bare == milliseconds_.end()) return;
    const double programMs = Median(program->second), bareMs = Median(bare->second);
    std::printf("\nprogram vs bare window on Xvfb, same run (medians):\n");
    std::printf("  start to window mapped: %.2fx (%.1f ms vs %.1f ms)\n", programMs / bareMs, programMs, bareMs);
    const auto other = milliseconds_.find("BM_ComparedProgramMap");
    if (other == milliseconds_.end()) return;
    const double otherMs = Median(other->second);
    std::printf("  compared build:         %.2fx (%.1f ms vs %.1f ms)\n", otherMs / bareMs, otherMs, bareMs);
  }

 private:
  std::map<std::string, std::vector<double>> milliseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == kBareOption) {
    int childArgc = 1;
    return karnwell::bench::ShowBareWindow(childArgc, argv);
  }
  // The bare window is this program again, started by its real path.
  char resolved[4096];
  const ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved);
  self = length > 0 ? std::string(resolved, static_cast<std::size_t>(length)) : std::string(argv[0]);

  constexpr std::string_view kCompareOption = "--compare=";
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument.starts_with(kCompareOption)) {
      compared = std::string(argument.substr(kCompareOption.size()));
      benchmark::RegisterBenchmark("BM_ComparedProgramMap", BM_ComparedProgramMap)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(3)
          ->Repetitions(11);
    } else {
      arguments.push_back(argv[i]);
    }
  }

  VirtualDisplay virtualDisplay;
  display = &virtualDisplay;
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  if (std::none_of(arguments.begin(), arguments.end(),
                   [](const char* a) { return std::strstr(a, "random_interleaving") != nullptr; }))
    arguments.insert(arguments.begin() + 1, interleave.data());
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
