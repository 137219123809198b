// Copy Calcs leaves the keyboard focus where it was, and its picture shows
// no focus frame that the user did not have: hiding the focused button must
// not hand the focus to another control.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <vector>

#include "app/Clipboard.h"
#include "app/KarnwellForm.h"
#include "app/Platform.h"
#include "WindowTestSupport.h"

using karnwell::MessageBoxRecord;
using karnwell::TKarnwellForm;

namespace {

enum class Press { MouseOnCopy, SpaceOnCopy, ByCodeFromTheAxialBox, MouseOnCopyClipboardRefuses };

}  // namespace

Q_DECLARE_METATYPE(Press)

class CopyCalcsFocusTest : public QObject {
  Q_OBJECT

 private:
  karnwell::testing::LocaleScope locale_;
  karnwell::testing::DataDirectory dataDir_;

 private slots:
  void cleanup() {
    karnwell::SetClipboardImageWriter({});
    karnwell::SetMessageBoxRecorder({});
  }

  void focusStaysWhereItWas_data() {
    QTest::addColumn<Press>("press");
    QTest::addColumn<bool>("refuses");
    QTest::newRow("mouse click") << Press::MouseOnCopy << false;
    QTest::newRow("space on the focused button") << Press::SpaceOnCopy << false;
    QTest::newRow("from code, focus in a box") << Press::ByCodeFromTheAxialBox << false;
    QTest::newRow("clipboard refuses") << Press::MouseOnCopyClipboardRefuses << true;
  }

  void focusStaysWhereItWas() {
    QFETCH(Press, press);
    QFETCH(bool, refuses);
    TKarnwellForm form(dataDir_.Path());
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QWidget* const focused = press == Press::ByCodeFromTheAxialBox ? static_cast<QWidget*>(form.AxialLoadEditBox)
                                                                   : static_cast<QWidget*>(form.CopyButton);
    if (press == Press::SpaceOnCopy) {
      // As a keyboard user gets there: Tab from the control before it, so
      // that the window draws focus frames.
      form.UltimateStressEditBox->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(form.UltimateStressEditBox, Qt::Key_Tab);
    } else {
      focused->setFocus(Qt::OtherFocusReason);
    }
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    // What the user sees just before the copy.
    const QImage before = form.grab(form.rect()).toImage();

    QImage picture;
    QPointer<QWidget> focusDuringPicture;
    karnwell::SetClipboardImageWriter([&](const QImage& image) {
      picture = image;
      focusDuringPicture = QApplication::focusWidget();
      return !refuses;
    });
    std::vector<QWidget*> focusDuringMessage;
    karnwell::SetMessageBoxRecorder(
        [&](const MessageBoxRecord&) { focusDuringMessage.push_back(QApplication::focusWidget()); });

    switch (press) {
      case Press::MouseOnCopy:
      case Press::MouseOnCopyClipboardRefuses:
        QTest::mouseClick(form.CopyButton, Qt::LeftButton);
        break;
      case Press::SpaceOnCopy:
        QTest::keyClick(form.CopyButton, Qt::Key_Space);
        break;
      case Press::ByCodeFromTheAxialBox:
        form.CopyButton->click();
        break;
    }

    QVERIFY(!picture.isNull());
    QCOMPARE(focusDuringMessage.size(), std::size_t(refuses ? 1 : 0));
    // While the picture was taken no other control had the focus.
    QVERIFY2(focusDuringPicture == nullptr || focusDuringPicture == focused,
             qPrintable(focusDuringPicture != nullptr ? focusDuringPicture->objectName() : QString()));
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(form.CopyButton->isVisible());

    // Every control but the buttons and the focused box (whose text cursor
    // blinks) looks in the picture as it did on screen: no focus frame moved.
    const QRect client = form.rect();
    for (QWidget* control : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (qobject_cast<QPushButton*>(control) != nullptr || control == focused) continue;
      const QRect area = control->geometry() & client;
      QVERIFY2(picture.copy(area) == before.copy(area), qPrintable(control->objectName()));
    }
  }
};

QTEST_MAIN(CopyCalcsFocusTest)
#include "CopyCalcsFocusTest.moc"
