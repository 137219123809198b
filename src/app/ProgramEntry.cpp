#include "app/ProgramEntry.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>

#include "app/ApplicationIcon.h"
#include "app/FontConfigurationPreload.h"
#include "app/Platform.h"
#include "app/X11WindowIcon.h"
#include "text/Exceptions.h"

namespace karnwell {

namespace {

// Keeps Qt from sending the application's icon again to a window whose
// icon property was already written.
class IconAlreadySent : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::ApplicationWindowIconChange || QObject::eventFilter(watched, event);
  }
};

// Creates window's native window and gives it the application's icon.
// Qt on X11 sends a window's icon to the server twice as it creates the
// window: once from the application's icon, once more from the widget's,
// each time about 350 KB for the six sizes, copied twice on the way, all
// before the window can be mapped. The window is therefore created while
// the application has no icon. On X11 the icon property is then written
// once from the compiled-in pixels; elsewhere Qt sends the icon once. The
// window ends with the same icon, before it is shown.
void CreateWithApplicationIcon(QWidget& window) {
  const QIcon icon = QApplication::windowIcon();
  QApplication::setWindowIcon(QIcon());
  window.winId();
  if (SetX11WindowIcon(window)) window.installEventFilter(new IconAlreadySent(&window));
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
