// Build step that turns the manual's HTML source into KarnwellHelp.pdf.
//
//   karnwell-manual-renderer <source.html> <data directory> <output.pdf>
//
// It opens the real main window on the data files that ship with the
// program, enters the manual's worked example, and takes the example's
// numbers and the window's picture from that window, so the manual always
// shows what the program shows. Placeholders in the source are written
// @Name@; one left unfilled fails the build.
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/KarnwellForm.h"
#include "app/Platform.h"
#include "karnwell/SourceCommit.h"
#include "loadset/verification/ReferenceData.h"
#include "Nasa5020bVerification.h"
#include "VerificationChapter.h"

using karnwell::TKarnwellForm;

namespace {

// The name under which the source refers to the window's picture.
const char* const kWindowPicture = "karnwell-window.png";
// The picture is drawn at twice the screen's pixels so it stays sharp in print.
constexpr qreal kPictureScale = 2.0;

struct ExampleSelection {
  const char* placeholder;
  QComboBox* TKarnwellForm::*list;
  const char* item;
};

struct ExampleInput {
  const char* placeholder;
  QLineEdit* TKarnwellForm::*box;
  const char* text;
};

struct ExampleResult {
  const char* placeholder;
  QLineEdit* TKarnwellForm::*box;
};

// The worked example: an M10 bolt of grade 8.8 whose ultimate reserve factor
// falls below 1, so the picture shows a red box.
const ExampleSelection kSelections[] = {
    {"ExampleSize", &TKarnwellForm::BoltSizeComboBox, "M10"},
    {"ExampleMaterial", &TKarnwellForm::BoltMaterialComboBox, "Grade 8.8 (up to M16)"},
};

const ExampleInput kInputs[] = {
    {"ExampleAxialLoad", &TKarnwellForm::AxialLoadEditBox, "10000"},
    {"ExampleShearLoad", &TKarnwellForm::ShearLoadEditBox, "4000"},
    {"ExampleAcceleration", &TKarnwellForm::AccelerationFactorEditBox, "1.5"},
    {"ExampleProofFactor", &TKarnwellForm::ProofFactorEditBox, "2"},
    {"ExampleUltimateFactor", &TKarnwellForm::UltimateFactorEditBox, "3"},
};

const ExampleResult kResults[] = {
    {"ExampleArea", &TKarnwellForm::BoltXSectEditBox},
    {"ExampleProofStress", &TKarnwellForm::ProofStressEditBox},
    {"ExampleUltimateStress", &TKarnwellForm::UltimateStressEditBox},
    {"ExampleAxialStress", &TKarnwellForm::AxialStressEditBox},
    {"ExampleShearStress", &TKarnwellForm::ShearStressEditBox},
    {"ExampleP1", &TKarnwellForm::P1StressEditBox},
    {"ExampleP2", &TKarnwellForm::P2StressEditBox},
    {"ExampleVonMises", &TKarnwellForm::VMStressEditBox},
    {"ExampleRFProof", &TKarnwellForm::RFyEditBox},
    {"ExampleRFUltimate", &TKarnwellForm::RFuEditBox},
};

[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "karnwell-manual-renderer: %s\n", qPrintable(message));
  std::exit(1);
}

QString ReadSource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Fail("cannot read " + path);
  return QString::fromUtf8(file.readAll());
}

void Fill(QString& html, const char* placeholder, const QString& value) {
  const QString marker = QStringLiteral("@%1@").arg(QLatin1String(placeholder));
  if (!html.contains(marker)) Fail(QStringLiteral("the source never uses %1").arg(marker));
  html.replace(marker, value.toHtmlEscaped());
}

// Enters the worked example into the window and fills its placeholders.
void EnterExample(TKarnwellForm& form, QString& html) {
  for (const ExampleSelection& selection : kSelections) {
    QComboBox* list = form.*selection.list;
    const int row = list->findText(QString::fromUtf8(selection.item));
    if (row < 0) Fail(QStringLiteral("the shipped data has no row \"%1\"").arg(selection.item));
    list->setCurrentIndex(row);
    Fill(html, selection.placeholder, list->currentText());
  }
  for (const ExampleInput& input : kInputs) {
    (form.*input.box)->setText(QString::fromUtf8(input.text));
    Fill(html, input.placeholder, QString::fromUtf8(input.text));
  }
  // Choosing rows from code raises no change, so calculate once more.
  try {
    form.Calculate(&form);
  } catch (const std::exception& error) {
    Fail(QStringLiteral("the worked example fails: %1").arg(error.what()));
  } catch (...) {
    Fail("the worked example fails");
  }
  for (const ExampleResult& result : kResults) Fill(html, result.placeholder, (form.*result.box)->text());
  // The manual's text says the example passes the proof check and fails the
  // ultimate one; the window must agree.
  if (form.RFyEditBox->text().toDouble() < 1.0 || form.RFuEditBox->text().toDouble() >= 1.0)
    Fail("the worked example no longer passes proof and fails ultimate");
}

