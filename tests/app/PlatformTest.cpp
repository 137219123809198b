// The platform layer under the window: how escaped exceptions are reported,
// the boxes themselves, byte texts on screen and the locale's separator.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

#include "WindowTestSupport.h"
#include "app/AnsiText.h"
#include "app/LocaleNumbers.h"
#include "app/Platform.h"

using karnwell::MessageBoxRecord;
using namespace karnwell::testing;

// Test tables keep their values through Qt's meta-type system, so the column that carries a
// throwing handler needs its type declared here.
Q_DECLARE_METATYPE(std::function<void()>)

class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void anEscapedExceptionIsReportedAndTheProgramGoesOn_data() {
    QTest::addColumn<std::function<void()>>("handler");
    QTest::addColumn<QString>("text");
    using karnwell::Exception;
    // The text ends in "v" (0x76), which sorts after "." (0x2E), so a full stop is added.
    QTest::newRow("message gets a full stop") << std::function<void()>([] {
      throw karnwell::EFOpenError("/data/BoltData.csv");
    }) << "Cannot open file /data/BoltData.csv.";
    QTest::newRow("floating-point error") << std::function<void()>([] { throw karnwell::EZeroDivide(); })
                                          << "Floating point division by zero.";
    // "." does not sort after itself, so no second one follows.
    QTest::newRow("ends in a full stop already") << std::function<void()>([] { throw Exception("Done."); })
                                                 << "Done.";
    // Only a last character that sorts after "." gets one.
    QTest::newRow("ends in a bracket") << std::function<void()>([] { throw Exception("Area (mm^2)"); })
                                       << "Area (mm^2)";
    QTest::newRow("empty message") << std::function<void()>([] { throw Exception(""); }) << "";
    QTest::newRow("table index error") << std::function<void()>([] { throw karnwell::DynArrayOutOfRange(-1, 0); })
                                       << "External exception EEFFACE.";
    // The exception's own text, "lost", does not reach the box: this row, the one above and the
    // one below share one fixed text.
    QTest::newRow("standard library error") << std::function<void()>([] { throw std::runtime_error("lost"); })
                                            << "External exception EEFFACE.";
    QTest::newRow("anything at all") << std::function<void()>([] { throw 42; }) << "External exception EEFFACE.";
  }

  void anEscapedExceptionIsReportedAndTheProgramGoesOn() {
    QFETCH(std::function<void()>, handler);
    QFETCH(QString, text);
    // Must be in place before RunGuarded: without a recorder a real modal box would open and wait
    // for a click.
    BoxRecorder recorder;
    karnwell::RunGuarded(handler);  // returns: nothing escapes
    // A failed QCOMPARE leaves the function, so boxes[0] is read only when there is a box.
    QCOMPARE(recorder.boxes.size(), std::size_t(1));
    QCOMPARE(recorder.boxes[0].kind, MessageBoxRecord::Kind::Error);
    QCOMPARE(recorder.boxes[0].title, QString("Karnwell"));
    QCOMPARE(recorder.boxes[0].text, text);
  }

  void aHandlerThatSucceedsReportsNothing() {
    BoxRecorder recorder;
    int runs = 0;
    karnwell::RunGuarded([&] { ++runs; });
    QCOMPARE(runs, 1);
    QVERIFY(recorder.boxes.empty());
  }

  void aMessageIsAnInformationBox() {
    BoxRecorder recorder;
    karnwell::ShowMessage("Sorry, Failed to copy image to clipboard.");
    QCOMPARE(recorder.boxes.size(), std::size_t(1));
    QCOMPARE(recorder.boxes[0].kind, MessageBoxRecord::Kind::Message);
    QCOMPARE(recorder.boxes[0].title, QString("Karnwell"));
    QCOMPARE(recorder.boxes[0].text, QString("Sorry, Failed to copy image to clipboard."));
  }

  // Without a recorder the real box opens: modal, titled, one OK button.
  void theRealBoxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("error") << true << int(QMessageBox::Critical) << "Floating point overflow.";
    QTest::newRow("message") << false << int(QMessageBox::Information) << "Hello";
  }

  // The call that opens the box holds this function until the box closes, so a timer ticking
  // inside the box's event loop has to read the box and press OK.
  void theRealBoxes() {
    QFETCH(bool, error);
    QFETCH(int, icon);
    QFETCH(QString, text);
    QMessageBox* seen = nullptr;
    QString title;
    QString shownText;
    // Matches no QMessageBox icon, whose values start at 0 (NoIcon).
    int seenIcon = -1;
    QList<QAbstractButton*> buttons;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A tick may come before the box is up; the next one, 10 ms later, looks again.
      if (box == nullptr) return;
      seen = box;
      // Copied before the click, since the box may be gone by the time the checks run; afterwards
      // seen is only compared with null and buttons only counted.
      title = box->windowTitle();
      shownText = box->text();
      seenIcon = int(box->icon());
      buttons = box->buttons();
      box->button(QMessageBox::Ok)->click();
    });
    closer.start();
    if (error) {
      karnwell::ShowException(karnwell::EOverflow());
    } else {
      karnwell::ShowMessage(text);
    }
    closer.stop();
    QVERIFY(seen != nullptr);
    QCOMPARE(title, QString("Karnwell"));
    QCOMPARE(shownText, text);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(buttons.size(), 1);
  }

  void bytesShowAsUtf8OrElseLatin1_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ASCII") << QByteArray("Grade 8.8") << "Grade 8.8";
    QTest::newRow("UTF-8") << QByteArray("St\xC3\xA4hl \xE2\x80\x93 A2") << QString::fromUtf8("St\u00e4hl \u2013 A2");
    // 0xE4 opens a three-byte UTF-8 sequence, but "h" cannot continue it, so the bytes are read as
    // Latin-1, where 0xE4 is U+00E4.
    QTest::newRow("Latin-1") << QByteArray("St\xE4hl") << QString::fromUtf8("St\u00e4hl");
    // The lead byte 0xC3 has nothing after it, so the whole text falls back and 0xC3 shows as
    // U+00C3.
    QTest::newRow("UTF-8 cut short") << QByteArray("M10\xC3") << QString::fromUtf8("M10\u00c3");
    // These two bytes would be a longer spelling of "/" (0x2F), which UTF-8 forbids.
    QTest::newRow("overlong UTF-8") << QByteArray("\xC0\xAF") << QString::fromUtf8("\u00c0\u00af");
    // The three bytes stay as one character, U+FEFF, so four characters are expected.
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBFM10") << QChar(0xFEFF) + QString("M10");
    QTest::newRow("empty") << QByteArray("") << "";
  }

  void bytesShowAsUtf8OrElseLatin1() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString text = karnwell::FromAnsi(bytes.toStdString());
    QCOMPARE(text, shown);
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
  }

  void typedTextReachesTheCalculationAsUtf8() {
    // U+00B1 becomes the two bytes C2 B1, not Latin-1's single B1, and the comma stays a comma.
    QCOMPARE(karnwell::ToAnsi(QString::fromUtf8("1,5 \u00b1")), std::string("1,5 \xC2\xB1"));
    QCOMPARE(karnwell::ToAnsi(QString()), std::string());
  }

  void theLocalesDecimalSeparator_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char>("separator");
    QTest::newRow("C") << QLocale::c() << '.';
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << '.';
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << ',';
    QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden) << ',';
    // A separator outside ASCII cannot stand in a byte text: "." instead.
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << '.';
  }

  // Checks the lookup for a given locale first, then the stored separator.
  // UseLocaleDecimalSeparator takes no locale, so the LocaleScope has to be in place before it is
  // called.
  void theLocalesDecimalSeparator() {
    QFETCH(QLocale, locale);
    QFETCH(char, separator);
    QCOMPARE(karnwell::DecimalSeparatorOf(locale), separator);
    LocaleScope scope(locale);
    karnwell::UseLocaleDecimalSeparator();
    QCOMPARE(karnwell::DecimalSeparator(), separator);
  }
};

QTEST_MAIN(PlatformTest)
#include "PlatformTest.moc"
