// The program's entry: the application object, the one main window and the
// event loop.
#include <QApplication>
#include <memory>

#include "app/KarnwellForm.h"
#include "app/ProgramEntry.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return karnwell::RunProgram([] { return std::make_unique<karnwell::TKarnwellForm>(); });
}
