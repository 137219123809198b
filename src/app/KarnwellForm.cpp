#include "app/KarnwellForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AnsiText.h"
#include "app/FormLayout.h"
#include "app/LocaleNumbers.h"
#include "app/Platform.h"
#include "app/ResultBoxWriter.h"
#include "app/WindowGeometry.h"
#include "calc/StressAnalysis.h"
#include "data/BoltDataLoader.h"
#include "data/FilePath.h"
#include "data/TextFileLines.h"

namespace karnwell {

namespace {

// The size list opens on its fifth row when it has one, else on its first.
constexpr int kFifthRow = 4;

template <typename Table>
void ListNames(const Table& table, QComboBox& list) {
  for (std::int32_t i = 0; i < table.Length(); ++i) list.addItem(FromAnsi(table[i].name));
}

// An ItemIndex of -1 becomes 0 when the list has rows; no change event.
void SelectFirstRowIfNone(QComboBox& list) {
  if (list.currentIndex() != -1 || list.count() == 0) return;
  const QSignalBlocker quiet(list);
  list.setCurrentIndex(0);
}

// The directory as the core names files (data/FilePath.h): taken from the
// text's UTF-16 on Windows, where the local 8-bit form is the ANSI code page
// and loses every character outside it; the system's own bytes elsewhere.
std::string FilePath(const QString& directory, const char* fileName) {
#ifdef _WIN32
  const std::filesystem::path native(QDir::toNativeSeparators(directory).toStdWString());
#else
  const std::filesystem::path native(QFile::encodeName(directory).toStdString());
#endif
  return PathInDirectory(PathText(native), fileName);
}

}  // namespace

TKarnwellForm::TKarnwellForm(QString dataDirectory, QWidget* parent)
    : QWidget(parent),
      dataDirectory_(dataDirectory.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(dataDirectory)) {
  UseLocaleDecimalSeparator();
  setObjectName(QStringLiteral("KarnwellForm"));
  setWindowTitle(ApplicationTitle());
  setFont(FormFont());

  const int textHeight = TextHeightOf(font());
  BuildFormLayout(*this, textHeight);
  resize(ScaledLength(kDesignClientSize.width(), textHeight), ScaledLength(kDesignClientSize.height(), textHeight));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize outer(ScaledLength(kDesignOuterSize.width(), textHeight),
                      ScaledLength(kDesignOuterSize.height(), textHeight));
    move(CentredFramePosition(screen->geometry(), outer));
  }

  // Only now: the initial texts of the inputs raise no calculation.
  ConnectEvents();

  RunGuarded([this] { FormCreate(this); });
}

TKarnwellForm::~TKarnwellForm() {
  RunGuarded([this] { FormDestroy(this); });
}

void TKarnwellForm::ConnectEvents() {
  for (QLineEdit* input :
       {AxialLoadEditBox, ShearLoadEditBox, AccelerationFactorEditBox, ProofFactorEditBox, UltimateFactorEditBox}) {
    connect(input, &QLineEdit::textChanged, this, [this, input] { RunGuarded([&] { Calculate(input); }); });
  }
  // A user's pick, by mouse or keyboard; a selection made in code is silent.
  for (QComboBox* list : {BoltSizeComboBox, BoltMaterialComboBox}) {
    connect(list, &QComboBox::activated, this, [this, list] { RunGuarded([&] { Calculate(list); }); });
  }
  connect(HelpButton, &QPushButton::clicked, this, [this] { RunGuarded([&] { HelpButtonClick(HelpButton); }); });
  connect(CopyButton, &QPushButton::clicked, this, [this] { RunGuarded([&] { CopyButtonClick(CopyButton); }); });
}

void TKarnwellForm::FormCreate(QObject* /*sender*/) {
  std::vector<AnsiString> lines = LoadLines(FilePath(dataDirectory_, kBoltSizeFileName));
  DropCommentLines(lines);
  FillBoltSizes(lines, BoltSizes);
  lines.clear();
  ListNames(BoltSizes, *BoltSizeComboBox);
  BoltSizeComboBox->setCurrentIndex(BoltSizeComboBox->count() > kFifthRow ? kFifthRow : 0);

  lines = LoadLines(FilePath(dataDirectory_, kBoltMaterialFileName));
  DropCommentLines(lines);
  FillBoltMaterials(lines, BoltMaterials);
  lines.clear();
  ListNames(BoltMaterials, *BoltMaterialComboBox);
  BoltMaterialComboBox->setCurrentIndex(0);

  Calculate(this);
}

void TKarnwellForm::FormDestroy(QObject* /*sender*/) {
  BoltSizes.SetLength(0);
  BoltMaterials.SetLength(0);
}

void TKarnwellForm::Calculate(QObject* /*sender*/) {
  SelectFirstRowIfNone(*BoltSizeComboBox);
  SelectFirstRowIfNone(*BoltMaterialComboBox);

  CalculationInput input;
  input.axialLoad = ToAnsi(AxialLoadEditBox->text());
  input.shearLoad = ToAnsi(ShearLoadEditBox->text());
  input.accelerationFactor = ToAnsi(AccelerationFactorEditBox->text());
  input.proofFactor = ToAnsi(ProofFactorEditBox->text());
  input.ultimateFactor = ToAnsi(UltimateFactorEditBox->text());
  input.sizeIndex = BoltSizeComboBox->currentIndex();
  input.materialIndex = BoltMaterialComboBox->currentIndex();

  // In the order of ResultBox.
  ResultBoxWriter writer({AxialStressEditBox, ShearStressEditBox, P1StressEditBox, P2StressEditBox, VMStressEditBox,
                          RFyEditBox, RFuEditBox, BoltXSectEditBox, ProofStressEditBox, UltimateStressEditBox});
  karnwell::Calculate(input, BoltSizes, BoltMaterials, writer);
}

void TKarnwellForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) UseLocaleDecimalSeparator();
  QWidget::changeEvent(event);
}

}  // namespace karnwell
