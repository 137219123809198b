// The two programs whose start-up the benchmark compares, each run in a
// child process of its own until its window is first painted.
#pragma once

namespace karnwell::bench {

// The program as it starts for a user: application object, title, icon,
// the main window with its data from the executable's directory, shown.
// Returns 0 once the results are painted, non-zero on any failure.
int StartProgramWindow(int argc, char** argv);

// A bare Qt window with as many widgets of the same classes (25 labels,
// 4 frames, 2 lists, 15 edit boxes, 2 buttons) and no data or calculation.
int StartBareWindow(int argc, char** argv);

// The same bare window, shown until the process is ended.
int ShowBareWindow(int argc, char** argv);

}  // namespace karnwell::bench
