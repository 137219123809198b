#include "app/ApplicationIcon.h"

#include <QImage>
#include <QPixmap>

#include "app/IconPixels.h"

namespace karnwell {

// The images come ready as pixels: the window system asks for every size at
// once when the window is created, and decoding six PNG images there would
// cost more than building the rest of the window.
QIcon ApplicationIcon() {
  QIcon icon;
  for (int i = 0; i < kIconImageCount; ++i) {
    const IconImage& image = kIconImages[i];
    const QImage pixels(reinterpret_cast<const uchar*>(image.pixels), image.size, image.size,
                        QImage::Format_ARGB32_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(pixels));
  }
  return icon;
}

}  // namespace karnwell
