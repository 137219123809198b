// The program's entry: the application object, its title and icon, the one
// main window and the event loop. main() only hands over the main window's
// constructor, so that tests and benchmarks can run the same entry with a
// window of their own.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

namespace karnwell {

using MainWindowFactory = std::function<std::unique_ptr<QWidget>()>;

// Sets the application's title ("Karnwell") and icon, makes the main window
// with makeWindow, shows it and runs the event loop until it is closed. An
// Exception thrown on the way, while the window is made included, is shown
// in one error box and the window is never shown. Returns 0 in every case
// in which it returns.
int RunProgram(const MainWindowFactory& makeWindow);

// The whole program: loads the font configuration on a second thread while
// it makes the application object, ties the application to its desktop
// entry, then runs RunProgram.
int RunApplication(int& argc, char** argv, const MainWindowFactory& makeWindow);

}  // namespace karnwell
