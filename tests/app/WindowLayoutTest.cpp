// The main window's layout: every control present, readable and where the
// layout puts it; placement, scaling, font, icon and screen-reader names.
#include <QAccessible>
#include <QComboBox>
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

  // Every control lies inside the client area and sits where its left and
  // top say, at the running text height.
  void theClientAreaHoldsEveryControl() {
    const int h = karnwell::TextHeightOf(form_->font());
    QCOMPARE(form_->size(), QSize(karnwell::ScaledLength(608, h), karnwell::ScaledLength(376, h)));
    for (QWidget* control : form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      QVERIFY2(form_->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
    auto scaled = [h](int x, int y, int w, int height) {
      return QRect(karnwell::ScaledLength(x, h), karnwell::ScaledLength(y, h), karnwell::ScaledLength(w, h),
                   karnwell::ScaledLength(height, h));
    };
    QCOMPARE(form_->Bevel4->geometry(), scaled(312, 16, 265, 337));
    QCOMPARE(form_->BoltSizeComboBox->geometry(), scaled(136, 16, 145, 21));
    QCOMPARE(form_->RFuEditBox->geometry(), scaled(448, 324, 121, 21));
    QCOMPARE(form_->CopyButton->geometry(), scaled(176, 328, 75, 25));
    QCOMPARE(form_->Label23->pos(), scaled(320, 96, 0, 0).topLeft());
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
    // The fallback that the set-up installs, where the design font is absent.
    const QStringList expected{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial"};
    QVERIFY2(expected.contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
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
    const int rowHeight = rows->sizeHintForRow(0);
    QVERIFY(rowHeight > 0);
    QCOMPARE(rows->viewport()->height() / rowHeight, 8);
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

  void theFormIsPlacedOnThePrimaryScreen() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    const int h = karnwell::TextHeightOf(form.font());
    const QSize outer(karnwell::ScaledLength(624, h), karnwell::ScaledLength(414, h));
    QCOMPARE(form.pos(), karnwell::CentredFramePosition(QGuiApplication::primaryScreen()->geometry(), outer));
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

QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
