// The stored layout of the main window and the code that builds it.
#pragma once

#include <QFont>

namespace karnwell {

class TKarnwellForm;

// The form's font: "MS Sans Serif" with a character height of 11 pixels,
// or the closest sans-serif that is installed.
QFont FormFont();

// The font of the three underlined headings of the results.
QFont HeadingFont();

// Creates the 48 controls on form in the layout's order (bevels and labels
// first, so that each bevel lies under its labels, then the windowed
// controls in tab order), with positions and sizes scaled to textHeight,
// and sets the tab order. A caption that the font drawn with would run into
// its right neighbour is condensed to fit. Connects no events.
void BuildFormLayout(TKarnwellForm& form, int textHeight);

}  // namespace karnwell
