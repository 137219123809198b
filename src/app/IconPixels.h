// The icon's images as pixels, written at build time from its PNG images.
#pragma once

#include <cstdint>

namespace karnwell {

// One square image of the icon, size × size pixels, row by row, each pixel
// a 32-bit ARGB word (not premultiplied).
struct IconImage {
  int size;
  const std::uint32_t* pixels;
};

extern const IconImage kIconImages[];
extern const int kIconImageCount;

}  // namespace karnwell
