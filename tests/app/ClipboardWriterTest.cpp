// The clipboard writer's decision: a copy counts as done only when the
// clipboard, read back, offers this very picture, whatever format the
// platform hands it back in. The clipboard here is a stand-in that takes the
// data, refuses it, or silently keeps what it held.
#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QtTest>

#include <functional>
#include <memory>

#include "app/Clipboard.h"

using Conversion = std::function<QImage(const QImage&)>;
Q_DECLARE_METATYPE(Conversion)

namespace {

// A picture the size of the window with one result written into it, as two
// clicks with different inputs would give.
QImage WindowPicture(const QString& result) {
  QImage image(608, 376, QImage::Format_RGB32);
  image.fill(QColor(0xef, 0xef, 0xef));
  QPainter painter(&image);
  painter.fillRect(448, 148, 121, 21, Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(QRect(452, 150, 115, 17), Qt::AlignLeft | Qt::AlignVCenter, result);
  painter.fillRect(448, 324, 121, 21, Qt::red);
  return image;
}

QImage ThroughPng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QImage::fromData(bytes, "PNG");
}

// What the clipboard holds before the click.
enum class Earlier { Nothing, Text, OlderPicture, PictureOnePixelOff };
// What the clipboard does with the data offered.
enum class Clipboard { Takes, KeepsWhatItHeld, OffersNothing };

// A clipboard under the test's control. When it takes the data it offers
// the image back as convert makes it.
class StandInClipboard : public karnwell::ClipboardAccess {
 public:
  StandInClipboard(Clipboard behaviour, Conversion convert) : behaviour_(behaviour), convert_(std::move(convert)) {}

  void Hold(std::unique_ptr<QMimeData> content) { held_ = std::move(content); }

  void Replace(QMimeData* data) override {
    std::unique_ptr<QMimeData> offered(data);
    ++offers;
    if (behaviour_ != Clipboard::Takes) return;
    held_ = std::make_unique<QMimeData>();
    if (offered->hasImage()) held_->setImageData(convert_(qvariant_cast<QImage>(offered->imageData())));
  }

  const QMimeData* Content() override { return behaviour_ == Clipboard::OffersNothing ? nullptr : held_.get(); }

  int offers = 0;

 private:
  Clipboard behaviour_;
  Conversion convert_;
  std::unique_ptr<QMimeData> held_;
};

const Conversion kAsGiven = [](const QImage& image) { return image; };

}  // namespace

Q_DECLARE_METATYPE(Earlier)
Q_DECLARE_METATYPE(Clipboard)

class ClipboardWriterTest : public QObject {
  Q_OBJECT

 private slots:
  void theCopyCountsOnlyWhenThisPictureArrived_data() {
    QTest::addColumn<Earlier>("earlier");
    QTest::addColumn<Clipboard>("clipboard");
    QTest::addColumn<Conversion>("conversion");
    QTest::addColumn<bool>("copied");

    QTest::newRow("replaced, handed back as given") << Earlier::OlderPicture << Clipboard::Takes << kAsGiven << true;
    QTest::newRow("replaced, handed back with alpha")
        << Earlier::Text << Clipboard::Takes
        << Conversion([](const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32_Premultiplied); })
        << true;
    QTest::newRow("replaced, handed back at 24 bits")
        << Earlier::Nothing << Clipboard::Takes
        << Conversion([](const QImage& i) { return i.convertToFormat(QImage::Format_BGR888); }) << true;
    QTest::newRow("replaced, handed back at 16 bits")
        << Earlier::OlderPicture << Clipboard::Takes
        << Conversion([](const QImage& i) { return i.convertToFormat(QImage::Format_RGB16); }) << true;
    QTest::newRow("replaced, handed back through PNG")
        << Earlier::Text << Clipboard::Takes << Conversion(ThroughPng) << true;

