#include "app/DropDownListStyle.h"

#include <QApplication>

namespace karnwell {

DropDownListStyle::DropDownListStyle() : QProxyStyle(QApplication::style()->name()) {}

int DropDownListStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
  if (hint == SH_ComboBox_Popup) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace karnwell
