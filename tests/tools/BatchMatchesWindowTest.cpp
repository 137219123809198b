// The same cases typed into the window and run through karnwell-batch give
// the same texts, the same verdict as the red boxes, and the same error
// message.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>
#include <string>
#include <vector>

#include "app/KarnwellForm.h"
#include "app/Platform.h"
#include "loadset/cases/CsvReader.h"
#include "text/Exceptions.h"

using karnwell::TKarnwellForm;

namespace {

// Size rows: area 50, 84.3, 0 and a tiny one; material rows as shipped.
const QByteArray kSizes = "M50,50\nM12,84.3\nZero,0\nTiny,1e-300\n";
// "Just" sits at the limit: an axial load of 2000 on the area of 50 gives a stress of 40, equal to
// the proof stress and slightly above the ultimate stress of 39.84.
const QByteArray kMaterials = "Grade 8.8 (up to M16),640,800\nJust,40,39.84\nA2-70,450,700\n";

// The indexes are the row positions in kSizes and kMaterials; sameTexts checks them against the
// names in the combo boxes. The order of texts must match both the header of cases.csv and the
// inputs array.
struct TypedCase {
  const char* size;
  int sizeIndex;
  const char* material;
  int materialIndex;
  const char* texts[5];  // axial, shear, acceleration, proof factor, ultimate factor
};

// A case's position here is its test index, and its row in the tool's output is one further on,
// after the header.
const TypedCase kCases[] = {
    {"M50", 0, "Grade 8.8 (up to M16)", 0, {"5000", "2000", "1.5", "2", "3"}},
    {"M50", 0, "Just", 1, {"2000", "0", "1", "1", "1"}},
    {"M12", 1, "A2-70", 2, {"12 kN", "1,5", "2 e 0", "$2", "abc"}},
    {"M12", 1, "Grade 8.8 (up to M16)", 0, {"-7.25e3", " 300 ", "", "", ""}},
    {"M12", 1, "Just", 1, {"1e400", "1e-400", "1e", ".", "-."}},
    {"M50", 0, "A2-70", 2, {"0.125", "2.675", "-0.5", "0.1", "7"}},
    {"M12", 1, "Grade 8.8 (up to M16)", 0, {"123456789", "987654321", "1", "1", "1"}},
    {"M50", 0, "Just", 1, {"", "", "0", "0", "0"}},
    {"Zero", 2, "Just", 1, {"5000", "2000", "", "", ""}},
    {"Zero", 2, "Just", 1, {"0", "2000", "", "", ""}},
    {"Tiny", 3, "Just", 1, {"1e300", "0", "", "", ""}},
};

// Quoting keeps a typed text such as "1,5" in one field; unquoted, its comma would shift every
// later column.
QString CsvField(const char* text) {
  QString field = QString::fromLatin1(text);
  field.replace("\"", "\"\"");
  return "\"" + field + "\"";
}

bool IsRed(const QLineEdit* box) { return box->palette().color(QPalette::Base) == QColor(255, 0, 0); }

}  // namespace

