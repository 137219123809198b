// The program's entry once the application object exists: the title and the
// icon, the one main window and the event loop. main() only makes the
// application object and hands over the main window's constructor, so tests
// can run the same entry with a window of their own.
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

}  // namespace karnwell
