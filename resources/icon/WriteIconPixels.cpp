// Build tool: decodes the icon's PNG images once, at build time, and writes
// their pixels as a C++ source, so that the program builds its window icon
// from memory at start instead of decoding six PNG images.
//
//   karnwell-icon-pixels <output.cpp> <image.png>...
//
// The pixels are written as the PNG decoder gives them (32-bit ARGB, not
// premultiplied), which is also the form X11 and Windows take window icons
// in, so that the program hands them on without converting them. The images
// follow one another in one array, each after its width and height: the
// layout of X11's window icon property.
#include <QImage>
#include <QString>

#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <output.cpp> <image.png>...\n", argv[0]);
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Written by karnwell-icon-pixels from the icon's PNG images; do not edit.\n"
         "#include \"app/IconPixels.h\"\n\n"
         "namespace karnwell {\n\n";
  // All images in one array, each as its width, its height and then its
  // pixels, so that the X11 window icon property can be sent from it as
  // it stands.
  const int count = argc - 2;
  std::vector<int> sizes;
  std::vector<long> offsets;
  long words = 0;
  out << "alignas(16) extern const std::uint32_t kIconWords[] = {";
  for (int i = 0; i < count; ++i) {
    const QImage image = QImage(QString::fromLocal8Bit(argv[i + 2])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() != image.height()) {
      std::fprintf(stderr, "karnwell-icon-pixels: cannot read a square image from %s\n", argv[i + 2]);
      return 1;
    }
    out << "\n    // " << image.width() << " x " << image.height() << "\n    " << image.width() << ", " << image.height()
        << ",";
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        char word[16];
        std::snprintf(word, sizeof word, "0x%08x,", line[x]);
        out << (x % 8 == 0 ? "\n    " : "") << word;
      }
    }
    sizes.push_back(image.width());
    offsets.push_back(words + 2);
    words += 2 + static_cast<long>(image.width()) * image.height();
  }
  out << "\n};\nextern const std::size_t kIconWordCount = " << words << ";\n\n";
  out << "extern const IconImage kIconImages[] = {\n";
  for (int i = 0; i < count; ++i) out << "    {" << sizes[i] << ", kIconWords + " << offsets[i] << "},\n";
  out << "};\nextern const int kIconImageCount = " << count << ";\n\n}  // namespace karnwell\n";
  out.close();
  return out ? 0 : 1;
}
