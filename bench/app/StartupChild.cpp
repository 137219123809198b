#include "StartupChild.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "BareWindow.h"
#include "app/KarnwellForm.h"
#include "app/Platform.h"
#include "app/ProgramEntry.h"

namespace karnwell::bench {

namespace {

// A start that has not painted after this long has failed.
constexpr int kTimeoutMs = 20000;
constexpr int kTimedOut = 2;

// Ends the event loop once the watched widget has been painted, after
// telling onPaint.
class FirstPaint : public QObject {
 public:
  FirstPaint(QWidget& watched, std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {
    watched.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && onPaint_) {
      std::exchange(onPaint_, nullptr)();
      QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onPaint_;
};

int RunUntilPainted(QWidget& window, QWidget& lastToPaint) {
  int result = kTimedOut;
  FirstPaint firstPaint(lastToPaint, [&result] { result = 0; });
  QTimer::singleShot(kTimeoutMs, qApp, [] { QApplication::exit(0); });
  window.show();
  QApplication::exec();
  return result;
}

}  // namespace

int StartProgramWindow(int argc, char** argv) {
  // A box would wait for a click that never comes: count them instead.
  int boxes = 0;
  SetMessageBoxRecorder([&boxes](const MessageBoxRecord&) { ++boxes; });
  int result = kTimedOut;
  std::unique_ptr<FirstPaint> firstPaint;
  // The program's own entry, with a window that ends the run once painted.
  RunApplication(argc, argv, [&] {
    auto form = std::make_unique<TKarnwellForm>();
    QLineEdit* results = form->RFuEditBox;
    firstPaint = std::make_unique<FirstPaint>(*results, [&result, results] { result = results->text().isEmpty() ? 3 : 0; });
    QTimer::singleShot(kTimeoutMs, qApp, [] { QApplication::exit(0); });
    return form;
  });
  return result == 0 && boxes != 0 ? 3 : result;
}

int StartBareWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  QLineEdit* last = BuildBareWindow(window);
  return RunUntilPainted(window, *last);
}

}  // namespace karnwell::bench
