// The main window's layout: every control present, readable and where the
// layout puts it; placement, scaling, font, icon and screen-reader names.
#include <QAccessible>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "WindowTestSupport.h"
#include "app/ApplicationIcon.h"
#include "app/FormLayout.h"
#include "app/KarnwellForm.h"
#include "app/WindowGeometry.h"

using karnwell::TKarnwellForm;
using namespace karnwell::testing;

namespace {

QList<QWidget*> WindowedControls(const TKarnwellForm& form) {
  QList<QWidget*> windowed;
  for (QWidget* control : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QLabel*>(control) == nullptr && qobject_cast<QFrame*>(control) == nullptr) windowed << control;
  }
  return windowed;
}

QList<QLabel*> Labels(const TKarnwellForm& form) {
  return form.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

// The bevels are the frames that are not labels.
QList<QFrame*> Bevels(const TKarnwellForm& form) {
  QList<QFrame*> bevels;
  for (QFrame* frame : form.findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QLabel*>(frame) == nullptr) bevels << frame;
  }
  return bevels;
}

// The family the user sees: the design font where it is installed, else
// Liberation Sans (scripts/setup-debian installs it) or Arial, else whatever
// the desktop's sans-serif is.
QString ExpectedFormFamily() {
  for (const QString family : {"MS Sans Serif", "Liberation Sans", "Arial"}) {
    if (QFontDatabase::hasFamily(family)) return family;
  }
  QFont sans(QStringLiteral("sans-serif"));
  sans.setStyleHint(QFont::SansSerif);
  return QFontInfo(sans).family();
}

// The fonts whose text is 13 pixels high at a character height of 11, the
// height the layout was made for.
bool ShowsADesignHeightFont(const QFont& font) {
  const QString family = QFontInfo(font).family();
  return family == QLatin1String("MS Sans Serif") || family == QLatin1String("Liberation Sans") ||
         family == QLatin1String("Arial");
}

// A size of -1: the control sizes itself (a label), only its place is stored.
struct Stored {
  const char* name;
  int left, top, width, height;
};

