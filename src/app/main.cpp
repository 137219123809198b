// The program's entry: the one main window, handed to the application.
#include <memory>

#include "app/KarnwellForm.h"
#include "app/ProgramEntry.h"

int main(int argc, char** argv) {
  return karnwell::RunApplication(argc, argv, [] { return std::make_unique<karnwell::TKarnwellForm>(); });
}
