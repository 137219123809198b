// Runs the window on the offscreen platform through a list of steps and
// prints what it shows, so that the page's tests can compare the page with
// the window for the same typing. Usage:
//   WindowResultTexts DATA_DIRECTORY LOCALE < STEPS
// Each line of STEPS is one of:
//   text BOX HEX     the box's whole text becomes the UTF-8 bytes HEX
//                    (none: empty), as typing or pasting into it does
//   list LIST INDEX  the user picks row INDEX of the list
//   check LABEL      print the window's state as one JSON line
//   controls         print every list's rows and every box's name and
//                    description as screen readers get them
// A state holds the ten result texts, whether each reserve factor box is
// red with its description, and the message of the last step's error box
// (empty when it showed none).
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QTextStream>
#include <cstdio>

#include "app/KarnwellForm.h"
#include "app/Platform.h"

namespace karnwell {
namespace {

const char* const kResultBoxes[] = {"AxialStressEditBox", "ShearStressEditBox", "P1StressEditBox",
                                    "P2StressEditBox",    "VMStressEditBox",    "RFyEditBox",
                                    "RFuEditBox",         "BoltXSectEditBox",   "ProofStressEditBox",
                                    "UltimateStressEditBox"};
const char* const kInputBoxes[] = {"AxialLoadEditBox", "ShearLoadEditBox", "AccelerationFactorEditBox",
                                   "ProofFactorEditBox", "UltimateFactorEditBox"};
const char* const kLists[] = {"BoltSizeComboBox", "BoltMaterialComboBox"};

void PrintLine(const QJsonObject& object) {
  std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

QJsonObject State(const TKarnwellForm& form, const QString& label, const QString& message) {
  QJsonObject boxes;
  for (const char* name : kResultBoxes) boxes[name] = form.findChild<QLineEdit*>(name)->text();
  QJsonObject red;
  QJsonObject descriptions;
  for (const char* name : {"RFyEditBox", "RFuEditBox"}) {
    const QLineEdit* box = form.findChild<QLineEdit*>(name);
    red[name] = box->palette().color(QPalette::Base) == QColor(255, 0, 0);
    descriptions[name] = box->accessibleDescription();
  }
  QJsonObject selected;
  for (const char* name : kLists) selected[name] = form.findChild<QComboBox*>(name)->currentIndex();
  return {{"label", label},   {"boxes", boxes},     {"red", red}, {"descriptions", descriptions},
          {"selected", selected}, {"message", message}};
}

QJsonObject Controls(const TKarnwellForm& form) {
  QJsonObject lists;
  for (const char* name : kLists) {
    const QComboBox* list = form.findChild<QComboBox*>(name);
    QJsonArray rows;
    for (int i = 0; i < list->count(); ++i) rows.append(list->itemText(i));
    lists[name] = QJsonObject{{"name", list->accessibleName()}, {"rows", rows}, {"selected", list->currentIndex()}};
  }
  QJsonObject boxes;
  auto describe = [&](const char* name) {
    const QLineEdit* box = form.findChild<QLineEdit*>(name);
    boxes[name] = QJsonObject{{"name", box->accessibleName()},
                              {"description", box->accessibleDescription()},
                              {"text", box->text()}};
  };
  for (const char* name : kInputBoxes) describe(name);
  for (const char* name : kResultBoxes) describe(name);
  return {{"lists", lists}, {"boxes", boxes}};
}

}  // namespace
}  // namespace karnwell

int main(int argc, char** argv) {
  using namespace karnwell;
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fputs("usage: WindowResultTexts DATA_DIRECTORY LOCALE < STEPS\n", stderr);
    return 2;
  }
  QLocale::setDefault(QLocale(QString::fromLocal8Bit(argv[2])));

  QString message;
  SetMessageBoxRecorder([&message](const MessageBoxRecord& box) { message = box.text; });
  TKarnwellForm form(QString::fromLocal8Bit(argv[1]));

  QTextStream steps(stdin);
  QString line;
  while (steps.readLineInto(&line)) {
    const QStringList words = line.split(QLatin1Char(' '));
    const QString& command = words.value(0);
    if (command == QLatin1String("text")) {
      message.clear();
      const QString text = QString::fromUtf8(QByteArray::fromHex(words.value(2).toLatin1()));
      QLineEdit* box = form.findChild<QLineEdit*>(words.value(1));
      // A key that leaves the text as it was (a "1" typed over a selected
      // "1") still edits the box: the window calculates again.
      if (box->text() == text) {
        emit box->textChanged(text);
      } else {
        box->setText(text);
      }
    } else if (command == QLatin1String("list")) {
      message.clear();
      QComboBox* list = form.findChild<QComboBox*>(words.value(1));
      const int index = words.value(2).toInt();
      list->setCurrentIndex(index);
      emit list->activated(index);
    } else if (command == QLatin1String("check")) {
      PrintLine(State(form, words.mid(1).join(QLatin1Char(' ')), message));
    } else if (command == QLatin1String("controls")) {
      PrintLine(Controls(form));
    } else {
      std::fprintf(stderr, "unknown step: %s\n", qPrintable(line));
      return 2;
    }
  }
  SetMessageBoxRecorder({});
  return 0;
}
