// The window against what users really type, paste and save: huge pastes,
// numbers at the edge of the double range, words for numbers, and data files
// that are binary, oddly named, huge or not files at all. Each ends in a
// default, a message or the rows the loader defines; never a crash, and the
// window goes on calculating afterwards.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include "WindowTestSupport.h"
#include "app/KarnwellForm.h"

using karnwell::TKarnwellForm;
using namespace karnwell::testing;

namespace {

// Replaces the axial load the way a user pastes: select all, paste.
void PasteIntoAxialLoad(TKarnwellForm& form, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  form.AxialLoadEditBox->selectAll();
  form.AxialLoadEditBox->paste();
}

// The window still calculates: an axial load of 5000 N typed afresh gives
// stress, with no box. An empty stress means a table is empty: each typed
// load meets that error again and the stress box stays empty.
void ExpectA5000NewtonLoadGives(TKarnwellForm& form, const BoxRecorder& boxes, const QString& stress) {
  const QStringList before = boxes.Texts();
  form.AxialLoadEditBox->setText(QStringLiteral("5000"));
  const QStringList expected = stress.isEmpty() ? QStringList{"External exception EEFFACE."} : QStringList();
  QCOMPARE(boxes.Texts().mid(before.size()), expected);
  QCOMPARE(form.AxialStressEditBox->text(), stress);
}

}  // namespace

class WindowHostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // M10 of 50 mm^2 is selected; the axial stress shows what the load read as.
  void pastedLoads_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("axialStress");  // empty: unchanged after the message
    QTest::addColumn<QString>("message");
    QTest::newRow("1 MB of digits: beyond any double") << QString(1 << 20, QChar('9')) << "0.00" << "";
    QTest::newRow("1 MB of letters") << QString(1 << 20, QChar('x')) << "0.00" << "";
    QTest::newRow("1 MB number with a long fraction")
        << QStringLiteral("5000.") + QString((1 << 20) - 5, QChar('0')) << "100.00" << "";
    QTest::newRow("1e-5000: exponent digit left over") << "1e-5000" << "0.00" << "";
    QTest::newRow("1e-500 reads as zero") << "1e-500" << "0.00" << "";
    QTest::newRow("nan") << "nan" << "0.00" << "";
    QTest::newRow("inf") << "inf" << "0.00" << "";
    QTest::newRow("-infinity") << "-infinity" << "0.00" << "";
    QTest::newRow("smallest denormal") << "4.9e-324" << "0.00" << "";
    QTest::newRow("largest double: squares overflow")
        << "1.7976931348623157e308" << "" << "Floating point overflow.";
    QTest::newRow("-1e300: squares overflow") << "-1e300" << "" << "Floating point overflow.";
    QTest::newRow("1e160 overflows under the root") << "1e160" << "" << "Floating point overflow.";
    QTest::newRow("1e150 still fits") << "1e150" << "2E148" << "";
  }
  void pastedLoads() {
    QFETCH(QString, pasted);
    QFETCH(QString, axialStress);
    QFETCH(QString, message);
    DataDirectory data;
    BoxRecorder boxes;
    TKarnwellForm form(data.Path());
    const QString before = form.AxialStressEditBox->text();

    PasteIntoAxialLoad(form, pasted);

    QCOMPARE(form.AxialLoadEditBox->text().size(), pasted.size());  // the box keeps the whole text
    QCOMPARE(boxes.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(form.AxialStressEditBox->text(), axialStress.isEmpty() ? before : axialStress);
    ExpectA5000NewtonLoadGives(form, boxes, "100.00");
  }

  void hostileDataFiles_data() {
    QTest::addColumn<QByteArray>("sizes");
    QTest::addColumn<QByteArray>("materials");
    QTest::addColumn<QStringList>("sizeNames");      // the first few listed
    QTest::addColumn<QStringList>("materialNames");  // the first few listed
    QTest::addColumn<QStringList>("messages");       // the boxes at start
    QTest::addColumn<QString>("stressAt5000");       // empty: a table is empty
    // "\x80" is no number: the area takes its default, 49.49 mm^2.
    QTest::newRow("binary: a NUL ends the text")
        << QByteArray("\x01\x02\xff,\x80\x00M12,84.3\n", 15) << kTwoMaterials
        << QStringList{QString::fromLatin1("\x01\x02\xff")} << QStringList{"Grade 8.8", "Grade 4.6"} << QStringList()
        << "101.03";
    QTest::newRow("quotes, tabs, Latin-1 and UTF-8 names")
        << QByteArray("\"M10\",58\nM\t12,84.3\nM16 \xe4,157\n") << QByteArray("G\xc3\xbcte 8.8,640,800\n")
        << QStringList{"\"M10\"", "M\t12", QString::fromLatin1("M16 \xe4")}
        << QStringList{QString::fromUtf8("G\xc3\xbcte 8.8")} << QStringList() << "86.21";
    QTest::newRow("only line breaks") << QByteArray("\r\n\r\n\n") << QByteArray("\r")
                                      << QStringList{"M10", "M10", "M10"} << QStringList{"Grade 4.6"}
                                      << QStringList() << "101.03";
    QTest::newRow("a NUL first: no size rows")
        << QByteArray("\x00M12,84.3\n", 10) << kTwoMaterials << QStringList() << QStringList{"Grade 8.8", "Grade 4.6"}
        << QStringList{"External exception EEFFACE."} << "";
  }
  void hostileDataFiles() {
    QFETCH(QByteArray, sizes);
    QFETCH(QByteArray, materials);
    QFETCH(QStringList, sizeNames);
    QFETCH(QStringList, materialNames);
    QFETCH(QStringList, messages);
    QFETCH(QString, stressAt5000);
    DataDirectory data(sizes, materials);
    BoxRecorder boxes;
    TKarnwellForm form(data.Path());

    QCOMPARE(boxes.Texts(), messages);
    QCOMPARE(form.BoltSizeComboBox->count() == 0, sizeNames.isEmpty());
    for (int i = 0; i < sizeNames.size(); ++i) QCOMPARE(form.BoltSizeComboBox->itemText(i), sizeNames[i]);
    for (int i = 0; i < materialNames.size(); ++i) QCOMPARE(form.BoltMaterialComboBox->itemText(i), materialNames[i]);
    ExpectA5000NewtonLoadGives(form, boxes, stressAt5000);
  }

  void dataFileReplacedByADirectory() {
    DataDirectory data(QByteArray(), kTwoMaterials);
    QVERIFY(QDir(data.Path()).mkdir(QStringLiteral("BoltData.csv")));
    BoxRecorder boxes;
    TKarnwellForm form(data.Path());
    QCOMPARE(boxes.Texts(),
             QStringList{"Cannot open file " + QDir::toNativeSeparators(data.FilePath(QStringLiteral("BoltData.csv"))) +
                         "."});
    QCOMPARE(form.BoltSizeComboBox->count(), 0);
    QCOMPARE(form.BoltMaterialComboBox->count(), 0);
    QVERIFY(form.AxialStressEditBox->text().isEmpty());
  }

  void aMillionSizeRows() {
#ifdef Q_OS_WIN
    // Under Wine, where the Windows build is tested, filling the list with
    // a million rows runs past the five minutes a test function may take.
    // Whether Windows itself is as slow is not known yet.
    QSKIP("a million rows take longer than a test function may under Wine");
#endif
    QByteArray sizes;
    sizes.reserve(16 * 1000000);
    for (int i = 0; i < 1000000; ++i) sizes += "S" + QByteArray::number(i) + "," + QByteArray::number(i % 97 + 1) + "\n";
    DataDirectory data(sizes);
    BoxRecorder boxes;
    TKarnwellForm form(data.Path());
    QVERIFY(boxes.boxes.empty());
    QCOMPARE(form.BoltSizeComboBox->count(), 1000000);
    QCOMPARE(form.BoltSizeComboBox->itemText(999999), QStringLiteral("S999999"));
    QCOMPARE(form.BoltSizeComboBox->currentIndex(), 4);
    QCOMPARE(form.BoltXSectEditBox->text(), QStringLiteral("5.00"));
    ExpectA5000NewtonLoadGives(form, boxes, "1000.00");
  }
};

QTEST_MAIN(WindowHostileInputTest)
#include "WindowHostileInputTest.moc"
