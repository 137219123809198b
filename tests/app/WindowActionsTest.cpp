// The two buttons of the main window: Help hands the manual to the desktop,
// Copy Calcs puts a picture of the client area on the clipboard.
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <stdexcept>
#include <vector>

#include "app/Clipboard.h"
#include "app/KarnwellForm.h"
#include "app/Platform.h"
#include "WindowTestSupport.h"

using karnwell::MessageBoxRecord;
using karnwell::TKarnwellForm;

// Stands in for the desktop while it lives: remembers every local file it is
// asked to open.
class DesktopDouble : public QObject {
  Q_OBJECT
 public:
  DesktopDouble() { QDesktopServices::setUrlHandler("file", this, "open"); }
  ~DesktopDouble() override { QDesktopServices::unsetUrlHandler("file"); }
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.append(url); }
};

namespace {

enum class Refusal { ReturnsFalse, ThrowsStdException, ThrowsAnythingElse };

// The application's clipboard, made to stop taking data on request: what it
// refuses never arrives, and it keeps whatever it held, as a clipboard held
// by another owner does.
class StubbornClipboard : public karnwell::ClipboardAccess {
 public:
  bool takes = true;
  void Replace(QMimeData* data) override {
    if (takes) {
      QGuiApplication::clipboard()->setMimeData(data);
    } else {
      delete data;
    }
  }
  const QMimeData* Content() override { return QGuiApplication::clipboard()->mimeData(); }
};

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
  file.write(bytes);
}

// Pixels of rect (in widget coordinates) that are plainly red.
double RedShare(const QImage& image, const QRect& rect) {
  int red = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
    }
  }
  return double(red) / double(rect.width() * rect.height());
}

bool IsUniform(const QImage& image, const QRect& rect) {
  const QRgb first = image.pixel(rect.topLeft());
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixel(x, y) != first) return false;
  return true;
}

}  // namespace

Q_DECLARE_METATYPE(Refusal)

class WindowActionsTest : public QObject {
  Q_OBJECT

 private:
  karnwell::testing::LocaleScope locale_;
  // M10 of 58 mm^2 and grade 8.8 (640/800 N/mm^2).
  karnwell::testing::DataDirectory dataDir_{"# size,area mm^2\nM10,58.0\n", "Grade 8.8,640,800\n"};
  QTemporaryDir elsewhere_;
  std::vector<MessageBoxRecord> boxes_;
  // Whether the buttons were visible while a box was open.
  std::vector<bool> buttonsVisibleDuringBox_;
  TKarnwellForm* watched_ = nullptr;

  QStringList BoxTexts() const {
    QStringList texts;
    for (const MessageBoxRecord& box : boxes_) texts << box.text;
    return texts;
  }

