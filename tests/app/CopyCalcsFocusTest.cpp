// Copy Calcs leaves the keyboard focus where it was, and its picture shows
// no focus frame that the user did not have: hiding the focused button must
// not hand the focus to another control, and a frame that the style is
// still fading out must not be caught half-way.
#include <QAbstractAnimation>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QVariantAnimation>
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

// A style that, as the Windows Vista style does, draws a blue frame round
// the focused edit box and fades it out when the box loses the focus: the
// fade is an animation that the box owns, and the frame is drawn from the
// fade's current value until it has run out.
class FadingFocusFrameStyle : public QProxyStyle {
 public:
  explicit FadingFocusFrameStyle(const QString& base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_PanelLineEdit || widget == nullptr) return;
    auto* box = const_cast<QWidget*>(widget);
    const bool focused = option->state.testFlag(State_HasFocus);
    if (box->property(kWasFocused).toBool() && !focused) {
      auto* fade = new QVariantAnimation(box);
      fade->setObjectName(QString::fromLatin1(kFade));
      fade->setStartValue(255);
      fade->setEndValue(0);
      fade->setDuration(400);
      QObject::connect(fade, &QVariantAnimation::valueChanged, box, qOverload<>(&QWidget::update));
      fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    box->setProperty(kWasFocused, focused);
    int alpha = focused ? 255 : 0;
    const auto* fade = box->findChild<QVariantAnimation*>(QString::fromLatin1(kFade));
    if (!focused && fade != nullptr && fade->state() == QAbstractAnimation::Running) alpha = fade->currentValue().toInt();
    if (alpha == 0) return;
    painter->save();
    painter->setPen(QColor(0, 120, 215, alpha));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
  }

 private:
  static constexpr const char* kWasFocused = "fadingFocusFrameWasFocused";
  static constexpr const char* kFade = "fadingFocusFrame";
};

// Whether an animation runs anywhere in widget (a style's fade among them).
bool AnimationRuns(const QWidget& widget) {
  for (const QAbstractAnimation* animation : widget.findChildren<QAbstractAnimation*>()) {
    if (animation->state() == QAbstractAnimation::Running) return true;
  }
  return false;
}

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

  // The user types a load and clicks Copy Calcs: the box loses the focus to
  // the button, and a style that fades the box's focus frame out is still
  // drawing it when the picture is taken. The picture must show the window
  // as the screen shows it once the fade has run out. The platform's own
  // style that fades (the Windows Vista style) is tested as it is; the
  // others carry a fade of the same kind.
  void pictureShowsNoFadingFocusFrame_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("addFade");
    QTest::newRow("Fusion with a fading frame") << "fusion" << true;
    QTest::newRow("Windows with a fading frame") << "windows" << true;
    QTest::newRow("Windows Vista") << "windowsvista" << false;
  }

  void pictureShowsNoFadingFocusFrame() {
    QFETCH(QString, style);
    QFETCH(bool, addFade);
#ifdef Q_OS_WIN
    // Qt for Windows is built with both Windows styles: the window shows the
    // Windows Vista one. Where a build leaves them out, this fails.
    QVERIFY2(QStyleFactory::keys().contains(style, Qt::CaseInsensitive), qPrintable(style + " is not in this Qt"));
#endif
    if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive)) QSKIP("the style is not on this platform");
    const QString previousStyle = QApplication::style()->name();
    QApplication::setStyle(addFade ? new FadingFocusFrameStyle(style) : QStyleFactory::create(style));
    const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(previousStyle); });

    TKarnwellForm form(dataDir_.Path());
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.AxialLoadEditBox->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(form.AxialLoadEditBox, "30000");
    form.repaint();  // on screen now: the box with its frame
    QTRY_VERIFY(!AnimationRuns(form));

    QImage picture;
    karnwell::SetClipboardImageWriter([&](const QImage& image) {
      picture = image;
      return true;
    });
    QTest::mouseClick(form.CopyButton, Qt::LeftButton);
    QVERIFY(!picture.isNull());
    QCOMPARE(QApplication::focusWidget(), form.CopyButton);

    // The screen once every fade has run out.
    QTRY_VERIFY(!AnimationRuns(form));
    form.repaint();
    const QImage settled = form.grab(form.rect()).toImage();
    // Boxes before the bevels they stand in, so that a failure names the box.
    const QList<QWidget*> controls = form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto control = controls.crbegin(); control != controls.crend(); ++control) {
      if (qobject_cast<QPushButton*>(*control) != nullptr) continue;
      const QRect area = (*control)->geometry() & form.rect();
      QVERIFY2(picture.copy(area) == settled.copy(area), qPrintable((*control)->objectName()));
    }
  }
};

QTEST_MAIN(CopyCalcsFocusTest)
#include "CopyCalcsFocusTest.moc"
