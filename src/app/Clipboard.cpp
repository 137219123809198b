#include "app/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixelFormat>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace karnwell {

namespace {

ClipboardImageWriter& CurrentWriter() {
  static ClipboardImageWriter writer;
  return writer;
}

// The application's clipboard, the one the user pastes from.
class SystemClipboard : public ClipboardAccess {
 public:
  explicit SystemClipboard(QClipboard& clipboard) : clipboard_(clipboard) {}
  void Replace(QMimeData* data) override { clipboard_.setMimeData(data, QClipboard::Clipboard); }
  const QMimeData* Content() override { return clipboard_.mimeData(QClipboard::Clipboard); }

 private:
  QClipboard& clipboard_;
};

// Bits of the coarsest colour channel of format; 0 where colours are not
// stored as red, green and blue (indexed, grey, alpha only).
int ColourChannelBits(const QImage& image) {
  const QPixelFormat format = image.pixelFormat();
  if (format.colorModel() != QPixelFormat::RGB && format.colorModel() != QPixelFormat::BGR) return 0;
  return std::min({int(format.redSize()), int(format.greenSize()), int(format.blueSize())});
}

}  // namespace

bool IsSamePicture(const QImage& picture, const QImage& readBack) {
  if (picture.isNull() || readBack.isNull() || picture.size() != readBack.size()) return false;
  const int bits = ColourChannelBits(readBack);
  if (bits < 5) return false;
  // A channel cut to n bits and widened again is at most 2^(8-n) - 1 levels
  // off, whether the platform truncates or rounds.
  const int tolerance = bits >= 8 ? 0 : (1 << (8 - bits)) - 1;
  // The picture is opaque: compare colours only, in one format.
  const QImage mine = picture.convertToFormat(QImage::Format_RGB32);
  const QImage theirs = readBack.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < mine.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(mine.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
    for (int x = 0; x < mine.width(); ++x) {
      if (a[x] == b[x]) continue;
      if (std::abs(qRed(a[x]) - qRed(b[x])) > tolerance || std::abs(qGreen(a[x]) - qGreen(b[x])) > tolerance ||
          std::abs(qBlue(a[x]) - qBlue(b[x])) > tolerance)
        return false;
    }
  }
  return true;
}

bool WriteImageToClipboard(const QImage& image, ClipboardAccess& clipboard) {
  if (image.isNull()) return false;
  auto* data = new QMimeData;
  data->setImageData(image);
  clipboard.Replace(data);

  // Taking the clipboard can fail without a word (on X11 another program
  // keeps the selection; on Windows the clipboard stays with its earlier
  // owner, which may be this program with an earlier picture). Only this
  // click's picture counts as success. Where the clipboard took the data,
  // every platform hands back this program's own data unconverted.
  const QMimeData* now = clipboard.Content();
  if (now == nullptr || !now->hasImage()) return false;
  return IsSamePicture(image, qvariant_cast<QImage>(now->imageData()));
}

bool WriteImageToSystemClipboard(const QImage& image) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  SystemClipboard access(*clipboard);
  return WriteImageToClipboard(image, access);
}

void SetClipboardImageWriter(ClipboardImageWriter writer) { CurrentWriter() = std::move(writer); }

bool PutImageOnClipboard(const QImage& image) {
  const ClipboardImageWriter& writer = CurrentWriter();
  return writer ? writer(image) : WriteImageToSystemClipboard(image);
}

}  // namespace karnwell
