// The main window's event rules: which user actions recalculate, which code
// actions do not, what an error leaves in the boxes, and keyboard handling.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "WindowTestSupport.h"
#include "app/KarnwellForm.h"

using karnwell::TKarnwellForm;
using namespace karnwell::testing;

namespace {

// Replaces a box's text the way a user does: select all, then type.
void TypeInto(QLineEdit* box, const QString& text) {
  // Ctrl+A selects the old text, so the first typed character replaces it in a single edit. The
  // characters after it arrive one at a time: "5000" passes through "5", "50" and "500", and the
  // window must cope with each of these.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    // keyClicks with an empty string would press no key and leave the old text standing, so
    // emptying a box needs a Delete on the selection.
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    QTest::keyClicks(box, text);
  }
}

// Finds a box by object name, so that data rows can name boxes as strings. A misspelt name gives a
// null pointer, which the callers use without a check.
QLineEdit* Box(TKarnwellForm& form, const QString& name) { return form.findChild<QLineEdit*>(name); }

QColor Background(const QLineEdit* box) { return box->palette().color(QPalette::Base); }
// The box's own Button colour serves as the reference for grey, so the comparisons hold whatever
// shade the desktop's palette has.
QColor Grey(const QLineEdit* box) { return box->palette().color(QPalette::Button); }
const QColor kRed(255, 0, 0);

}  // namespace

