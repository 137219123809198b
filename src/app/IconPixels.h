// The icon's images as pixels, written at build time from its PNG images.
#pragma once

#include <cstddef>
#include <cstdint>

namespace karnwell {

// One square image of the icon, size × size pixels, row by row, each pixel
// a 32-bit ARGB word (not premultiplied).
struct IconImage {
  int size;
  const std::uint32_t* pixels;
};

// The images, smallest first.
extern const IconImage kIconImages[];
extern const int kIconImageCount;

// All the images one after the other, each as its width, its height and
// then its pixels (the images' pixels above point into it): the layout of
// the X11 window icon property, _NET_WM_ICON.
extern const std::uint32_t kIconWords[];
extern const std::size_t kIconWordCount;

}  // namespace karnwell
