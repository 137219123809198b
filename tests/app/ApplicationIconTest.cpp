// The window icon built from the pixels compiled into the program is the
// icon drawn in resources/icon, at every size, to the pixel.
#include <QColorSpace>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "app/ApplicationIcon.h"

class ApplicationIconTest : public QObject {
  Q_OBJECT

 private slots:
  void hasExactlyTheDrawnSizes() {
    QList<QSize> sizes = karnwell::ApplicationIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> drawn{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QCOMPARE(sizes, drawn);
  }

  void matchesTheImageFile_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256}) QTest::addRow("%d px", size) << size;
  }

  // The window system is handed the PNG file's own pixels, in the 32-bit
  // ARGB it takes (no premultiplied round trip, no conversion on the way).
  // The file's colour-space tag is not carried over: window systems receive
  // icon pixels as they are.
  void matchesTheImageFile() {
    QFETCH(int, size);
    const QString file = QStringLiteral(KARNWELL_ICON_DIR "/karnwell-%1.png").arg(size);
    QImage drawn = QImage(file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!drawn.isNull(), qPrintable(file));
    drawn.setColorSpace(QColorSpace());
    const QImage shown = karnwell::ApplicationIcon().pixmap(QSize(size, size)).toImage();
    QCOMPARE(shown.format(), QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(size, size));
    QCOMPARE(shown, drawn);
  }
};

QTEST_MAIN(ApplicationIconTest)
#include "ApplicationIconTest.moc"
