#include "app/ResultBoxWriter.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPalette>

#include "app/AnsiText.h"

namespace karnwell {

namespace {

// Adds or removes the below-1 warning; a change raises the accessibility
// event through which screen readers hear it.
void AnnounceColour(QLineEdit& box, BoxColour colour) {
  const QString warning = QString::fromLatin1(kBelowOneWarning);
  const QString description = box.accessibleDescription();
  const bool warned = description.startsWith(warning);
  if (warned == (colour == BoxColour::Red)) return;
  box.setAccessibleDescription(warned ? description.mid(warning.size()) : warning + description);
  // Qt 6.4 raises no event for a new description; where a later Qt raises
  // one too, a screen reader merely reads the same description again.
  QAccessibleEvent changed(&box, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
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
