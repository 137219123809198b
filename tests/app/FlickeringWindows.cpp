// Opens and closes top-level windows with one title, one after another, for
// the window-finding tests: each window is shown for a few milliseconds and
// destroyed again, so a program that searches the window tree meets windows
// that vanish under it, as it does while Wine or a program starts up.
//
//   FlickeringWindows <title> <milliseconds to run>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <memory>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Closing its window must not end the program.
  application.setQuitOnLastWindowClosed(false);
  if (argc != 3) return 2;
  const QString title = QString::fromUtf8(argv[1]);
  bool valid = false;
  const int milliseconds = QString::fromUtf8(argv[2]).toInt(&valid);
  if (!valid || milliseconds <= 0) return 2;

  std::unique_ptr<QWidget> window;
  QTimer flicker;
  QObject::connect(&flicker, &QTimer::timeout, [&] {
    if (window) {
      window.reset();
      return;
    }
    window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->resize(200, 80);
    window->show();
  });
  flicker.start(20);
  QTimer::singleShot(milliseconds, &application, &QCoreApplication::quit);
  return application.exec();
}
