// The NASA-STD-5020B check against the window's von Mises check on the
// same loads, in the same run: a million cases through the engine (the CSV
// read, every case checked, its row written and thrown away), on the
// shipped data files.
//
//   Nasa5020bCheckBench --benchmark_repetitions=5
//
// The NASA cases are those of the von Mises table (the same sizes of the
// shipped files, Grade 8.8 and A4-70 material, loads spread over each
// size's area) with every margin to compute: preloads from effective
// torques over four fasteners, a friction coefficient for slip, the body
// or the threads in the shear plane, the factors of safety in columns
// (BM_Nasa5020bCheck/columns) or given once for the run with --value
// (BM_Nasa5020bCheck/values). At the end the program prints each NASA
// run's CPU time as a ratio of the von Mises run's (the medians with
// --benchmark_repetitions), with the target of at most 2. The interaction
// factor λ alone (BM_InteractionFactor) is timed against the bisection that
// first found it (BM_BisectionInteractionFactor, tests/support) on the same
// ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "InterleavedRun.h"
#include "ReferenceInteractionFactor.h"
#include "data/BoltDataLoader.h"
#include "loadset/LoadSetRun.h"
#include "text/TextUtils.h"

namespace {

using namespace karnwell;
using namespace karnwell::loadset;
using namespace karnwell::bench;

constexpr int kCases = 1'000'000;

// Takes every byte and keeps none, so output costs only the formatting.
class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

const std::string kResources = KARNWELL_RESOURCES_DIR;

const LoadSetTables& ShippedTables() {
  static const LoadSetTables tables = [] {
    std::string error;
    std::optional<LoadSetTables> read =
        ReadLoadSetTables({kResources + "/BoltData.csv", {}, {}}, {kResources + "/BoltMaterial.csv", {}, {}}, error);
    if (!read || !ReadGeometryTable({kResources + "/BoltGeometry.csv", {}, {}}, *read, error)) {
      std::cerr << error << '\n';
      std::exit(2);
    }
    return *read;
  }();
  return tables;
}

const std::vector<RunValue> kFactorsOfSafety = {
    {"fitting_factor", "1.15"}, {"fs_ultimate", "1.4"}, {"fs_yield", "1.25"},
    {"fs_separation", "1.2"},  {"fs_slip", "1"},       {"nut_factor", "0.2"},
    {"preload_variation", "0.25"}, {"fasteners", "4"}, {"n_phi", "0.3"},
    {"friction", "0.2"},
};

// The three files, written once, removed when the program ends.
class GeneratedCases {
 public:
  GeneratedCases() {
    std::random_device device;
    directory_ = std::filesystem::temp_directory_path() /
                 ("karnwell-nasa-bench-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(directory_);
    Write();
  }
  ~GeneratedCases() {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  std::string vonMises;
  std::string nasaColumns;
  std::string nasaValues;

 private:
  void Write() {
    vonMises = (directory_ / "von-mises.csv").string();
    nasaColumns = (directory_ / "nasa-columns.csv").string();
    nasaValues = (directory_ / "nasa-values.csv").string();
    std::ofstream plain(vonMises, std::ios::binary);
    std::ofstream columns(nasaColumns, std::ios::binary);
    std::ofstream values(nasaValues, std::ios::binary);
    plain << "case,size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n";
    columns << "case,size,material,axial,shear,fitting_factor,fs_ultimate,fs_yield,fs_separation,fs_slip,shear_plane,"
               "shear_strength,minor_area,torque_max,torque_min,nut_factor,preload_variation,fasteners,n_phi,friction\n";
    values << "case,size,material,axial,shear,shear_plane,shear_strength,minor_area,torque_max,torque_min\n";
    // The metric coarse sizes, whose diameters the geometry file gives.
    const LoadSetTables& tables = ShippedTables();
    std::mt19937 random(20270104);
    std::uniform_real_distribution<double> axialStress(-100.0, 400.0);
    std::uniform_real_distribution<double> shearStress(0.0, 150.0);
    std::uniform_real_distribution<double> torqueStress(0.05, 0.25);
    const char* const materials[] = {"Grade 8.8 (up to M16)", "A4-70"};
    for (int i = 0; i < kCases; ++i) {
      const std::int32_t row = static_cast<std::int32_t>(random() % 24);
      const boltsize& size = tables.sizes[row];
      const double diameter = (*tables.geometry)[row].area;
      const std::string name = "joint " + std::to_string(i / 8) + " bolt " + std::to_string(i % 8 + 1);
      const std::string material = materials[random() % 2];
      const std::string axial = NumberToText(1, size.area * axialStress(random));
      const std::string shear = NumberToText(1, size.area * shearStress(random));
      // An effective torque of about 0.2 * D * (a preload of As times
      // 50 to 250 N/mm^2), in N*m.
      const double torque = 0.2 * diameter * size.area * 1000.0 * torqueStress(random) / 1000.0;
      const std::string torqueMax = NumberToText(2, torque * 1.05);
      const std::string torqueMin = NumberToText(2, torque * 0.95);
      const bool body = random() % 2 == 0;
      const std::string plane = body ? "body" : "threads";
      const std::string minorArea = body ? "" : NumberToText(2, size.area * 0.8);
      plain << name << ',' << size.name << ',' << material << ',' << axial << ',' << shear << ",1,1.25,1.4\n";
      columns << name << ',' << size.name << ',' << material << ',' << axial << ',' << shear
              << ",1.15,1.4,1.25,1.2,1," << plane << ",480," << minorArea << ',' << torqueMax << ',' << torqueMin
              << ",0.2,0.25,4,0.3,0.2\n";
      values << name << ',' << size.name << ',' << material << ',' << axial << ',' << shear << ',' << plane << ",480,"
             << minorArea << ',' << torqueMax << ',' << torqueMin << '\n';
    }
  }

  std::filesystem::path directory_;
};

const GeneratedCases* cases = nullptr;

// One whole run of the engine after the data files are read.
void RunOnce(benchmark::State& state, const std::string& file, const LoadSetOptions& options) {
  std::ifstream in(file, std::ios::binary);
  DiscardingBuffer discard;
  std::ostream results(&discard);
  std::ostringstream messages;
  const LoadSetResult result = RunLoadSet(ShippedTables(), {in, file, std::nullopt}, options, {results, messages});
  if (result.counts.cases != static_cast<std::uint64_t>(kCases) || result.counts.errors != 0) {
    state.SkipWithError(("the run did not check every case: " + messages.str()).c_str());
  }
  state.counters["failed"] = static_cast<double>(result.counts.failed);
}

void BM_VonMisesCheck(benchmark::State& state) {
  for (auto _ : state) RunOnce(state, cases->vonMises, {});
  state.SetItemsProcessed(state.iterations() * kCases);
}

void BM_Nasa5020bCheck(benchmark::State& state, bool givenOnce) {
  LoadSetOptions options;
  options.method = MethodKind::Nasa5020b;
  if (givenOnce) options.values = kFactorsOfSafety;
  for (auto _ : state) RunOnce(state, givenOnce ? cases->nasaValues : cases->nasaColumns, options);
  state.SetItemsProcessed(state.iterations() * kCases);
}

// Shear and tension ratios at ultimate like a load set's, each from 0.05 to
// 2 (so up to 40 times apart), half of them for the body in the shear plane
// and half for the threads.
struct Ratios {
  double shear;
  double tension;
  ShearPlane plane;
};

const std::vector<Ratios>& RatioSample() {
  static const std::vector<Ratios> sample = [] {
    std::mt19937 random(5020);
    std::uniform_real_distribution<double> exponent(-1.3, 0.3);
    std::vector<Ratios> ratios(1 << 16);
    for (std::size_t i = 0; i < ratios.size(); ++i) {
      const double shear = std::pow(10.0, exponent(random));
      const double tension = std::pow(10.0, exponent(random));
      ratios[i] = {shear, tension, i % 2 == 0 ? ShearPlane::Body : ShearPlane::Threads};
    }
    return ratios;
  }();
  return sample;
}

// Each call waits for the one before (its shear ratio takes 0 times the sum
// so far), as a case's margins wait for its λ in a run: the time is the
// factor's latency, not its throughput.
template <double (*Factor)(double, double, ShearPlane)>
void TimeFactor(benchmark::State& state) {
  const std::vector<Ratios>& ratios = RatioSample();
  for (auto _ : state) {
    double sum = 0.0;
    for (const Ratios& r : ratios) sum += Factor(r.shear + 0.0 * sum, r.tension, r.plane);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ratios.size()));
}

void BM_InteractionFactor(benchmark::State& state) { TimeFactor<InteractionFactor>(state); }
void BM_BisectionInteractionFactor(benchmark::State& state) { TimeFactor<reference::InteractionFactor>(state); }

BENCHMARK(BM_InteractionFactor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BisectionInteractionFactor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VonMisesCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Nasa5020bCheck, columns, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Nasa5020bCheck, values, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  SetDecimalSeparator('.');
  const GeneratedCases generated;
  cases = &generated;
  RatioReporter reporter({
      {"BM_Nasa5020bCheck/columns/real_time", "BM_VonMisesCheck/real_time",
       "a million cases: NASA-STD-5020B check (every input a column) / von Mises check", 2.0},
      {"BM_Nasa5020bCheck/values/real_time", "BM_VonMisesCheck/real_time",
       "a million cases: NASA-STD-5020B check (factors given once with --value) / von Mises check", 2.0},
      {"BM_InteractionFactor", "BM_BisectionInteractionFactor",
       "the interaction factor alone: InteractionFactor / the bisection it replaced", 0.0},
  });
  RunInterleaved(std::vector<char*>(argv, argv + argc), reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
