// The program's entry: the application object, the one main window and the
// event loop.
#include <QApplication>

#include "app/ApplicationIcon.h"
#include "app/KarnwellForm.h"
#include "app/Platform.h"
#include "text/Exceptions.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(karnwell::ApplicationTitle());
  QApplication::setApplicationDisplayName(karnwell::ApplicationTitle());
  // Ties the window to io.karnwell.Karnwell.desktop: the Wayland app_id, and
  // the entry that docks and task bars look up for the icon and for pinning.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.karnwell.Karnwell"));
  QApplication::setWindowIcon(karnwell::ApplicationIcon());
  try {
    karnwell::TKarnwellForm form;
    form.show();
    QApplication::exec();
  } catch (const karnwell::Exception& error) {
    karnwell::ShowException(error);
  }
  return 0;
}