QImage WindowPicture(TKarnwellForm& form) {
  QPixmap picture(form.size() * kPictureScale);
  picture.setDevicePixelRatio(kPictureScale);
  picture.fill(form.palette().window().color());
  form.render(&picture);
  return picture.toImage();
}

// Qt's PDF writer dates the file by the clock. A release build sets
// SOURCE_DATE_EPOCH (the last commit's time, in seconds) and the manual
// carries that date instead, so that the same source gives the same bytes.
// The date is replaced in place, padded with spaces to the length Qt wrote,
// so that the offsets of the cross-reference table stay right.
QByteArray DatedFromSource(QByteArray pdf) {
  const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
  if (epoch.isEmpty()) return pdf;
  bool valid = false;
  const qint64 seconds = epoch.toLongLong(&valid);
  if (!valid || seconds < 0) Fail("SOURCE_DATE_EPOCH is not a count of seconds: " + QString::fromLatin1(epoch));
  const QByteArray date = "/CreationDate (D:" +
                          QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString("yyyyMMddHHmmss").toLatin1() +
                          "Z)";
  // Latin-1 keeps every byte as one character at the same place.
  static const QRegularExpression written(R"(/CreationDate \(D:[0-9]{14}(Z|[+-][0-9]{2}'[0-9]{2}')\))");
  const QString text = QString::fromLatin1(pdf);
  const QRegularExpressionMatch found = written.match(text);
  if (!found.hasMatch() || written.match(text, found.capturedEnd()).hasMatch() || found.capturedLength() < date.size())
    Fail("the PDF writer's creation date is not where it is looked for");
  pdf.replace(found.capturedStart(), found.capturedLength(), date.leftJustified(found.capturedLength(), ' '));
  return pdf;
}

void WritePdf(const QString& html, const QImage& picture, const QString& path) {
  QTextDocument document;
  QFont font;
  font.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans"});
  font.setPointSizeF(10);
  document.setDefaultFont(font);
  document.addResource(QTextDocument::ImageResource, QUrl(QLatin1String(kWindowPicture)), picture);
  document.setHtml(html);

  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  writer.setTitle("Karnwell user manual");
  writer.setCreator("Karnwell");
  // Printing an unpaginated document adds 2 cm margins and page numbers of
  // its own, so the page itself gets none.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  document.print(&writer);

  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(DatedFromSource(pdf.data())) != pdf.data().size() ||
      !file.flush())
    Fail("cannot write " + path);
}

}  // namespace

int main(int argc, char* argv[]) {
  // The PDF writer dates the file in the local time zone; in UTC the date it
  // writes has the length of the one put in its place (DatedFromSource).
  if (!qEnvironmentVariableIsEmpty("SOURCE_DATE_EPOCH")) qputenv("TZ", "UTC");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 4) Fail("usage: karnwell-manual-renderer <source.html> <data directory> <output.pdf>");
  const QString sourcePath = arguments[1];
  const QString dataDirectory = arguments[2];
  const QString outputPath = arguments[3];

  // Any box the window would show means the shipped data did not load.
  QStringList boxes;
  karnwell::SetMessageBoxRecorder(
      [&boxes](const karnwell::MessageBoxRecord& box) { boxes.append(box.text); });

  QString html = ReadSource(sourcePath);
  // The title page names the version and the commit the programs were built
  // from, as karnwell-batch --version does.
  Fill(html, "Version", QStringLiteral(KARNWELL_VERSION " (commit " KARNWELL_SOURCE_COMMIT ")"));
  // The manual is written in English: its numbers use a decimal point
  // whatever the locale of the machine that builds it.
  QLocale::setDefault(QLocale::c());
  TKarnwellForm form(dataDirectory);
  form.show();
  QApplication::processEvents();
  EnterExample(form, html);
  // The verification chapter: the reference cases built into karnwell-batch
  // and the self-test's own output on the shipped data files.
  if (const QString problem = karnwell::FillVerificationChapter(html, dataDirectory); !problem.isEmpty()) Fail(problem);
  // Its part for NASA-STD-5020B: the method's reference cases as its
  // self-test runs them, built into karnwell-batch, and the standard's
  // torque-tension example from resources/verification.
  const QString verification = QStringLiteral(KARNWELL_VERIFICATION_DIR);
  if (const QString problem = karnwell::FillNasa5020bVerification(
          html, karnwell::loadset::kNasaReferenceCasesCsv,
          ReadSource(verification + "/TorqueTensionTable6.csv").toStdString());
      !problem.isEmpty()) {
    Fail(problem);
  }
  QApplication::processEvents();
  if (!boxes.isEmpty()) Fail("the window reported: " + boxes.join(" / "));

  static const QRegularExpression leftOver("@[A-Za-z]+@");
  const QRegularExpressionMatch unfilled = leftOver.match(html);
  if (unfilled.hasMatch()) Fail("nothing fills " + unfilled.captured());

  WritePdf(html, WindowPicture(form), outputPath);
  if (QFileInfo(outputPath).size() == 0) Fail("no PDF was written to " + outputPath);
  karnwell::SetMessageBoxRecorder({});
  return 0;
}
