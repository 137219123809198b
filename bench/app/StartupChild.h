// The two programs whose start-up the benchmark compares, each run in a
// child process of its own until its window is first painted.
#pragma once

namespace karnwell::bench {

// The program as it starts for a user, through its own entry: application
// object, title, icon, the main window with its data from the executable's
// directory, shown.
// Returns 0 once the results are painted, non-zero on any failure.
int StartProgramWindow(int argc, char** argv);

// The bare window (BareWindow.h).
int StartBareWindow(int argc, char** argv);

}  // namespace karnwell::bench
