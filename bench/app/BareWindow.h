// The baseline of the start-up benchmarks: a bare Qt window with as many
// widgets of the same classes as the program's (4 frames, 25 labels, 2
// lists, 15 edit boxes, 2 buttons), and no data, icon, font or calculation.
#pragma once

class QLineEdit;
class QWidget;

namespace karnwell::bench {

// Builds the widgets on window; returns the last edit box.
QLineEdit* BuildBareWindow(QWidget& window);

}  // namespace karnwell::bench