  // A shown form whose ultimate reserve factor is below 1 (0.85), so its
  // box is red: M10 (58 mm^2), grade 8.8, 10000 N axial, 4000 N shear.
  void ShowFormWithRedBox(TKarnwellForm& form) {
    watched_ = &form;
    form.AxialLoadEditBox->setText("10000");
    form.ShearLoadEditBox->setText("4000");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.RFuEditBox->text(), QString("0.85"));
  }

 private slots:
  void initTestCase() {
    QVERIFY(QFile::exists(dataDir_.FilePath("BoltMaterial.csv")));
    QVERIFY(elsewhere_.isValid());
    // A decoy, so that a path resolved against the working directory would
    // still name an existing file.
    WriteFile(elsewhere_.filePath("KarnwellHelp.pdf"), "%PDF-1.4\n");
  }

  void init() {
    boxes_.clear();
    buttonsVisibleDuringBox_.clear();
    watched_ = nullptr;
    karnwell::SetMessageBoxRecorder([this](const MessageBoxRecord& box) {
      boxes_.push_back(box);
      if (watched_ != nullptr)
        buttonsVisibleDuringBox_.push_back(watched_->HelpButton->isVisible() ||
                                           watched_->CopyButton->isVisible());
    });
  }

  void cleanup() {
    watched_ = nullptr;
    karnwell::SetClipboardImageWriter({});
    karnwell::SetMessageBoxRecorder({});
    QDir::setCurrent(QCoreApplication::applicationDirPath());
  }

  void helpHandsTheManualsPathToTheDesktop_data() {
    QTest::addColumn<QString>("dataDirectory");
    QTest::addColumn<QString>("manualPath");
    QTest::newRow("data directory") << dataDir_.Path() << dataDir_.FilePath("KarnwellHelp.pdf");
    QTest::newRow("the program's own directory")
        << QString() << QCoreApplication::applicationDirPath() + "/KarnwellHelp.pdf";
    // One separator only, or the URL would name a network host.
    QTest::newRow("root directory") << QString("/") << QString("/KarnwellHelp.pdf");
  }

  void helpHandsTheManualsPathToTheDesktop() {
    QFETCH(QString, dataDirectory);
    QFETCH(QString, manualPath);
    DesktopDouble desktop;
    QVERIFY(QDir::setCurrent(elsewhere_.path()));

    TKarnwellForm form(dataDirectory);
    const auto boxesAfterStart = boxes_.size();
    const QString rfu = form.RFuEditBox->text();
    form.HelpButton->click();
    form.HelpButton->click();

    const QUrl expected = QUrl::fromLocalFile(manualPath);
    QCOMPARE(expected.host(), QString());
    QCOMPARE(desktop.opened, QList<QUrl>({expected, expected}));
    // Nothing in the window changes and nothing is reported.
    QCOMPARE(boxes_.size(), boxesAfterStart);
    QCOMPARE(form.RFuEditBox->text(), rfu);
  }

  void copyPutsTheClientAreaOnTheClipboard_data() {
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("as laid out") << QSize();
    QTest::newRow("resized larger") << QSize(700, 460);
  }

  void copyPutsTheClientAreaOnTheClipboard() {
    QFETCH(QSize, windowSize);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("earlier text");

    TKarnwellForm form(dataDir_.Path());
    ShowFormWithRedBox(form);
    if (windowSize.isValid()) form.resize(windowSize);
    const QRect help = form.HelpButton->geometry();
    const QRect copy = form.CopyButton->geometry();
    QVERIFY(!IsUniform(form.grab(form.rect()).toImage(), help));

    form.CopyButton->click();

    QCOMPARE(BoxTexts(), QStringList());
    const QMimeData* content = clipboard->mimeData();
    QVERIFY(content->hasImage());
    QVERIFY(!content->hasText());
    const QImage picture = qvariant_cast<QImage>(content->imageData());
    QCOMPARE(picture.size(), form.size() * form.devicePixelRatio());
    QVERIFY(RedShare(picture, form.RFuEditBox->geometry().adjusted(3, 3, -3, -3)) > 0.5);
    QCOMPARE(RedShare(picture, form.RFyEditBox->geometry()), 0.0);
    QVERIFY(IsUniform(picture, help));
    QVERIFY(IsUniform(picture, copy));
    QVERIFY(form.HelpButton->isVisible());
    QVERIFY(form.CopyButton->isVisible());
  }

  void refusedCopyShowsTheMessageAndKeepsTheClipboard_data() {
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("writer says no") << Refusal::ReturnsFalse;
    QTest::newRow("writer throws an exception") << Refusal::ThrowsStdException;
    QTest::newRow("writer throws something else") << Refusal::ThrowsAnythingElse;
  }

  void refusedCopyShowsTheMessageAndKeepsTheClipboard() {
    QFETCH(Refusal, refusal);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("earlier text");
    karnwell::SetClipboardImageWriter([refusal](const QImage&) -> bool {
      switch (refusal) {
        case Refusal::ThrowsStdException:
          throw std::runtime_error("Cannot open clipboard");
        case Refusal::ThrowsAnythingElse:
          throw 42;
        case Refusal::ReturnsFalse:
          break;
      }
      return false;
    });

    TKarnwellForm form(dataDir_.Path());
    ShowFormWithRedBox(form);
    form.CopyButton->click();

    QCOMPARE(boxes_.size(), std::size_t(1));
    QCOMPARE(boxes_[0].kind, MessageBoxRecord::Kind::Message);
    QCOMPARE(boxes_[0].title, QString("Karnwell"));
    QCOMPARE(boxes_[0].text, QString("Sorry, Failed to copy image to clipboard."));
    QCOMPARE(buttonsVisibleDuringBox_, std::vector<bool>({false}));
    QCOMPARE(clipboard->text(), QString("earlier text"));
    QVERIFY(!clipboard->mimeData()->hasImage());
    QVERIFY(form.HelpButton->isVisible());
    QVERIFY(form.CopyButton->isVisible());
  }

  // The real writer behind a clipboard that silently keeps its content: the
  // user is told, even when the clipboard still holds an earlier Copy Calcs
  // picture of this window, of the same size.
  void aCopyThatNeverArrivesShowsTheMessage_data() {
    QTest::addColumn<bool>("earlierPicture");
    QTest::newRow("earlier text stays") << false;
    QTest::newRow("earlier picture of this window stays") << true;
  }

  void aCopyThatNeverArrivesShowsTheMessage() {
    QFETCH(bool, earlierPicture);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("earlier text");
    StubbornClipboard stubborn;
    karnwell::SetClipboardImageWriter([&stubborn](const QImage& image) {
      return karnwell::WriteImageToClipboard(image, stubborn);
    });
    TKarnwellForm form(dataDir_.Path());
    ShowFormWithRedBox(form);
    if (earlierPicture) {
      form.CopyButton->click();
      QCOMPARE(BoxTexts(), QStringList());
      QVERIFY(clipboard->mimeData()->hasImage());
    }
    const QImage before = clipboard->image();

    // Another calculation, whose picture the clipboard does not take.
    form.UltimateFactorEditBox->setText("1");
    QVERIFY(form.RFuEditBox->text() != QString("0.85"));
    stubborn.takes = false;
    form.CopyButton->click();

    QCOMPARE(BoxTexts(), QStringList({"Sorry, Failed to copy image to clipboard."}));
    QCOMPARE(buttonsVisibleDuringBox_.back(), false);
    if (earlierPicture) {
      QCOMPARE(clipboard->image().size(), form.size() * form.devicePixelRatio());
      QCOMPARE(clipboard->image(), before);
    } else {
      QCOMPARE(clipboard->text(), QString("earlier text"));
      QVERIFY(!clipboard->mimeData()->hasImage());
    }
    QVERIFY(form.HelpButton->isVisible());
    QVERIFY(form.CopyButton->isVisible());
  }

  // A picture that cannot be made is an error of the window, not of the
  // clipboard: it goes to the application-level report, the clipboard keeps
  // its content and the buttons come back.
  void failedPictureIsReportedAndRestoresTheButtons() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("earlier text");
    TKarnwellForm form(dataDir_.Path());
    ShowFormWithRedBox(form);
    form.resize(0, 0);
    if (!form.size().isEmpty()) QSKIP("this platform keeps a window from shrinking to nothing");

    form.CopyButton->click();

    QCOMPARE(boxes_.size(), std::size_t(1));
    QCOMPARE(boxes_[0].kind, MessageBoxRecord::Kind::Error);
    QCOMPARE(boxes_[0].text, QString("Out of system resources."));
    QCOMPARE(clipboard->text(), QString("earlier text"));
    QVERIFY(form.HelpButton->isVisible());
    QVERIFY(form.CopyButton->isVisible());
  }

  void everyCopyReplacesTheClipboardsImage() {
    TKarnwellForm form(dataDir_.Path());
    ShowFormWithRedBox(form);
    form.CopyButton->click();
    const QImage red = QGuiApplication::clipboard()->image();

    form.UltimateFactorEditBox->setText("1");
    QVERIFY(form.RFuEditBox->text() != QString("0.85"));
    form.CopyButton->click();
    const QImage normal = QGuiApplication::clipboard()->image();

    QCOMPARE(BoxTexts(), QStringList());
    QVERIFY(RedShare(red, form.RFuEditBox->geometry()) > 0.5);
    QCOMPARE(RedShare(normal, form.RFuEditBox->geometry()), 0.0);
  }
};

QTEST_MAIN(WindowActionsTest)
#include "WindowActionsTest.moc"
