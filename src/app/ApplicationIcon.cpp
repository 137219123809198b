#include "app/ApplicationIcon.h"

#include <QImage>
#include <QPixmap>

#include "app/IconPixels.h"

namespace karnwell {

// The images come ready as pixels: the window system is handed every size at
// once when the window is created, and decoding six PNG images there would
// cost more than building the rest of the window. The pixmaps share the
// pixels in place and keep their format, which is the one the window system
// takes, so nothing is copied or converted before it is sent.
QIcon ApplicationIcon() {
  QIcon icon;
  for (int i = 0; i < kIconImageCount; ++i) {
    const IconImage& image = kIconImages[i];
    const QImage pixels(reinterpret_cast<const uchar*>(image.pixels), image.size, image.size,
                        QImage::Format_ARGB32);
    icon.addPixmap(QPixmap::fromImage(pixels, Qt::NoFormatConversion));
  }
  return icon;
}

}  // namespace karnwell