// Each test function builds its own data directory and form, so no selection, text or colour
// carries over to the next. The recorder is declared before the form so that a message box raised
// during construction is recorded too. The form is declared last and so is destroyed first, while
// its data directory still exists.
class WindowEventsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the other slots. The expected texts, such as "100.00", are written with a
  // decimal point, so the machine's own locale must not decide the separator.
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // M10 of 50 mm^2 and Grade 8.8 (640, 800) are selected at start.
  void typingIntoAnInputRecalculates_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("shown");
    // 5000 over the 50 mm^2 area gives 100.00; the shear row works the same way, 2000 / 50 =
    // 40.00.
    QTest::newRow("axial load") << "AxialLoadEditBox" << "5000" << "AxialStressEditBox" << "100.00";
    QTest::newRow("shear load") << "ShearLoadEditBox" << "2000" << "ShearStressEditBox" << "40.00";
    // RFy starts at 5333.33 and falls in proportion to the factors. The figures fit a starting
    // acceleration factor of 1.5 and proof factor of 2: raising either one to twice its value, 3
    // or 4, halves RFy to 2666.67.
    QTest::newRow("acceleration") << "AccelerationFactorEditBox" << "3" << "RFyEditBox" << "2666.67";
    QTest::newRow("proof factor") << "ProofFactorEditBox" << "4" << "RFyEditBox" << "2666.67";
    QTest::newRow("ultimate factor") << "UltimateFactorEditBox" << "6" << "RFuEditBox" << "2222.22";
    QTest::newRow("emptied load counts as 0") << "AxialLoadEditBox" << "" << "AxialStressEditBox" << "0.00";
    // RFy stays at its starting 5333.33, which shows that "abc" is read as the default factor and
    // not as 0. An emptied load, in the row above, does become 0.
    QTest::newRow("unreadable factor keeps its default") << "ProofFactorEditBox" << "abc" << "RFyEditBox"
                                                         << "5333.33";
  }

  void typingIntoAnInputRecalculates() {
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QString, shown);
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());

    TypeInto(Box(form, input), typed);
    // The recalculation must leave the input as typed, even when it is empty or unreadable and
    // another value is used in its place.
    QCOMPARE(Box(form, input)->text(), typed);
    QCOMPARE(Box(form, result)->text(), shown);
    QVERIFY(recorder.boxes.empty());
  }

  void aReserveFactorBelowOneTurnsItsBoxRed_data() {
    QTest::addColumn<QString>("axialLoad");
    QTest::addColumn<QString>("rfy");
    QTest::addColumn<bool>("rfyRed");
    QTest::addColumn<QString>("rfu");
    QTest::addColumn<bool>("rfuRed");
    // An axial load of 5000 gives a stress of 100, beside which the starting shear is negligible.
    // RFy is then 640 / (100 x 3) = 2.13 and RFu is 800 / (100 x 4.5) = 1.78, where 3 and 4.5 are
    // the products of the starting factors.
    QTest::newRow("neither below 1") << "5000" << "2.13" << false << "1.78" << false;
    // Chosen to fall between the two limits: the stress is 9876 / 50 = 197.52, so RFy is 640 /
    // 592.56 = 1.08 while RFu is 800 / 888.84 = 0.90. Only one box may turn red, which shows that
    // each is coloured by its own value.
    QTest::newRow("ultimate only") << "9876" << "1.08" << false << "0.90" << true;
    QTest::newRow("both") << "100000" << "0.11" << true << "0.09" << true;
  }

  void aReserveFactorBelowOneTurnsItsBoxRed() {
    QFETCH(QString, axialLoad);
    QFETCH(QString, rfy);
    QFETCH(bool, rfyRed);
    QFETCH(QString, rfu);
    QFETCH(bool, rfuRed);
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    // Checked before any typing, so that a red seen later must come from the new load.
    QCOMPARE(Background(form.RFyEditBox), Grey(form.RFyEditBox));

    TypeInto(form.AxialLoadEditBox, axialLoad);
    QCOMPARE(form.RFyEditBox->text(), rfy);
    QCOMPARE(form.RFuEditBox->text(), rfu);
    QCOMPARE(Background(form.RFyEditBox), rfyRed ? kRed : Grey(form.RFyEditBox));
    QCOMPARE(Background(form.RFuEditBox), rfuRed ? kRed : Grey(form.RFuEditBox));

    // Back to a small load: both boxes return to grey.
    TypeInto(form.AxialLoadEditBox, "1");
    QCOMPARE(Background(form.RFyEditBox), Grey(form.RFyEditBox));
    QCOMPARE(Background(form.RFuEditBox), Grey(form.RFuEditBox));
    QVERIFY(recorder.boxes.empty());
  }

  void aKeyboardPickRecalculates_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("picked");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("shown");
    // The start selection is row 4, so an arrow key leads to row 5 or row 3, and Home to row 0.
    QTest::newRow("size, arrow down") << "BoltSizeComboBox" << int(Qt::Key_Down) << 5 << "BoltXSectEditBox"
                                      << "84.30";
    QTest::newRow("size, arrow up") << "BoltSizeComboBox" << int(Qt::Key_Up) << 3 << "BoltXSectEditBox" << "36.60";
    QTest::newRow("size, home key") << "BoltSizeComboBox" << int(Qt::Key_Home) << 0 << "BoltXSectEditBox"
                                        << "8.78";
    QTest::newRow("material, arrow down") << "BoltMaterialComboBox" << int(Qt::Key_Down) << 1
                                          << "ProofStressEditBox" << "240.00";
  }

  void aKeyboardPickRecalculates() {
    QFETCH(QString, list);
    QFETCH(int, key);
    QFETCH(int, picked);
    QFETCH(QString, result);
    QFETCH(QString, shown);
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    auto* combo = form.findChild<QComboBox*>(list);

    // A key press on the closed list changes the row as a user's choice. Qt then emits activated,
    // which it does not do for setCurrentIndex; aSelectionFromCodeDoesNotRecalculate covers that
    // other side.
    QTest::keyClick(combo, Qt::Key(key));
    QCOMPARE(combo->currentIndex(), picked);
    QCOMPARE(Box(form, result)->text(), shown);
    QVERIFY(recorder.boxes.empty());
  }

  // Selecting from code raises nothing: the results stay those of the last
  // calculation until an input changes, which then reads the new selection.
  void aSelectionFromCodeDoesNotRecalculate() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    const QStringList before = ResultTexts(form);

    form.BoltSizeComboBox->setCurrentIndex(5);
    form.BoltMaterialComboBox->setCurrentIndex(1);
    form.BoltSizeComboBox->setCurrentText("M4");
    // Three selections were made and no result moved, although the lists now stand on M4 and the
    // second material.
    QCOMPARE(ResultTexts(form), before);

    TypeInto(form.AxialLoadEditBox, "1");
    // Typing into the load box reads both lists afresh: 8.78 belongs to M4, the last size
    // selected, and 240.00 to the second material.
    QCOMPARE(form.BoltXSectEditBox->text(), QString("8.78"));
    QCOMPARE(form.ProofStressEditBox->text(), QString("240.00"));
    QVERIFY(recorder.boxes.empty());
  }

  // Code writing an input box's text is a change like any other.
  void codeWritingAnInputRecalculates() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    // setText emits textChanged but not textEdited, so this would fail if the form listened only
    // for a user's edits.
    form.AxialLoadEditBox->setText("5000");
    QCOMPARE(form.AxialStressEditBox->text(), QString("100.00"));
  }

  void aListWithoutSelectionGetsItsFirstRow() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    // Index -1 clears the selection. The next calculation has to pick a row itself, and it picks
    // row 0 in both lists, not the size row 4 that a new form starts with.
    form.BoltSizeComboBox->setCurrentIndex(-1);
    form.BoltMaterialComboBox->setCurrentIndex(-1);

    TypeInto(form.ShearLoadEditBox, "2");
    QCOMPARE(form.BoltSizeComboBox->currentIndex(), 0);
    QCOMPARE(form.BoltMaterialComboBox->currentIndex(), 0);
    QCOMPARE(form.BoltXSectEditBox->text(), QString("8.78"));
    QCOMPARE(form.ProofStressEditBox->text(), QString("640.00"));
    QVERIFY(recorder.boxes.empty());
  }

  // The result boxes take typing but raise nothing; the next calculation
  // writes over what was typed.
  void typingIntoAResultBoxChangesNothingElse() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    const QStringList before = ResultTexts(form);

    TypeInto(form.VMStressEditBox, "typed");
    QStringList expected = before;
    // Entry 4 of ResultTexts is the VMStressEditBox text. It is the only entry allowed to differ,
    // so the typing triggered no recalculation.
    expected[4] = "typed";
    QCOMPARE(ResultTexts(form), expected);

    TypeInto(form.AxialLoadEditBox, "1");
    // "1" is also the load the form starts with, so the recalculation must bring back exactly the
    // starting results, including the box that was typed over.
    QCOMPARE(ResultTexts(form), before);
    QVERIFY(recorder.boxes.empty());
  }

  // A zero area stops the calculation before anything is written: the
  // message, and every result box keeps its earlier text and colour.
  void aZeroAreaReportsAndKeepsTheEarlierResults() {
    BoxRecorder recorder;
    DataDirectory data("M10,50\nZero,0\n", kTwoMaterials);
    TKarnwellForm form(data.Path());
    TypeInto(form.AxialLoadEditBox, "100000");  // RFu red
    const QStringList before = ResultTexts(form);
    QCOMPARE(Background(form.RFuEditBox), kRed);

    QTest::keyClick(form.BoltSizeComboBox, Qt::Key_Down);
    // The load is still 100000, so the stress is a nonzero number over a zero area: a division by
    // zero.
    QCOMPARE(recorder.Texts(), QStringList({"Floating point division by zero."}));
    QCOMPARE(ResultTexts(form), before);
    QCOMPARE(Background(form.RFuEditBox), kRed);

    // A load of 0 over a zero area is 0/0, which gives the other message. A single character is
    // typed so that there is one recalculation and therefore one more box, making the two counted
    // below.
    TypeInto(form.AxialLoadEditBox, "0");
    QCOMPARE(recorder.Texts().last(), QString("Invalid floating point operation."));
    QCOMPARE(ResultTexts(form), before);

    // The program goes on: another size calculates normally.
    QTest::keyClick(form.BoltSizeComboBox, Qt::Key_Up);
    QCOMPARE(recorder.boxes.size(), std::size_t(2));
    QCOMPARE(form.AxialStressEditBox->text(), QString("0.00"));
    QCOMPARE(form.BoltXSectEditBox->text(), QString("50.00"));
    QCOMPARE(Background(form.RFuEditBox), Grey(form.RFuEditBox));
  }

  void tabVisitsTheStoredOrderAndWraps() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    form.show();
    // Keyboard focus needs an active window: without one QApplication::focusWidget() returns null
    // and the key presses below would have no target.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));

    const QStringList expected{
        "BoltSizeComboBox", "AxialLoadEditBox",   "ShearLoadEditBox",  "AccelerationFactorEditBox",
        "BoltMaterialComboBox", "HelpButton",     "ProofFactorEditBox", "UltimateFactorEditBox",
        "AxialStressEditBox", "ShearStressEditBox", "P1StressEditBox",  "P2StressEditBox",
        "VMStressEditBox",    "RFyEditBox",       "RFuEditBox",         "BoltXSectEditBox",
        "ProofStressEditBox", "UltimateStressEditBox", "CopyButton",    "BoltSizeComboBox"};
    // The first entry is the control that holds the focus when the window opens, before any Tab.
    // The loop therefore starts at 1 and presses Tab 19 times, once for each stop, the last press
    // wrapping round to the size list.
    QStringList visited{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (int i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    // The focus is back on the size list after the wrap, so Shift+Tab has to wrap the other way,
    // to the last stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form.CopyButton);

    // An edit box entered with the keyboard has its whole text selected.
    form.BoltSizeComboBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.BoltSizeComboBox, Qt::Key_Tab);
    QCOMPARE(form.AxialLoadEditBox->selectedText(), QString("1"));
  }

  void enterAndEscapePressNoButton() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSignalSpy help(form.HelpButton, &QPushButton::clicked);
    QSignalSpy copy(form.CopyButton, &QPushButton::clicked);

    // The pointers have different types, so the list's element type is spelled out. The two
    // buttons are included because a focused push button is where Enter would most readily count
    // as a click.
    for (QWidget* focus : std::initializer_list<QWidget*>{form.AxialLoadEditBox, form.BoltSizeComboBox,
                                                          form.RFyEditBox, form.HelpButton, form.CopyButton}) {
      focus->setFocus();
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(focus, key);
    }
    QCOMPARE(help.count(), 0);
    QCOMPARE(copy.count(), 0);
    // Escape closes a dialog by default in Qt, so the window still being visible shows that the
    // key did nothing here either.
    QVERIFY(form.isVisible());
  }

  void resizingMovesAndStretchesNothing() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Direct children only: the lists have inner widgets of their own, which are not part of the
    // form's layout and would upset the count of 48.
    const auto controls = form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 48);
    QList<QRect> before;
    for (const QWidget* control : controls) before << control->geometry();

    // One size larger and one smaller than the window's own, so that both stretching and squeezing
    // would show. The smaller one also requires that no minimum size holds the window open.
    for (const QSize size : {QSize(1000, 700), QSize(200, 150)}) {
      form.resize(size);
      // The window system may apply a new size later, so the test waits for it before reading the
      // controls' positions.
      QTRY_COMPARE(form.size(), size);
      QList<QRect> after;
      for (const QWidget* control : controls) after << control->geometry();
      QCOMPARE(after, before);
    }
    form.showMaximized();
    QTRY_VERIFY(form.isMaximized());
    QList<QRect> maximized;
    for (const QWidget* control : controls) maximized << control->geometry();
    QCOMPARE(maximized, before);
  }

  // Numbers are read and written with the locale's decimal separator, taken
  // at start and again when the locale changes.
  void theLocalesDecimalSeparatorIsUsed() {
    BoxRecorder recorder;
    DataDirectory data;
    {
      LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
      TKarnwellForm form(data.Path());
      QCOMPARE(form.AxialStressEditBox->text(), QString("0,02"));
      // A data-file value with a decimal point keeps it.
      QTest::keyClick(form.BoltSizeComboBox, Qt::Key_Home);
      // The file's 8.78 is read with a point under the German locale too; only the displayed text
      // gets the comma.
      QCOMPARE(form.BoltXSectEditBox->text(), QString("8,78"));
      TypeInto(form.AxialLoadEditBox, "878,5");
      // 878.5 / 8.78 = 100.057, shown as 100,06. Were the comma not understood, the load would not
      // read as 878.5.
      QCOMPARE(form.AxialStressEditBox->text(), QString("100,06"));
    }
    {
      LocaleScope c;
      TKarnwellForm form(data.Path());
      QCOMPARE(form.AxialStressEditBox->text(), QString("0.02"));

      // A change of the regional settings reaches every window (on Windows
      // by way of the window's own message, elsewhere through the
      // application), as this event.
      QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
      QEvent localeChange(QEvent::LocaleChange);
      // sendEvent delivers the event before it returns, so the typing that follows already meets
      // the new separator: 5000.5 / 50 = 100.01.
      QCoreApplication::sendEvent(&form, &localeChange);
      TypeInto(form.AxialLoadEditBox, "5000,5");
      QCOMPARE(form.AxialStressEditBox->text(), QString("100,01"));
    }
    QVERIFY(recorder.boxes.empty());
  }
};

// Supplies a main() that creates the QApplication the widgets need and runs the private slots in
// order of declaration. The .moc file is included after it because the Q_OBJECT class is defined
// in this source file and not in a header.
QTEST_MAIN(WindowEventsTest)
#include "WindowEventsTest.moc"
