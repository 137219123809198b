#include "app/ProgramEntry.h"

#include <QApplication>

#include "app/ApplicationIcon.h"
#include "app/Platform.h"
#include "text/Exceptions.h"

namespace karnwell {

int RunProgram(const MainWindowFactory& makeWindow) {
  QApplication::setApplicationName(ApplicationTitle());
  QApplication::setApplicationDisplayName(ApplicationTitle());
  QApplication::setWindowIcon(ApplicationIcon());
  try {
    const std::unique_ptr<QWidget> window = makeWindow();
    window->show();
    QApplication::exec();
  } catch (const Exception& error) {
    ShowException(error);
  }
  return 0;
}

}  // namespace karnwell
