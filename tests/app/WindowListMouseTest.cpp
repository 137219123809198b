// The two lists picked with the mouse, as a user picks: open the list and
// click a row, or turn the wheel over the closed list. Each pick
// recalculates at once.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

#include "WindowTestSupport.h"
#include "app/KarnwellForm.h"

using karnwell::TKarnwellForm;
using namespace karnwell::testing;

namespace {

// Opens list with a click on it and clicks the row showing text.
void PickWithTheMouse(QComboBox& list, const QString& text) {
  QTest::mouseClick(&list, Qt::LeftButton, {}, list.rect().center());
  QAbstractItemView* rows = list.view();
  QTRY_VERIFY(rows->isVisible());
  const int row = list.findText(text);
  QVERIFY2(row >= 0, qPrintable(text));
  const QPoint centre = rows->visualRect(list.model()->index(row, 0)).center();
  QTest::mouseMove(rows->viewport(), centre);
  QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, centre);
  QTRY_VERIFY(!rows->isVisible());
}

// One notch of the wheel over the closed list; a negative notch turns the
// wheel towards the user, to the next row.
void TurnTheWheel(QComboBox& list, int notches) {
  const QPointF centre = QRectF(list.rect()).center();
  QWheelEvent wheel(centre, QPointF(list.mapToGlobal(centre.toPoint())), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&list, &wheel);
}

// The results a pick must change: the size's area and stress, the
// material's strengths and a reserve factor (proof / (VM * 1.5 * 2), with
// VM = sqrt(s^2 + 3 t^2) for the 1 N of shear).
QStringList PickedResults(const TKarnwellForm& form) {
  return {form.BoltSizeComboBox->currentText(), form.BoltMaterialComboBox->currentText(),
          form.BoltXSectEditBox->text(),        form.AxialStressEditBox->text(),
          form.ProofStressEditBox->text(),      form.UltimateStressEditBox->text(),
          form.RFyEditBox->text()};
}

}  // namespace

class WindowListMouseTest : public QObject {
  Q_OBJECT

 private:
  LocaleScope locale_;

 private slots:
  // At start: M10 (50 mm^2) and Grade 8.8 (640/800), axial load 1000 N.
  void aMousePickRecalculates_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("a larger size") << "BoltSizeComboBox" << "M12"
                                   << QStringList{"M12", "Grade 8.8", "84.30", "11.86", "640.00", "800.00", "17.98"};
    QTest::newRow("the first size") << "BoltSizeComboBox" << "M4"
                                    << QStringList{"M4", "Grade 8.8", "8.78", "113.90", "640.00", "800.00", "1.87"};
    QTest::newRow("a weaker material")
        << "BoltMaterialComboBox" << "Grade 4.6"
        << QStringList{"M10", "Grade 4.6", "50.00", "20.00", "240.00", "400.00", "4.00"};
  }

  void aMousePickRecalculates() {
    QFETCH(QString, list);
    QFETCH(QString, row);
    QFETCH(QStringList, results);
    BoxRecorder boxes;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    form.AxialLoadEditBox->setText("1000");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    PickWithTheMouse(*form.findChild<QComboBox*>(list), row);

    QCOMPARE(PickedResults(form), results);
    QCOMPARE(boxes.Texts(), QStringList());
  }

  void theWheelOverAClosedListRecalculates_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("notches");
    QTest::addColumn<QStringList>("results");
    QTest::newRow("size, towards the user") << "BoltSizeComboBox" << -1
                                            << QStringList{"M12", "Grade 8.8", "84.30", "11.86", "640.00", "800.00", "17.98"};
    QTest::newRow("size, away from the user") << "BoltSizeComboBox" << 1
                                              << QStringList{"M8", "Grade 8.8", "36.60", "27.32", "640.00", "800.00", "7.81"};
    QTest::newRow("material, towards the user")
        << "BoltMaterialComboBox" << -1
        << QStringList{"M10", "Grade 4.6", "50.00", "20.00", "240.00", "400.00", "4.00"};
  }

  void theWheelOverAClosedListRecalculates() {
    QFETCH(QString, list);
    QFETCH(int, notches);
    QFETCH(QStringList, results);
    BoxRecorder boxes;
    DataDirectory data;
    TKarnwellForm form(data.Path());
    form.AxialLoadEditBox->setText("1000");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QComboBox* combo = form.findChild<QComboBox*>(list);

    TurnTheWheel(*combo, notches);

    QVERIFY(!combo->view()->isVisible());
    QCOMPARE(PickedResults(form), results);
    QCOMPARE(boxes.Texts(), QStringList());
  }
};

QTEST_MAIN(WindowListMouseTest)
#include "WindowListMouseTest.moc"
