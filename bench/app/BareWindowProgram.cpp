// The bare window as a program of its own, linked to Qt Widgets and nothing
// else, shown until it is ended: what MapTimeBench measures the program
// against.
#include <QApplication>
#include <QWidget>

#include "BareWindow.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  karnwell::bench::BuildBareWindow(window);
  window.show();
  return QApplication::exec();
}
