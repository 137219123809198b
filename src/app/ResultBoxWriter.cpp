#include "app/ResultBoxWriter.h"

#include <QLineEdit>
#include <QPalette>

#include "app/AnsiText.h"

namespace karnwell {

namespace {

// Adds or removes the below-1 warning, and only on a change of colour, so
// that a screen reader hears each change once.
void AnnounceColour(QLineEdit& box, BoxColour colour) {
  const QString warning = QString::fromLatin1(kBelowOneWarning);
  const QString description = box.accessibleDescription();
  const bool warned = description.startsWith(warning);
  if (warned == (colour == BoxColour::Red)) return;
  // Raises QAccessible::DescriptionChanged, which screen readers receive
  // as AT-SPI's object:property-change:accessible-description.
  box.setAccessibleDescription(warned ? description.mid(warning.size()) : warning + description);
}

}  // namespace

QColor BackgroundFor(BoxColour colour, const QWidget& box) {
  if (colour == BoxColour::Red) return QColor(255, 0, 0);
  return box.palette().color(QPalette::Button);
}

void SetBoxBackground(QLineEdit& box, BoxColour colour) {
  QPalette palette = box.palette();
  // Only what is set here is the box's own; the rest, the text colour of a
  // box that is no longer red included, follows the window's palette again.
  palette.setResolveMask(0);
  palette.setColor(QPalette::Base, BackgroundFor(colour, box));
  if (colour == BoxColour::Red) palette.setColor(QPalette::Text, QColor(0, 0, 0));
  box.setPalette(palette);
  AnnounceColour(box, colour);
}

void ResultBoxWriter::WriteResult(ResultBox box, double /*value*/, const AnsiString& text) {
  BoxFor(box).setText(FromAnsi(text));
}

void ResultBoxWriter::SetColour(ResultBox box, BoxColour colour) { SetBoxBackground(BoxFor(box), colour); }

QLineEdit& ResultBoxWriter::BoxFor(ResultBox box) const { return *boxes_.at(static_cast<std::size_t>(box)); }

}  // namespace karnwell