// The stored layout, at 96 pixels per inch and a text height of 13.
const Stored kStoredLayout[] = {
    {"Label1", 40, 20, -1, -1},
    {"BoltSizeComboBox", 136, 16, 145, 21},
    {"Label10", 40, 44, -1, -1},
    {"BoltMaterialComboBox", 136, 40, 145, 21},
    {"Bevel1", 32, 88, 257, 81},
    {"Label2", 40, 96, -1, -1},
    {"Label3", 40, 116, -1, -1},
    {"AxialLoadEditBox", 136, 112, 121, 21},
    {"Label5", 264, 116, -1, -1},
    {"Label4", 40, 140, -1, -1},
    {"ShearLoadEditBox", 136, 136, 121, 21},
    {"Label6", 264, 140, -1, -1},
    {"Bevel2", 32, 176, 257, 41},
    {"Label7", 40, 188, -1, -1},
    {"AccelerationFactorEditBox", 136, 184, 121, 21},
    {"Label9", 264, 188, -1, -1},
    {"Bevel3", 32, 224, 257, 81},
    {"Label8", 40, 232, -1, -1},
    {"Label11", 40, 252, -1, -1},
    {"ProofFactorEditBox", 136, 248, 121, 21},
    {"Label12", 40, 276, -1, -1},
    {"UltimateFactorEditBox", 136, 272, 121, 21},
    {"HelpButton", 32, 328, 75, 25},
    {"CopyButton", 176, 328, 75, 25},
    {"Bevel4", 312, 16, 265, 337},
    {"Label24", 320, 24, -1, -1},
    {"Label21", 320, 48, -1, -1},
    {"BoltXSectEditBox", 448, 44, 121, 21},
    {"Label22", 320, 72, -1, -1},
    {"ProofStressEditBox", 448, 68, 121, 21},
    {"Label23", 320, 96, -1, -1},
    {"UltimateStressEditBox", 448, 92, 121, 21},
    {"Label13", 320, 128, -1, -1},
    {"Label14", 320, 152, -1, -1},
    {"AxialStressEditBox", 448, 148, 121, 21},
    {"Label15", 320, 176, -1, -1},
    {"ShearStressEditBox", 448, 172, 121, 21},
    {"Label16", 320, 200, -1, -1},
    {"P1StressEditBox", 448, 196, 121, 21},
    {"Label17", 320, 224, -1, -1},
    {"P2StressEditBox", 448, 220, 121, 21},
    {"Label18", 320, 248, -1, -1},
    {"VMStressEditBox", 448, 244, 121, 21},
    {"Label25", 320, 280, -1, -1},
    {"Label19", 320, 304, -1, -1},
    {"RFyEditBox", 448, 300, 121, 21},
    {"Label20", 320, 328, -1, -1},
    {"RFuEditBox", 448, 324, 121, 21},
};

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<DataDirectory> data_;
  std::unique_ptr<TKarnwellForm> form_;

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    BoxRecorder recorder;
    data_ = std::make_unique<DataDirectory>();
    form_ = std::make_unique<TKarnwellForm>(data_->Path());
    QVERIFY(recorder.boxes.empty());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanupTestCase() {
    form_.reset();
    data_.reset();
  }

  void theFormHoldsItsFortyEightControls() {
    QCOMPARE(Labels(*form_).size(), 25);
    QCOMPARE(Bevels(*form_).size(), 4);
    QCOMPARE(form_->findChildren<QComboBox*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    QCOMPARE(form_->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).size(), 15);
    QCOMPARE(form_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    for (QWidget* control : form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
      QVERIFY2(control->isVisible() && control->isEnabled(), qPrintable(control->objectName()));
    }
  }

  // Every control lies inside the client area.
  void theClientAreaHoldsEveryControl() {
    for (QWidget* control : form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      QVERIFY2(form_->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
  }

  // With the font the set-up installs, the text is 13 pixels high, as at
  // design time: every control sits exactly where the layout stores it.
  void theDesignFontShowsTheStoredLayout() {
    if (!ShowsADesignHeightFont(form_->font()))
      QSKIP("the stored layout is pinned for Liberation Sans, which scripts/setup-debian installs");
    QCOMPARE(form_->size(), QSize(608, 376));
    QCOMPARE(int(std::size(kStoredLayout)), 48);
    for (const Stored& stored : kStoredLayout) {
      const auto* control = form_->findChild<QWidget*>(QString::fromLatin1(stored.name), Qt::FindDirectChildrenOnly);
      QVERIFY2(control != nullptr, stored.name);
      if (stored.width < 0) {
        QCOMPARE(control->pos(), QPoint(stored.left, stored.top));
      } else {
        QCOMPARE(control->geometry(), QRect(stored.left, stored.top, stored.width, stored.height));
      }
    }
  }

  // The same layout at a text height of 16: each stored length times 16/13,
  // rounded to the nearest pixel (worked out by hand).
  void aTallerTextScalesTheLayout() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    qDeleteAll(form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    karnwell::BuildFormLayout(form, 16);

    QCOMPARE(form.Bevel4->geometry(), QRect(384, 20, 326, 415));
    QCOMPARE(form.BoltSizeComboBox->geometry(), QRect(167, 20, 178, 26));
    QCOMPARE(form.RFuEditBox->geometry(), QRect(551, 399, 149, 26));
    QCOMPARE(form.CopyButton->geometry(), QRect(217, 404, 92, 31));
    QCOMPARE(form.Label23->pos(), QPoint(394, 118));
  }

  // Each label is wide enough for its caption, no list, box or button
  // covers it, and a label that starts inside a bevel ends inside it.
  void everyLabelIsReadable() {
    const auto windowed = WindowedControls(*form_);
    for (const QLabel* label : Labels(*form_)) {
      const QString name = label->objectName();
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
      for (const QWidget* control : windowed) {
        QVERIFY2(!label->geometry().intersects(control->geometry()),
                 qPrintable(name + " under " + control->objectName()));
      }
      for (const QFrame* bevel : Bevels(*form_)) {
        if (bevel->geometry().contains(label->pos())) {
          QVERIFY2(bevel->geometry().contains(label->geometry()), qPrintable(name + " leaves " + bevel->objectName()));
        }
      }
      // Bevels lie under the labels that stand in them.
      QCOMPARE(form_->childAt(label->geometry().center()), label);
    }
  }

  // No caption runs into the control or label to its right on its row, nor
  // touches it: at least two pixels of the form's background stay between
  // the caption's last drawn pixel and its neighbour, with the fonts this
  // machine actually draws with (ctest runs this test once more with the
  // fallback font, WindowLayoutFallbackFontTest).
  void noLabelTouchesItsNeighbour() {
    QList<QWidget*> neighbours = WindowedControls(*form_);
    for (QLabel* label : Labels(*form_)) neighbours << label;
    for (const QLabel* label : Labels(*form_)) {
      const QFontMetrics metrics(label->font());
      const QRect ink = metrics.boundingRect(label->text());
      const int lastPixel = label->x() + std::max(label->width(), ink.right() + 1) - 1;
      for (const QWidget* neighbour : neighbours) {
        const QRect other = neighbour->geometry();
        if (neighbour == label || other.left() <= label->x()) continue;
        if (other.bottom() < label->y() || other.top() > label->geometry().bottom()) continue;
        QVERIFY2(lastPixel + 2 < other.left(),
                 qPrintable(QStringLiteral("%1 (\"%2\" in %3) ends at %4, %5 starts at %6")
                                .arg(label->objectName(), label->text(), QFontInfo(label->font()).family())
                                .arg(lastPixel)
                                .arg(neighbour->objectName())
                                .arg(other.left())));
      }
    }
  }

  void captionsAndFonts() {
    QCOMPARE(form_->Label24->text(), QString("Bolt Strength & Material Properties"));
    QVERIFY(form_->Label24->buddy() == nullptr);
    for (const QLabel* label : Labels(*form_)) {
      const bool heading = label == form_->Label24 || label == form_->Label13 || label == form_->Label25;
      QCOMPARE(label->font().underline(), heading);
      QCOMPARE(label->font().pixelSize(), 11);
    }
    const QFont font = form_->font();
    QCOMPARE(font.families().value(0), QString("MS Sans Serif"));
    QCOMPARE(font.pixelSize(), 11);
    // Where the design font is absent, the one the set-up installs; on a
    // desktop without either, its own sans-serif.
    const QFontInfo shown(font);
    QCOMPARE(shown.family(), ExpectedFormFamily());
    QCOMPARE(shown.pixelSize(), 11);
    QVERIFY(!shown.fixedPitch());
    QCOMPARE(form_->windowTitle(), QString("Karnwell"));
  }

  void raisedAndLoweredBevels() {
    for (const QFrame* bevel : {form_->Bevel1, form_->Bevel2, form_->Bevel3}) {
      QCOMPARE(bevel->frameShadow(), QFrame::Raised);
    }
    QCOMPARE(form_->Bevel4->frameShadow(), QFrame::Sunken);
  }

  // Result boxes are grey but otherwise like the inputs: editable tab stops.
  void resultBoxesAreGreyAndEditable() {
    for (const QLineEdit* box : form_->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
      const bool result = box->geometry().left() > form_->Bevel4->geometry().left();
      const QColor base = box->palette().color(QPalette::Base);
      QCOMPARE(base == box->palette().color(QPalette::Button), result);
      QVERIFY(!box->isReadOnly());
      QVERIFY(box->focusPolicy() & Qt::TabFocus);
    }
  }

  void listsOnlyChooseAndShowEightRows() {
    BoxRecorder recorder;
    QByteArray sizes;
    for (int i = 1; i <= 20; ++i) sizes += "S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
    DataDirectory data(sizes);
    TKarnwellForm form(data.Path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QComboBox* list = form.BoltSizeComboBox;
    QVERIFY(!list->isEditable());
    QCOMPARE(list->itemText(19), QString("S20"));

    list->showPopup();
    QAbstractItemView* rows = list->view();
    QTRY_VERIFY(rows->isVisible());
    // Counted as the open list lays its rows out: those wholly in sight.
    QStringList inSight;
    for (int i = 0; i < list->count(); ++i) {
      if (rows->viewport()->rect().contains(rows->visualRect(list->model()->index(i, 0)))) inSight << list->itemText(i);
    }
    QCOMPARE(inSight, QStringList({"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"}));
    list->hidePopup();
  }

  void buttonsAreNotPressedByEnterOrEscape() {
    for (const QPushButton* button : {form_->HelpButton, form_->CopyButton}) {
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
    }
    QCOMPARE(form_->HelpButton->text(), QString("Help"));
    QCOMPARE(form_->CopyButton->text(), QString("Copy Calcs"));
  }

  void screenReadersHearTheLabel_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("size list") << "BoltSizeComboBox" << "Bolt/Screw Size";
    QTest::newRow("material list") << "BoltMaterialComboBox" << "Bolt Material";
    QTest::newRow("axial load") << "AxialLoadEditBox" << "Axial";
    QTest::newRow("shear load") << "ShearLoadEditBox" << "Shear";
    QTest::newRow("acceleration") << "AccelerationFactorEditBox" << "Acceleration Factor";
    QTest::newRow("proof factor") << "ProofFactorEditBox" << "Proof";
    QTest::newRow("ultimate factor") << "UltimateFactorEditBox" << "Ultimate";
    QTest::newRow("a result") << "RFuEditBox" << "RF Ultimate";
  }

  void screenReadersHearTheLabel() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto* widget = form_->findChild<QWidget*>(control);
    QCOMPARE(widget->accessibleName(), name);
    // Some platforms name a list by its current row and announce the label
    // through the labelled-by relation instead; both must carry the label.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QStringList labelledBy;
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
      labelledBy << label->text(QAccessible::Name);
    }
    QCOMPARE(labelledBy, QStringList({name}));
  }

  void placementCentresTheOuterSize_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("frame");
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QPoint(200, 177);
    QTest::newRow("odd room, remainder dropped") << QRect(0, 0, 1025, 769) << QPoint(200, 177);
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QPoint(648, 333);
    QTest::newRow("smaller than the window") << QRect(0, 0, 600, 400) << QPoint(0, 0);
    QTest::newRow("primary screen right of another") << QRect(1280, 0, 1024, 768) << QPoint(1480, 177);
  }

  void placementCentresTheOuterSize() {
    QFETCH(QRect, screen);
    QFETCH(QPoint, frame);
    QCOMPARE(karnwell::CentredFramePosition(screen, QSize(624, 414)), frame);
  }

  // The test runs on one 1024 x 768 screen (see main below).
  void theFormIsPlacedOnThePrimaryScreen() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    if (!ShowsADesignHeightFont(form_->font()))
      QSKIP("the placement is pinned for Liberation Sans, which scripts/setup-debian installs");
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    QCOMPARE(form.pos(), QPoint(200, 177));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(200, 177));
  }

  void scalingFollowsTheTextHeight_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<int>("scaled");
    QTest::newRow("design height") << 136 << 13 << 136;
    QTest::newRow("larger text") << 136 << 16 << 167;
    QTest::newRow("smaller text, rounded down") << 21 << 12 << 19;
    QTest::newRow("smaller text, rounded up") << 25 << 12 << 23;
    QTest::newRow("twice the height") << 624 << 26 << 1248;
  }

  void scalingFollowsTheTextHeight() {
    QFETCH(int, length);
    QFETCH(int, textHeight);
    QFETCH(int, scaled);
    QCOMPARE(karnwell::ScaledLength(length, textHeight), scaled);
  }

  void theIconIsOurOwn() {
    const QIcon icon = karnwell::ApplicationIcon();
    QVERIFY(!icon.isNull());
    for (const int size : {16, 32, 48, 64, 128, 256}) {
      QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
    }
  }
};

// The offscreen platform with one screen of 1024 x 768 at 96 dots per inch,
// whatever screen the machine has, so that the placement is known.
int main(int argc, char** argv) {
  // In the working directory and named relatively: the platform's options
  // are separated by colons, so a Windows drive letter cannot be in them.
  QTemporaryDir configDir(QStringLiteral("screen-XXXXXX"));
  const QString configFile = QDir::current().relativeFilePath(configDir.filePath(QStringLiteral("screen.json")));
  QFile config(configFile);
  if (!config.open(QIODevice::WriteOnly)) return 1;
  config.write(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1024, "height": 768,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  config.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configFile));
  QApplication application(argc, argv);
  WindowLayoutTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "WindowLayoutTest.moc"