    QTest::newRow("refused, the earlier text stays") << Earlier::Text << Clipboard::KeepsWhatItHeld << kAsGiven
                                                     << false;
    QTest::newRow("refused, nothing can be read") << Earlier::Text << Clipboard::OffersNothing << kAsGiven << false;
    QTest::newRow("refused, the clipboard was empty") << Earlier::Nothing << Clipboard::KeepsWhatItHeld << kAsGiven
                                                      << false;
    QTest::newRow("not replaced, an older picture of the same size stays")
        << Earlier::OlderPicture << Clipboard::KeepsWhatItHeld << kAsGiven << false;
    QTest::newRow("not replaced, the older picture differs in one pixel")
        << Earlier::PictureOnePixelOff << Clipboard::KeepsWhatItHeld << kAsGiven << false;
    QTest::newRow("taken but handed back cut down")
        << Earlier::Nothing << Clipboard::Takes << Conversion([](const QImage& i) { return i.copy(0, 0, 600, 376); })
        << false;
    QTest::newRow("taken but handed back without the image")
        << Earlier::OlderPicture << Clipboard::Takes << Conversion([](const QImage&) { return QImage(); }) << false;
  }

  void theCopyCountsOnlyWhenThisPictureArrived() {
    QFETCH(Earlier, earlier);
    QFETCH(Clipboard, clipboard);
    QFETCH(Conversion, conversion);
    QFETCH(bool, copied);
    const QImage picture = WindowPicture("100.00");

    StandInClipboard stand(clipboard, conversion);
    auto content = std::make_unique<QMimeData>();
    switch (earlier) {
      case Earlier::Nothing:
        break;
      case Earlier::Text:
        content->setText("earlier text");
        break;
      case Earlier::OlderPicture:
        content->setImageData(WindowPicture("86.21"));
        break;
      case Earlier::PictureOnePixelOff: {
        QImage older = picture;
        older.setPixel(300, 200, qRgb(0, 0, 0));
        content->setImageData(older);
        break;
      }
    }
    stand.Hold(std::move(content));

    QCOMPARE(karnwell::WriteImageToClipboard(picture, stand), copied);
    QCOMPARE(stand.offers, 1);
  }

  // The tolerance for a lower depth does not let an older picture through.
  void anOlderPictureHandedBackAtALowerDepthIsStillAnother() {
    const QImage older = WindowPicture("86.21").convertToFormat(QImage::Format_RGB16);
    QVERIFY(!karnwell::IsSamePicture(WindowPicture("100.00"), older));
    QVERIFY(karnwell::IsSamePicture(WindowPicture("86.21"), older));
  }

  // A channel cut to n bits and widened again is at most 2^(8-n) - 1 levels
  // off: 7 for the 5-bit channels of a 16-bit picture, nothing at 24 bits.
  // One level more is another picture.
  void theToleranceIsWhatTheLowerDepthLoses_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("levelsOff");
    QTest::addColumn<bool>("same");
    QTest::newRow("16 bits, 7 levels off") << QImage::Format_RGB16 << 7 << true;
    QTest::newRow("16 bits, 8 levels off") << QImage::Format_RGB16 << 8 << false;
    QTest::newRow("16 bits, 8 levels below") << QImage::Format_RGB16 << -8 << false;
    QTest::newRow("15 bits, 7 levels off") << QImage::Format_RGB555 << 7 << true;
    QTest::newRow("15 bits, 8 levels off") << QImage::Format_RGB555 << 8 << false;
    QTest::newRow("24 bits, as given") << QImage::Format_RGB888 << 0 << true;
    QTest::newRow("24 bits, 1 level off") << QImage::Format_RGB888 << 1 << false;
  }

  void theToleranceIsWhatTheLowerDepthLoses() {
    QFETCH(QImage::Format, format);
    QFETCH(int, levelsOff);
    QFETCH(bool, same);
    const QImage readBack = WindowPicture("100.00").convertToFormat(format);
    // The picture that, cut to the lower depth, would be levelsOff from it
    // in the red of one background pixel (0xef there, room either way).
    QImage picture = readBack.convertToFormat(QImage::Format_RGB32);
    const QRgb pixel = picture.pixel(10, 10);
    picture.setPixel(10, 10, qRgb(qRed(pixel) + levelsOff, qGreen(pixel), qBlue(pixel)));
    QCOMPARE(karnwell::IsSamePicture(picture, readBack), same);
  }

  void aNullPictureIsNeverOffered() {
    StandInClipboard stand(Clipboard::Takes, kAsGiven);
    QVERIFY(!karnwell::WriteImageToClipboard(QImage(), stand));
    QCOMPARE(stand.offers, 0);
  }
};

QTEST_MAIN(ClipboardWriterTest)
#include "ClipboardWriterTest.moc"
