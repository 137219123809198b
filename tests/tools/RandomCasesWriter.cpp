// Writes a table of random load cases given to full precision, with size
// and material files of random full-precision values, for comparing
// karnwell-batch builds byte for byte:
//
//   RandomCasesWriter DIR COUNT SEED
//
// makes DIR/sizes.csv, DIR/materials.csv and DIR/cases.csv. Most values are
// of the sizes bolts meet; some lie anywhere in the double range, so that
// the results reach the edges where rounding differs between arithmetics.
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
  if (!Write(folder + "/sizes.csv", sizes) || !Write(folder + "/materials.csv", materials) ||
      !Write(folder + "/cases.csv", cases)) {
    std::fprintf(stderr, "RandomCasesWriter: cannot write to %s\n", folder.c_str());
    return 2;
  }
  return 0;
}
