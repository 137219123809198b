// Shows the results of a calculation in the window's result boxes, in the
// order the calculation produces them.
#pragma once

#include <QColor>
#include <array>

#include "calc/StressAnalysis.h"

class QLineEdit;
class QWidget;

namespace karnwell {

// Put ahead of a reserve factor's description while the box is red, so that a
// screen reader says it with the value (the description otherwise holds the
// box's unit).
inline constexpr char kBelowOneWarning[] = "warning: below 1; ";

// The background of a result box: the button-face grey the boxes start
// with, or pure red for a reserve factor below 1.
QColor BackgroundFor(BoxColour colour, const QWidget& box);

// Colours the box: on red the text is black (5.3:1, readable under light and
// dark palettes alike), else it keeps the palette's text colour. When the box
// turns red or back, adds or removes the warning at the front of its
// accessible description, which tells screen readers.
void SetBoxBackground(QLineEdit& box, BoxColour colour);

class ResultBoxWriter final : public ResultSink {
 public:
  static constexpr std::size_t kBoxCount = 10;
  // The boxes in the order of ResultBox.
  using Boxes = std::array<QLineEdit*, kBoxCount>;

  explicit ResultBoxWriter(const Boxes& boxes) : boxes_(boxes) {}

  void WriteResult(ResultBox box, double value, const AnsiString& text) override;
  void SetColour(ResultBox box, BoxColour colour) override;

 private:
  QLineEdit& BoxFor(ResultBox box) const;

  Boxes boxes_;
};

}  // namespace karnwell
