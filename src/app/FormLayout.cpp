#include "app/FormLayout.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>
#include <type_traits>
#include <variant>

#include "app/DropDownListStyle.h"
#include "app/KarnwellForm.h"
#include "app/ResultBoxWriter.h"
#include "app/WindowGeometry.h"

namespace karnwell {

namespace {

template <typename W>
using Member = W* TKarnwellForm::*;
using ControlMember =
    std::variant<Member<QLabel>, Member<QFrame>, Member<QComboBox>, Member<QLineEdit>, Member<QPushButton>>;

enum class Look {
  Plain,
  Heading,  // label in the underlined heading font
  Raised,   // bevel standing out of the form
  Lowered,  // bevel sunk into the form
  Result,   // edit box on the button-face grey, written by the calculation
};

struct ControlRow {
  ControlMember member;
  const char* name;
  int left, top, width, height;  // pixels at 96 dpi; a label sizes itself to its caption
  const char* text;              // caption or initial text
  Look look;
  const char* label;  // the label that names a list or box to screen readers
  const char* unit;   // what a screen reader says of a box's unit, after its name and text
};

// Spoken units: a screen reader says "N/mm^2" letter by letter.
constexpr const char* kNewtons = "in newtons";
constexpr const char* kGravities = "in multiples of standard gravity";
constexpr const char* kNoUnit = "no unit";
constexpr const char* kStress = "in newtons per square millimetre";
constexpr const char* kArea = "in square millimetres";

using F = TKarnwellForm;

// Positions are measured from the top-left corner of the client area.
// Layout order: bevels and labels in drawing order, then the windowed
// controls in tab order.
const ControlRow kLayout[] = {
    {&F::Bevel4, "Bevel4", 312, 16, 265, 337, "", Look::Lowered, nullptr, nullptr},
    {&F::Bevel1, "Bevel1", 32, 88, 257, 81, "", Look::Raised, nullptr, nullptr},
    {&F::Label1, "Label1", 40, 20, 76, 13, "Bolt/Screw Size", Look::Plain, nullptr, nullptr},
    {&F::Label2, "Label2", 40, 96, 29, 13, "Loads", Look::Plain, nullptr, nullptr},
    {&F::Label3, "Label3", 40, 116, 22, 13, "Axial", Look::Plain, nullptr, nullptr},
    {&F::Label4, "Label4", 40, 140, 28, 13, "Shear", Look::Plain, nullptr, nullptr},
    {&F::Label5, "Label5", 264, 116, 14, 13, "(N)", Look::Plain, nullptr, nullptr},
    {&F::Label6, "Label6", 264, 140, 14, 13, "(N)", Look::Plain, nullptr, nullptr},
    {&F::Bevel2, "Bevel2", 32, 176, 257, 41, "", Look::Raised, nullptr, nullptr},
    {&F::Label7, "Label7", 40, 188, 92, 13, "Acceleration Factor", Look::Plain, nullptr, nullptr},
    {&F::Label9, "Label9", 264, 188, 18, 13, "(gn)", Look::Plain, nullptr, nullptr},
    {&F::Bevel3, "Bevel3", 32, 224, 257, 81, "", Look::Raised, nullptr, nullptr},
    {&F::Label8, "Label8", 40, 232, 71, 13, "Design Factors", Look::Plain, nullptr, nullptr},
    {&F::Label10, "Label10", 40, 44, 58, 13, "Bolt Material", Look::Plain, nullptr, nullptr},
    {&F::Label11, "Label11", 40, 252, 25, 13, "Proof", Look::Plain, nullptr, nullptr},
    {&F::Label12, "Label12", 40, 276, 38, 13, "Ultimate", Look::Plain, nullptr, nullptr},
    {&F::Label13, "Label13", 320, 128, 90, 13, "Stresses (N/mm^2)", Look::Heading, nullptr, nullptr},
    {&F::Label14, "Label14", 320, 152, 54, 13, "Axial Stress", Look::Plain, nullptr, nullptr},
    {&F::Label15, "Label15", 320, 176, 60, 13, "Shear Stress", Look::Plain, nullptr, nullptr},
    {&F::Label16, "Label16", 320, 200, 88, 13, "Principal Stress P1", Look::Plain, nullptr, nullptr},
    {&F::Label17, "Label17", 320, 224, 88, 13, "Principal Stress P2", Look::Plain, nullptr, nullptr},
    {&F::Label18, "Label18", 320, 248, 81, 13, "Von Mises Stress", Look::Plain, nullptr, nullptr},
    {&F::Label19, "Label19", 320, 304, 42, 13, "RF Proof", Look::Plain, nullptr, nullptr},
    {&F::Label20, "Label20", 320, 328, 55, 13, "RF Ultimate", Look::Plain, nullptr, nullptr},
    {&F::Label21, "Label21", 320, 48, 115, 13, "Bolt X Sect Area (mm^2)", Look::Plain, nullptr, nullptr},
    {&F::Label22, "Label22", 320, 72, 107, 13, "Proof Stress (N/mm^2)", Look::Plain, nullptr, nullptr},
    {&F::Label23, "Label23", 320, 96, 120, 13, "Ultimate Stress (N/mm^2)", Look::Plain, nullptr, nullptr},
    // Shown with a single ampersand; a label has no keyboard accelerator.
    {&F::Label24, "Label24", 320, 24, 160, 13, "Bolt Strength & Material Properties", Look::Heading, nullptr, nullptr},
    {&F::Label25, "Label25", 320, 280, 78, 13, "Reserve Factors", Look::Heading, nullptr, nullptr},

    {&F::BoltSizeComboBox, "BoltSizeComboBox", 136, 16, 145, 21, "", Look::Plain, "Label1", nullptr},
    {&F::AxialLoadEditBox, "AxialLoadEditBox", 136, 112, 121, 21, "1", Look::Plain, "Label3", kNewtons},
    {&F::ShearLoadEditBox, "ShearLoadEditBox", 136, 136, 121, 21, "1", Look::Plain, "Label4", kNewtons},
    {&F::AccelerationFactorEditBox, "AccelerationFactorEditBox", 136, 184, 121, 21, "1.5", Look::Plain, "Label7", kGravities},
    {&F::BoltMaterialComboBox, "BoltMaterialComboBox", 136, 40, 145, 21, "", Look::Plain, "Label10", nullptr},
    {&F::HelpButton, "HelpButton", 32, 328, 75, 25, "Help", Look::Plain, nullptr, nullptr},
    {&F::ProofFactorEditBox, "ProofFactorEditBox", 136, 248, 121, 21, "2", Look::Plain, "Label11", kNoUnit},
    {&F::UltimateFactorEditBox, "UltimateFactorEditBox", 136, 272, 121, 21, "3", Look::Plain, "Label12", kNoUnit},
    {&F::AxialStressEditBox, "AxialStressEditBox", 448, 148, 121, 21, "", Look::Result, "Label14", kStress},
    {&F::ShearStressEditBox, "ShearStressEditBox", 448, 172, 121, 21, "", Look::Result, "Label15", kStress},
    {&F::P1StressEditBox, "P1StressEditBox", 448, 196, 121, 21, "", Look::Result, "Label16", kStress},
    {&F::P2StressEditBox, "P2StressEditBox", 448, 220, 121, 21, "", Look::Result, "Label17", kStress},
    {&F::VMStressEditBox, "VMStressEditBox", 448, 244, 121, 21, "", Look::Result, "Label18", kStress},
    {&F::RFyEditBox, "RFyEditBox", 448, 300, 121, 21, "", Look::Result, "Label19", kNoUnit},
    {&F::RFuEditBox, "RFuEditBox", 448, 324, 121, 21, "", Look::Result, "Label20", kNoUnit},
    {&F::BoltXSectEditBox, "BoltXSectEditBox", 448, 44, 121, 21, "", Look::Result, "Label21", kArea},
    {&F::ProofStressEditBox, "ProofStressEditBox", 448, 68, 121, 21, "", Look::Result, "Label22", kStress},
    {&F::UltimateStressEditBox, "UltimateStressEditBox", 448, 92, 121, 21, "", Look::Result, "Label23", kStress},
    {&F::CopyButton, "CopyButton", 176, 328, 75, 25, "Copy Calcs", Look::Plain, nullptr, nullptr},
};

// Rows shown at once by an open list.
constexpr int kVisibleListRows = 8;

void Configure(QLabel& label, const ControlRow& row) {
  label.setText(QString::fromLatin1(row.text));
  label.setTextFormat(Qt::PlainText);
  if (row.look == Look::Heading) label.setFont(HeadingFont());
  label.adjustSize();
}

void Configure(QFrame& bevel, const ControlRow& row) {
  bevel.setFrameStyle(QFrame::Panel | (row.look == Look::Raised ? QFrame::Raised : QFrame::Sunken));
  bevel.setLineWidth(1);
}

void Configure(QComboBox& list, const ControlRow&) {
  list.setEditable(false);
  list.setMaxVisibleItems(kVisibleListRows);
  // A style of the list's own (a style sheet would do the same, but costs
  // the start-up a style-sheet engine); it goes with the list.
  auto* style = new DropDownListStyle;
  style->setParent(&list);
  list.setStyle(style);
}

void Configure(QLineEdit& box, const ControlRow& row) {
  // No length limit of the box's own: a pasted text arrives whole.
  box.setMaxLength(std::numeric_limits<int>::max());
  box.setText(QString::fromLatin1(row.text));
  if (row.look == Look::Result) SetBoxBackground(box, BoxColour::Normal);
}

void Configure(QPushButton& button, const ControlRow& row) {
  button.setText(QString::fromLatin1(row.text));
  button.setAutoDefault(false);
  button.setDefault(false);
}

void Place(QWidget& control, const ControlRow& row, int textHeight, bool sizesItself) {
  const int left = ScaledLength(row.left, textHeight);
  const int top = ScaledLength(row.top, textHeight);
  if (sizesItself) {
    control.move(left, top);
  } else {
    control.setGeometry(left, top, ScaledLength(row.width, textHeight), ScaledLength(row.height, textHeight));
  }
}

void AnnounceWithLabel(TKarnwellForm& form, QWidget& control, const ControlRow& row) {
  if (row.unit != nullptr) control.setAccessibleDescription(QString::fromLatin1(row.unit));
  if (row.label == nullptr) return;
  auto* label = form.findChild<QLabel*>(QString::fromLatin1(row.label), Qt::FindDirectChildrenOnly);
  if (label == nullptr) return;
  label->setBuddy(&control);
  control.setAccessibleName(label->text());
}

// Pixels of the form's background kept between a caption and the control
// or label to its right.
constexpr int kCaptionGap = 2;
// The narrowest a caption's font is condensed to.
constexpr int kNarrowestStretch = 50;

// The width a caption takes when drawn: its advance, or its ink where a
// glyph reaches past the advance.
int DrawnWidth(const QLabel& label) {
  const QFontMetrics metrics(label.font());
  return std::max(metrics.horizontalAdvance(label.text()), metrics.boundingRect(label.text()).right() + 1);
}

// Room for label's caption up to the nearest control or label to its right
// on its row, less the gap; unlimited where nothing stands to its right.
int RoomOnTheRow(const TKarnwellForm& form, const QLabel& label) {
  int edge = std::numeric_limits<int>::max();
  for (const QWidget* other : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Bevels lie behind the labels.
    const bool bevel = qobject_cast<const QFrame*>(other) != nullptr && qobject_cast<const QLabel*>(other) == nullptr;
    if (other == &label || bevel) continue;
    const QRect area = other->geometry();
    if (area.left() <= label.x() || area.bottom() < label.y() || area.top() > label.geometry().bottom()) continue;
    edge = std::min(edge, area.left());
  }
  return edge == std::numeric_limits<int>::max() ? edge : edge - kCaptionGap - label.x();
}

// The layout was made for "MS Sans Serif"; a wider font (the fallback on
// Linux, Wine's fonts) can make a caption run into the box beside it. Such a
// caption's font is condensed just enough to fit, so that every control
// keeps its place.
void FitCaptionsToTheirRows(TKarnwellForm& form) {
  for (QLabel* label : form.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
    const int room = RoomOnTheRow(form, *label);
    const int width = DrawnWidth(*label);
    if (width <= room) continue;
    QFont font = label->font();
    for (int stretch = std::clamp(100 * room / width, kNarrowestStretch, 99); stretch >= kNarrowestStretch; --stretch) {
      font.setStretch(stretch);
      label->setFont(font);
      if (DrawnWidth(*label) <= room) break;
    }
    label->adjustSize();
  }
}

}  // namespace

QFont FormFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QFont HeadingFont() {
  QFont font = FormFont();
  font.setUnderline(true);
  return font;
}

void BuildFormLayout(TKarnwellForm& form, int textHeight) {
  QWidget* previousInTabOrder = nullptr;
  for (const ControlRow& row : kLayout) {
    std::visit(
        [&](auto member) {
          using Control = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
          auto* control = new Control(&form);
          control->setObjectName(QString::fromLatin1(row.name));
          form.*member = control;
          Configure(*control, row);
          Place(*control, row, textHeight, std::is_same_v<Control, QLabel>);
          if constexpr (!std::is_same_v<Control, QLabel> && !std::is_same_v<Control, QFrame>) {
            AnnounceWithLabel(form, *control, row);
            if (previousInTabOrder != nullptr) QWidget::setTabOrder(previousInTabOrder, control);
            previousInTabOrder = control;
          }
        },
        row.member);
  }
  FitCaptionsToTheirRows(form);
}

}  // namespace karnwell
