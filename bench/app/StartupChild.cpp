#include "StartupChild.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/ApplicationIcon.h"
#include "app/KarnwellForm.h"
#include "app/Platform.h"

namespace karnwell::bench {

namespace {

// A start that has not painted after this long has failed.
constexpr int kTimeoutMs = 20000;
constexpr int kTimedOut = 2;

// Ends the event loop once the watched widget has been painted.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget& watched) { watched.installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
    return QObject::eventFilter(watched, event);
  }
};

int RunUntilPainted(QWidget& window, QWidget& lastToPaint) {
  FirstPaint firstPaint(lastToPaint);
  QTimer::singleShot(kTimeoutMs, qApp, [] { QApplication::exit(kTimedOut); });
  window.show();
  return QApplication::exec();
}

}  // namespace

int StartProgramWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(ApplicationTitle());
  QApplication::setApplicationDisplayName(ApplicationTitle());
  QApplication::setWindowIcon(ApplicationIcon());
  // A box would wait for a click that never comes: count them instead.
  int boxes = 0;
  SetMessageBoxRecorder([&boxes](const MessageBoxRecord&) { ++boxes; });
  TKarnwellForm form;
  const int result = RunUntilPainted(form, *form.RFuEditBox);
  if (result != 0) return result;
  return boxes == 0 && !form.RFuEditBox->text().isEmpty() ? 0 : 3;
}

// The bare window's widgets, on window; returns the last edit box.
static QLineEdit* BuildBareWindow(QWidget& window) {
  window.resize(608, 376);
  int slot = 0;
  auto place = [&slot](QWidget* widget) { widget->setGeometry(8 + 150 * (slot % 4), 8 + 30 * (slot / 4), 140, 22); ++slot; };
  for (int i = 0; i < 4; ++i) place(new QFrame(&window));
  for (int i = 1; i <= 25; ++i) place(new QLabel(QStringLiteral("Label %1").arg(i), &window));
  for (int i = 0; i < 2; ++i) {
    auto* list = new QComboBox(&window);
    list->addItems({"A", "B", "C", "D", "E"});
    place(list);
  }
  QLineEdit* last = nullptr;
  for (int i = 0; i < 15; ++i) place(last = new QLineEdit(QString::number(i), &window));
  for (int i = 0; i < 2; ++i) place(new QPushButton(QStringLiteral("Button"), &window));
  return last;
}

int StartBareWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  QLineEdit* last = BuildBareWindow(window);
  return RunUntilPainted(window, *last);
}

int ShowBareWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  BuildBareWindow(window);
  window.show();
  return QApplication::exec();
}

}  // namespace karnwell::bench
