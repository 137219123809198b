#include "app/ProgramEntry.h"

#include <QApplication>
#include <QIcon>

#include "app/ApplicationIcon.h"
#include "app/FontConfigurationPreload.h"
#include "app/Platform.h"
#include "text/Exceptions.h"

namespace karnwell {

namespace {

// Creates window's native window and gives it the application's icon.
// Qt on X11 sends a window's icon to the server twice as it creates the
// window: once from the application's icon, once more from the widget's.
// With all six sizes that is about 350 KB each time, and the server must
// take it all before it maps the window. The window is therefore created
// while the application has no icon, then handed the icon, which is sent
// once; the window ends with the same icon, before it is shown.
void CreateWithApplicationIcon(QWidget& window) {
  const QIcon icon = QApplication::windowIcon();
  QApplication::setWindowIcon(QIcon());
  window.winId();
  QApplication::setWindowIcon(icon);
}

}  // namespace

int RunProgram(const MainWindowFactory& makeWindow) {
  QApplication::setApplicationName(ApplicationTitle());
  QApplication::setApplicationDisplayName(ApplicationTitle());
  QApplication::setWindowIcon(ApplicationIcon());
  try {
    const std::unique_ptr<QWidget> window = makeWindow();
    CreateWithApplicationIcon(*window);
    window->show();
    QApplication::exec();
  } catch (const Exception& error) {
    ShowException(error);
  }
  return 0;
}

int RunApplication(int& argc, char** argv, const MainWindowFactory& makeWindow) {
  FontConfigurationPreload fonts;
  QApplication application(argc, argv);
  fonts.Wait();
  // Ties the window to io.karnwell.Karnwell.desktop: the Wayland app_id, and
  // the entry that docks and task bars look up for the icon and for pinning.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.karnwell.Karnwell"));
  return RunProgram(makeWindow);
}

}  // namespace karnwell
