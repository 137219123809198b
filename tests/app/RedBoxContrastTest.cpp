// The text on a red reserve-factor box stays readable whatever the palette:
// black on pure red, while the other boxes, and a reserve factor that is no
// longer red, keep the palette's own text colour. Leaves the dark window's
// picture as dark_palette_window.png in the working directory.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "app/KarnwellForm.h"
#include "WindowTestSupport.h"

using karnwell::TKarnwellForm;

namespace {

// Contrast ratio of two colours as the web accessibility guidelines define it
// (1:1 to 21:1).
double Luminance(const QColor& colour) {
  const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkPalette() {
  QPalette dark;
  const QColor window(53, 53, 53);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::black);
  return dark;
}

// Sets the application's style and palette for as long as it lives.
class PaletteScope {
 public:
  explicit PaletteScope(const QPalette& palette) : saved_(QApplication::palette()) { QApplication::setPalette(palette); }
  ~PaletteScope() { QApplication::setPalette(saved_); }
  PaletteScope(const PaletteScope&) = delete;
  PaletteScope& operator=(const PaletteScope&) = delete;

 private:
  QPalette saved_;
};

}  // namespace

class RedBoxContrastTest : public QObject {
  Q_OBJECT

 private:
  karnwell::testing::LocaleScope locale_;
  // M10 of 58 mm^2 and grade 8.8 (640/800 N/mm^2).
  karnwell::testing::DataDirectory dataDir_{"M10,58.0\n", "Grade 8.8,640,800\n"};

 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void redBoxTextIsReadable_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("picture");
    QTest::newRow("light") << QApplication::style()->standardPalette() << QString();
    QTest::newRow("dark") << DarkPalette() << QString("dark_palette_window.png");
  }

  void redBoxTextIsReadable() {
    QFETCH(QPalette, palette);
    QFETCH(QString, picture);
    const PaletteScope scope(palette);
    TKarnwellForm form(dataDir_.Path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // RFy 1.02 stays normal, RFu 0.85 turns red.
    form.AxialLoadEditBox->setText("10000");
    form.ShearLoadEditBox->setText("4000");
    QCOMPARE(form.RFuEditBox->text(), QString("0.85"));
    const QPalette red = form.RFuEditBox->palette();
    QCOMPARE(red.color(QPalette::Base), QColor(255, 0, 0));
    QVERIFY2(Contrast(red.color(QPalette::Text), red.color(QPalette::Base)) >= 4.5,
             qPrintable(red.color(QPalette::Text).name()));
    QCOMPARE(form.RFyEditBox->palette().color(QPalette::Text), palette.color(QPalette::Text));

    // On screen: inside the red box every pixel lies between red and black
    // (no light text), and some are dark (the text is there).
    const QImage image = form.grab(form.rect()).toImage();
    if (!picture.isEmpty()) image.save(picture);
    const QRect inside = form.RFuEditBox->geometry().adjusted(3, 3, -3, -3);
    int dark = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        QVERIFY2(c.green() < 60 && c.blue() < 60, qPrintable(QString("%1,%2 %3").arg(x).arg(y).arg(c.name())));
        if (c.red() < 100) ++dark;
      }
    }
    QVERIFY(dark > 10);

    // Back to normal: the palette's text colour again, not a stuck black
    // (which would be unreadable on a dark box).
    form.AxialLoadEditBox->setText("1");
    QCOMPARE(form.RFuEditBox->palette().color(QPalette::Text), palette.color(QPalette::Text));
    QVERIFY(Contrast(form.RFuEditBox->palette().color(QPalette::Text),
                     form.RFuEditBox->palette().color(QPalette::Base)) >= 4.5);
  }
};

QTEST_MAIN(RedBoxContrastTest)
#include "RedBoxContrastTest.moc"