// Qt Test calls initTestCase first, which runs the tool once over all the cases, and then
// sameTexts once for each row that sameTexts_data adds. Each of those runs builds a fresh form on
// the same data files and compares it with the stored output row.
class BatchMatchesWindow : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // This sets the default locale for this process, and so for the forms built later, whatever
    // the machine uses; the tool runs as a separate process.
    QLocale::setDefault(QLocale::c());
    QVERIFY(dir_.isValid());
    Write("BoltData.csv", kSizes);
    Write("BoltMaterial.csv", kMaterials);

    QByteArray cases = "size,material,axial,shear,acceleration,proof_factor,ultimate_factor\n";
    for (const TypedCase& c : kCases) {
      QString line = QString::fromLatin1(c.size) + "," + CsvField(c.material);
      for (const char* text : c.texts) line += "," + CsvField(text);
      cases += line.toLatin1() + "\n";
    }
    Write("cases.csv", cases);

    QProcess tool;
    // --lenient: the tool reads the cases as the window reads typed text.
    tool.start(KARNWELL_BATCH_TOOL, {"--lenient", "--sizes", dir_.filePath("BoltData.csv"), "--materials",
                                     dir_.filePath("BoltMaterial.csv"), dir_.filePath("cases.csv")});
    // Waiting for the end first means the read below gets the whole output.
    QVERIFY(tool.waitForFinished(30000));
    std::istringstream out(tool.readAllStandardOutput().toStdString());
    karnwell::loadset::CsvReader reader(out);
    karnwell::loadset::CsvRecord record;
    while (reader.Next(record) != karnwell::loadset::CsvReadStatus::End) rows_.push_back(record.ToVector());
    // The header plus one row for each case: with 11 cases, 12 rows.
    QCOMPARE(rows_.size(), std::size(kCases) + 1);
  }

  void sameTexts_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kCases)); ++i) QTest::addRow("case %d", i) << i;
  }

  void sameTexts() {
    QFETCH(int, index);
    const TypedCase& c = kCases[index];
    const std::vector<std::string>& row = rows_[std::size_t(index) + 1];
    // Three columns identify the case, twelve hold numbers and the last, row[15], holds the
    // verdict or the error.
    QCOMPARE(row.size(), std::size_t(16));

    std::vector<karnwell::MessageBoxRecord> boxes;
    karnwell::SetMessageBoxRecorder([&](const karnwell::MessageBoxRecord& box) { boxes.push_back(box); });
    TKarnwellForm form(dir_.path());
    QCOMPARE(form.BoltSizeComboBox->itemText(c.sizeIndex), QString::fromLatin1(c.size));
    QCOMPARE(form.BoltMaterialComboBox->itemText(c.materialIndex), QString::fromLatin1(c.material));
    // Select as a user would, type each text, and let the window calculate.
    form.BoltSizeComboBox->setCurrentIndex(c.sizeIndex);
    form.BoltMaterialComboBox->setCurrentIndex(c.materialIndex);
    QLineEdit* inputs[] = {form.AxialLoadEditBox, form.ShearLoadEditBox, form.AccelerationFactorEditBox,
                           form.ProofFactorEditBox, form.UltimateFactorEditBox};
    for (int i = 0; i < 5; ++i) inputs[i]->setText(QString::fromLatin1(c.texts[i]));
    // Drops anything recorded while the form was built and filled, so that boxes holds only what
    // Calculate causes.
    boxes.clear();
    karnwell::RunGuarded([&] { form.Calculate(nullptr); });
    karnwell::SetMessageBoxRecorder({});

    if (!boxes.empty()) {
      // The window showed an error: the tool reports the same message.
      QCOMPARE(boxes.size(), std::size_t(1));
      const std::string prefix = "ERROR: ";
      QVERIFY(row[15].rfind(prefix, 0) == 0);
      // The prefix is cut off and the rest passed through MessageWithFullStop before it is
      // compared with the window's text.
      QCOMPARE(QString::fromStdString(karnwell::MessageWithFullStop(row[15].substr(prefix.size()))),
               boxes[0].text);
      // A case in error leaves all twelve number columns empty, the area and strengths included.
      for (std::size_t i = 3; i < 15; ++i) QCOMPARE(row[i], std::string());
      return;
    }
    const QLineEdit* columns[] = {form.BoltXSectEditBox,   form.ProofStressEditBox, form.UltimateStressEditBox,
                                  form.AxialStressEditBox, form.ShearStressEditBox, form.P1StressEditBox,
                                  form.P2StressEditBox,    form.VMStressEditBox,    form.RFyEditBox,
                                  form.RFuEditBox};
    // The ten boxes match columns 3 to 12; columns 13 and 14 are not compared with the window.
    for (std::size_t i = 0; i < std::size(columns); ++i) {
      QCOMPARE(QString::fromStdString(row[3 + i]), columns[i]->text());
    }
    // The tool gives one verdict where the window has two boxes, so either one being red means
    // FAIL.
    const bool red = IsRed(form.RFyEditBox) || IsRed(form.RFuEditBox);
    QCOMPARE(QString::fromStdString(row[15]), QString(red ? "FAIL" : "OK"));
  }

 private:
  // The file closes when it goes out of scope, so its bytes are written before the tool or a form
  // opens it.
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // The folder is deleted along with this object, so it is a member and outlives every form that
  // reads from it.
  QTemporaryDir dir_;
  std::vector<std::vector<std::string>> rows_;
};

// Supplies a main that creates the application object, which must exist before any widget is
// built.
QTEST_MAIN(BatchMatchesWindow)
#include "BatchMatchesWindowTest.moc"
