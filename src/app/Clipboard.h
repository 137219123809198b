// The clipboard as Copy Calcs uses it: one image replaces the whole content.
//
// Qt's own clipboard never says whether it took the data, so every write goes
// through a writer that reports refusal. The system writer reads the
// clipboard back afterwards and counts the copy as done only when the
// clipboard offers this very picture; tests install a writer of their own to
// make the clipboard refuse, or hand the writer a clipboard of their own.
#pragma once

#include <functional>

class QImage;
class QMimeData;

namespace karnwell {

// Puts image on the clipboard as its only content. Returns false (or throws)
// when the clipboard refused it; the clipboard then keeps what it held.
using ClipboardImageWriter = std::function<bool(const QImage& image)>;

// What the writer needs of a clipboard: replace its whole content, and read
// back what it offers afterwards.
class ClipboardAccess {
 public:
  virtual ~ClipboardAccess() = default;
  // Offers data as the clipboard's only content; data belongs to the
  // clipboard from here on, whether it takes it or not.
  virtual void Replace(QMimeData* data) = 0;
  // What the clipboard offers now; null when nothing can be read.
  virtual const QMimeData* Content() = 0;
};

// Whether readBack, an image the clipboard offered, is picture. The platform
// may hand the image back in another pixel format or a lower colour depth
// (down to 5 bits a channel), so colours may differ by what that depth
// loses; any larger difference, a different size or a depth too low to tell
// means another picture.
bool IsSamePicture(const QImage& picture, const QImage& readBack);

// Puts image on clipboard and reads it back: true only when the clipboard
// now offers this image. A clipboard that kept its earlier content, even an
// earlier picture of the same size, gives false.
bool WriteImageToClipboard(const QImage& image, ClipboardAccess& clipboard);

// The writer for the application's clipboard.
bool WriteImageToSystemClipboard(const QImage& image);

// Replaces the writer that PutImageOnClipboard uses; {} restores the system
// writer.
void SetClipboardImageWriter(ClipboardImageWriter writer);

// Hands image to the current writer.
bool PutImageOnClipboard(const QImage& image);

}  // namespace karnwell
