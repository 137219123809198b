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

  // Compared with the PNG file decoded here and made into a pixmap, which is
  // what the window system is handed for that size. The pixels are compared:
  // the file's colour-space tag is not carried over, and the window system
  // receives the icon's pixels as they are.
  void matchesTheImageFile() {
    QFETCH(int, size);
    const QString file = QStringLiteral(KARNWELL_ICON_DIR "/karnwell-%1.png").arg(size);
    const QImage drawn(file);
    QVERIFY2(!drawn.isNull(), qPrintable(file));
    QImage expected = QPixmap::fromImage(drawn).toImage().convertToFormat(QImage::Format_ARGB32);
    expected.setColorSpace(QColorSpace());
    const QImage shown =
        karnwell::ApplicationIcon().pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(size, size));
    QCOMPARE(shown, expected);
  }
};

QTEST_MAIN(ApplicationIconTest)
#include "ApplicationIconTest.moc"
