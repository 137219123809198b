// The look of the two lists: the application's style, except that a list
// always opens as a plain drop-down under its box.
#pragma once

#include <QProxyStyle>

namespace karnwell {

// Styles that open a list over its selected row (Fusion among them) ignore
// the list's row limit; the plain drop-down honours it. Everything else is
// drawn by the style the application uses.
class DropDownListStyle : public QProxyStyle {
 public:
  // Wraps a new instance of the application's current style.
  DropDownListStyle();

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace karnwell
