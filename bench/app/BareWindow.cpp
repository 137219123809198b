/*
 * Fills the window with child widgets in a four-column grid; the window owns them, so the returned
 * pointer dies with it.
 */
#include "BareWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace karnwell::bench {

QLineEdit* BuildBareWindow(QWidget& window) {
  window.resize(608, 376);
  int slot = 0;
  // Slot 5 lands at (158, 38); the 48th and last widget ends at y 360, inside the 376 height.
  auto place = [&slot](QWidget* widget) { widget->setGeometry(8 + 150 * (slot % 4), 8 + 30 * (slot / 4), 140, 22); ++slot; };
  for (int i = 0; i < 4; ++i) place(new QFrame(&window));
  for (int i = 1; i <= 25; ++i) place(new QLabel(QStringLiteral("Label %1").arg(i), &window));
  for (int i = 0; i < 2; ++i) {
    auto* list = new QComboBox(&window);
    list->addItems({"A", "B", "C", "D", "E"});
    place(list);
  }
  QLineEdit* last = nullptr;
  // Ends on the fifteenth box, whose first paint StartBareWindow waits for.
  for (int i = 0; i < 15; ++i) place(last = new QLineEdit(QString::number(i), &window));
  for (int i = 0; i < 2; ++i) place(new QPushButton(QStringLiteral("Button"), &window));
  return last;
}

}  // namespace karnwell::bench
