// Writes a table of random load cases given to full precision, with size
// and material files of random full-precision values, for comparing
// karnwell-batch builds byte for byte:
//
//   RandomCasesWriter DIR COUNT SEED
//
// makes DIR/sizes.csv, DIR/materials.csv and DIR/cases.csv, and for the
// NASA-STD-5020B check DIR/geometry.csv and DIR/nasa-cases.csv. Most values
// are of the sizes bolts meet; some lie anywhere in the double range, so
// that the results reach the edges where rounding differs between
// arithmetics.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

class ValueSource {
 public:
  explicit ValueSource(std::uint64_t seed) : random_(seed) {}

  // Log-uniform between 10^low and 10^high with all 53 bits random; now and
  // then any finite double, or zero.
  double Next(double low, double high, bool mayBeNegative) {
    const std::uint64_t kind = random_() % 20;
    if (kind == 0) return 0.0;
    double value = 0;
    if (kind <= 2) {
      do {
        const std::uint64_t bits = random_();
        std::memcpy(&value, &bits, sizeof value);
      } while (!std::isfinite(value));
      return value;
    }
    value = std::pow(10.0, low + (high - low) * static_cast<double>(random_() >> 11) * 0x1p-53);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits & ~((std::uint64_t{1} << 52) - 1)) | (random_() >> 12);
    std::memcpy(&value, &bits, sizeof value);
    return mayBeNegative && random_() % 4 == 0 ? -value : value;
  }
  std::uint64_t Below(std::uint64_t count) { return random_() % count; }
  // Log-uniform between 10^low and 10^high with all 53 bits random, and
  // now and then (1 in 200) any finite double or zero.
  double Mostly(double low, double high) {
    if (Below(200) == 0) return Next(low, high, true);
    double value = std::pow(10.0, low + (high - low) * static_cast<double>(random_() >> 11) * 0x1p-53);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits & ~((std::uint64_t{1} << 52) - 1)) | (random_() >> 12);
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // A factor of safety: at least 1 but for 1 in 200.
  double Factor() { return 1.0 + Mostly(-2, 0.5); }
  // True perMille times in a thousand: which fields a case gives.
  bool Sometimes(std::uint64_t perMille) { return Below(1000) < perMille; }

 private:
  std::mt19937_64 random_;
};

bool Write(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: RandomCasesWriter DIR COUNT SEED\n");
    return 2;
  }
  const std::string folder = argv[1];
  const auto count = std::strtoull(argv[2], nullptr, 10);
  ValueSource values(std::strtoull(argv[3], nullptr, 10));
  constexpr int kRows = 64;

  std::string sizes;
  std::string materials;
  for (int i = 0; i < kRows; ++i) {
    sizes += "S" + std::to_string(i) + "," + Number(values.Next(0, 4, false)) + "\n";
    materials += "G" + std::to_string(i) + "," + Number(values.Next(2, 3.3, false)) + "," +
                 Number(values.Next(2, 3.3, false)) + "\n";
  }
  std::string cases = "case,size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n";
  for (unsigned long long i = 0; i < count; ++i) {
    cases += std::to_string(i) + ",S" + std::to_string(values.Below(kRows)) + ",G" +
             std::to_string(values.Below(kRows)) + "," + Number(values.Next(-3, 7, true)) + "," +
             Number(values.Next(-3, 7, true)) + "," + Number(values.Next(-1, 2, true)) + "," +
             Number(values.Next(0, 1, true)) + "," + Number(values.Next(0, 1, true)) + "\n";
  }
  // The NASA-STD-5020B check: every column, each given or empty at random,
  // so that every margin, every default and every message comes up.
  std::string geometry;
  for (int i = 0; i < kRows; i += 2) geometry += "S" + std::to_string(i) + "," + Number(values.Next(0, 2, false)) + "\n";
  std::string nasa =
      "case,size,material,axial,shear,acceleration,fitting_factor,fs_ultimate,fs_yield,fs_separation,fs_slip,"
      "shear_plane,diameter,minor_area,shear_strength [ksi],tension_allowable,shear_allowable,preload_max,preload_min,"
      "torque_max [lbf*in],torque_min [lbf*in],nut_factor,preload_variation,fasteners,separation_critical,relaxation,"
      "thermal_increase,thermal_decrease,creep,n_phi,friction\n";
  for (unsigned long long i = 0; i < count; ++i) {
    const double preloadMin = values.Mostly(2, 5);
    const double torqueMin = values.Mostly(1, 4);
    const std::uint64_t preload = values.Below(3);  // none, given, from torques
    const auto field = [&](std::uint64_t perMille, double value) {
      return "," + (values.Sometimes(perMille) ? Number(value) : std::string());
    };
    const auto word = [&](std::uint64_t perMille, const char* a, const char* b) {
      return std::string(",") + (values.Sometimes(perMille) ? (values.Sometimes(500) ? a : b) : "");
    };
    nasa += std::to_string(i) + ",S" + std::to_string(values.Below(kRows)) + ",G" + std::to_string(values.Below(kRows));
    nasa += field(998, values.Next(-3, 6, true)) + field(998, values.Sometimes(990) ? values.Mostly(-3, 6) : -1.0);
    nasa += field(500, values.Mostly(-1, 1)) + field(995, values.Factor()) + field(995, values.Factor()) +
            field(995, values.Factor()) + field(980, values.Factor()) + field(980, values.Factor());
    nasa += word(990, "body", "threads") + field(600, values.Mostly(0, 2)) + field(800, values.Mostly(0, 3)) +
            field(960, values.Mostly(1, 2.5)) + field(200, values.Mostly(3, 6)) + field(200, values.Mostly(3, 6));
    nasa += preload == 1 ? field(1000, preloadMin * (1.0 + values.Mostly(-2, 0.3))) + field(1000, preloadMin) : ",,";
    nasa += preload == 2 ? field(1000, torqueMin * (1.0 + values.Mostly(-2, 0))) + field(1000, torqueMin) : ",,";
    nasa += field(995, values.Mostly(-1.5, -0.3)) + field(995, values.Mostly(-2, -0.05)) +
            field(500, static_cast<double>(1 + values.Below(12))) + word(500, "yes", "no") +
            field(300, values.Mostly(-3, -1)) + field(300, values.Mostly(0, 3)) + field(300, values.Mostly(0, 3)) +
            field(300, values.Mostly(0, 3)) + field(995, values.Mostly(-2, -0.01)) + field(600, values.Mostly(-1.5, 0));
    nasa += "\n";
  }
  if (!Write(folder + "/sizes.csv", sizes) || !Write(folder + "/materials.csv", materials) ||
      !Write(folder + "/cases.csv", cases) || !Write(folder + "/geometry.csv", geometry) ||
      !Write(folder + "/nasa-cases.csv", nasa)) {
    std::fprintf(stderr, "RandomCasesWriter: cannot write to %s\n", folder.c_str());
    return 2;
  }
  return 0;
}
