// The program's entry: the application object, the one main window and the
// event loop.
#include <QApplication>
#include <memory>

#include "app/KarnwellForm.h"
#include "app/ProgramEntry.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Ties the window to io.karnwell.Karnwell.desktop: the Wayland app_id, and
  // the entry that docks and task bars look up for the icon and for pinning.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.karnwell.Karnwell"));
  return karnwell::RunProgram([] { return std::make_unique<karnwell::TKarnwellForm>(); });
}
