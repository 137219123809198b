// The program's entry: the application's title, a window that cannot be
// made, and a normal run until the window is closed.
#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "WindowTestSupport.h"
#include "app/KarnwellForm.h"
#include "app/ProgramEntry.h"
#include "text/Exceptions.h"

using karnwell::MessageBoxRecord;
using namespace karnwell::testing;

using Failure = std::function<void()>;
Q_DECLARE_METATYPE(Failure)

namespace {

int VisibleWindows() {
  int visible = 0;
  for (const QWidget* window : QApplication::topLevelWidgets()) visible += window->isVisible() ? 1 : 0;
  return visible;
}

}  // namespace

// Both tests hand RunProgram a function that makes the window and check the status it returns; one
// function throws, the other delivers a real form that closes itself.
class ProgramEntryTest : public QObject {
  Q_OBJECT

 private slots:
  // One error box titled "Karnwell", no window, and the program ends with 0.
  void aWindowThatCannotBeMadeGivesOneBox_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("text");
    // The message ends in "1" (0x31), which sorts after "." (0x2E), so the box text gains a full
    // stop.
    QTest::newRow("the layout cannot be read")
        << Failure([] { throw karnwell::Exception("Error reading KarnwellForm->Label1"); })
        << "Error reading KarnwellForm->Label1.";
    QTest::newRow("a platform error") << Failure([] { throw karnwell::EOverflow(); }) << "Floating point overflow.";
  }

  void aWindowThatCannotBeMadeGivesOneBox() {
    QFETCH(Failure, failure);
    QFETCH(QString, text);
    std::vector<MessageBoxRecord> boxes;
    // Stays -1 if no box is reported, so the 0 expected below also shows that the count was taken.
    int windowsAtTheBox = -1;
    karnwell::SetMessageBoxRecorder([&](const MessageBoxRecord& box) {
      boxes.push_back(box);
      windowsAtTheBox = VisibleWindows();
    });
    int made = 0;

    const int status = karnwell::RunProgram([&]() -> std::unique_ptr<QWidget> {
      ++made;
      failure();
      return nullptr;
    });
    // The recorder refers to locals of this function, and a failed QCOMPARE returns at once, so it
    // is removed before the checks.
    karnwell::SetMessageBoxRecorder({});

    QCOMPARE(status, 0);
    QCOMPARE(made, 1);
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].kind, MessageBoxRecord::Kind::Error);
    QCOMPARE(boxes[0].title, QString("Karnwell"));
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(windowsAtTheBox, 0);
    QCOMPARE(VisibleWindows(), 0);
    QCOMPARE(QApplication::applicationDisplayName(), QString("Karnwell"));
  }

  // The title is set before the window is made, the window is shown with
  // the application's icon at all six sizes, and the program runs until it
  // is closed, then ends with 0.
  void aNormalRunShowsTheWindowUntilItIsClosed() {
    BoxRecorder boxes;
    DataDirectory data;
    // Clears what an earlier RunProgram may have left. An empty display name falls back to the
    // application name, so titleWhenMade would read "karnwell-test" if the title were set too
    // late.
    QApplication::setApplicationName("karnwell-test");
    QApplication::setApplicationDisplayName(QString());
    QApplication::setWindowIcon(QIcon());
    QString titleWhenMade;
    bool shownInTheLoop = false;
    QList<QSize> iconSizes, nativeIconSizes;

    const int status = karnwell::RunProgram([&]() -> std::unique_ptr<QWidget> {
      titleWhenMade = QApplication::applicationDisplayName();
      auto form = std::make_unique<karnwell::TKarnwellForm>(data.Path());
      QWidget* window = form.get();
      // Runs once the event loop turns. With the window as context, the call is dropped if the
      // window is destroyed first.
      QTimer::singleShot(0, window, [&, window] {
        shownInTheLoop = window->isVisible();
        iconSizes = window->windowIcon().availableSizes();
        // windowHandle() is null until the native window exists, so this is read after the window
        // is shown.
        nativeIconSizes = window->windowHandle()->icon().availableSizes();
        // Ends the run; without it RunProgram would not return.
        window->close();
      });
      return form;
    });

    QCOMPARE(status, 0);
    QCOMPARE(titleWhenMade, QString("Karnwell"));
    QCOMPARE(QApplication::applicationName(), QString("Karnwell"));
    QVERIFY(!QApplication::windowIcon().isNull());
    QVERIFY(shownInTheLoop);
    const QList<QSize> drawn{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    // Sorted so that the order of availableSizes() does not matter; the expected sizes are square,
    // so the width is enough.
    auto sorted = [](QList<QSize> sizes) {
      std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
      return sizes;
    };
    QCOMPARE(sorted(iconSizes), drawn);
    QCOMPARE(sorted(nativeIconSizes), drawn);
    QCOMPARE(boxes.Texts(), QStringList());
    QCOMPARE(VisibleWindows(), 0);
  }
};

QTEST_MAIN(ProgramEntryTest)
#include "ProgramEntryTest.moc"
