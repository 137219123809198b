// The main window's start-up and shut-down: what FormCreate loads, lists,
// selects and calculates, and what each failure of it leaves behind.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "app/KarnwellForm.h"

using karnwell::MessageBoxRecord;
using karnwell::TKarnwellForm;
using namespace karnwell::testing;

// The tables keep their rows in storage obtained with an alignment, so this
// program's aligned allocation is its own: each block freed while a watch is
// on is recorded by the table whose rows it held.
namespace {

struct WatchedTable {
  std::string name;
  const void* firstRow;
};

std::vector<WatchedTable>* watchedTables = nullptr;
QStringList* releaseOrder = nullptr;

void* AlignedAllocate(std::size_t size, std::align_val_t alignment) {
  const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  void* raw = std::malloc(size + align + sizeof(void*));
  if (raw == nullptr) throw std::bad_alloc();
  const auto start = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*) + align - 1) & ~(align - 1);
  reinterpret_cast<void**>(start)[-1] = raw;
  return reinterpret_cast<void*>(start);
}

void AlignedFree(void* block) noexcept {
  if (block == nullptr) return;
  if (watchedTables != nullptr && releaseOrder != nullptr) {
    // A table's block starts with its counts, just before its first row.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    for (const WatchedTable& table : *watchedTables) {
      const auto row = reinterpret_cast<std::uintptr_t>(table.firstRow);
      if (row > start && row - start <= 64) releaseOrder->append(QString::fromStdString(table.name));
    }
  }
  std::free(static_cast<void**>(block)[-1]);
}

}  // namespace

void* operator new(std::size_t size, std::align_val_t alignment) { return AlignedAllocate(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AlignedAllocate(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return AlignedAllocate(size, alignment);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return AlignedAllocate(size, alignment);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* block, std::align_val_t) noexcept { AlignedFree(block); }
void operator delete[](void* block, std::align_val_t) noexcept { AlignedFree(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { AlignedFree(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { AlignedFree(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { AlignedFree(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { AlignedFree(block); }

namespace {

QStringList Items(const QComboBox& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
  return items;
}

QStringList InputTexts(const TKarnwellForm& form) {
  return {form.AxialLoadEditBox->text(), form.ShearLoadEditBox->text(), form.AccelerationFactorEditBox->text(),
          form.ProofFactorEditBox->text(), form.UltimateFactorEditBox->text()};
}

const QStringList kInitialInputs{"1", "1", "1.5", "2", "3"};
const QStringList kNoResults(10, QString());

}  // namespace

class WindowStartupTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void opensWithListsFilledAndResultsShown() {
    BoxRecorder recorder;
    DataDirectory data;
    TKarnwellForm form(data.Path());

    QVERIFY(recorder.boxes.empty());
    QCOMPARE(Items(*form.BoltSizeComboBox), QStringList({"M4", "M5", "M6", "M8", "M10", "M12"}));
    QCOMPARE(Items(*form.BoltMaterialComboBox), QStringList({"Grade 8.8", "Grade 4.6"}));
    QCOMPARE(form.BoltSizeComboBox->currentIndex(), 4);
    QCOMPARE(form.BoltMaterialComboBox->currentIndex(), 0);
    QCOMPARE(form.BoltSizes.Length(), 6);
    QCOMPARE(form.BoltMaterials.Length(), 2);
    QCOMPARE(InputTexts(form), kInitialInputs);
    QCOMPARE(ResultTexts(form), QStringList({"0.02", "0.02", "0.03", "-0.01", "0.04", "5333.33", "4444.44", "50.00",
                                             "640.00", "800.00"}));
    QCOMPARE(form.windowTitle(), QString("Karnwell"));
    QCOMPARE(form.DataDirectory(), data.Path());

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
  }

  void opensOnTheFifthSizeOnlyWhenThereIsOne_data() {
    QTest::addColumn<QByteArray>("sizes");
    QTest::addColumn<int>("selected");
    QTest::newRow("one row") << QByteArray("A,1\n") << 0;
    QTest::newRow("four rows") << QByteArray("A,1\nB,2\nC,3\nD,4\n") << 0;
    QTest::newRow("five rows") << QByteArray("A,1\nB,2\nC,3\nD,4\nE,5\n") << 4;
    QTest::newRow("five rows after a comment") << QByteArray("#\nA,1\nB,2\nC,3\nD,4\nE,5\n") << 4;
  }

  void opensOnTheFifthSizeOnlyWhenThereIsOne() {
    QFETCH(QByteArray, sizes);
    QFETCH(int, selected);
    BoxRecorder recorder;
    DataDirectory data(sizes);
    TKarnwellForm form(data.Path());
    QVERIFY(recorder.boxes.empty());
    QCOMPARE(form.BoltSizeComboBox->currentIndex(), selected);
    QCOMPARE(form.BoltXSectEditBox->text(), QString::number(selected + 1) + ".00");
  }

  // A failure part-way stops FormCreate; the window still opens with what
  // was filled before it and nothing else, and the error is reported once.
  void aFailingStartReportsOnceAndOpensWithWhatWasLoaded_data() {
    QTest::addColumn<QByteArray>("sizes");
    QTest::addColumn<QByteArray>("materials");
    QTest::addColumn<QString>("message");  // %1: the data directory
    QTest::addColumn<QStringList>("sizeItems");
    QTest::addColumn<int>("sizeIndex");
    QTest::addColumn<QStringList>("materialItems");
    QTest::addColumn<int>("materialIndex");

    const QStringList sixSizes{"M4", "M5", "M6", "M8", "M10", "M12"};
    const QStringList twoMaterials{"Grade 8.8", "Grade 4.6"};
    QTest::newRow("no BoltData.csv") << QByteArray() << kTwoMaterials << "Cannot open file %1BoltData.csv."
                                     << QStringList() << -1 << QStringList() << -1;
    QTest::newRow("no BoltMaterial.csv") << kSixSizes << QByteArray() << "Cannot open file %1BoltMaterial.csv."
                                         << sixSizes << 4 << QStringList() << -1;
    // No calculation follows to put a list without a selection on its first
    // row: with four sizes the start must have chosen the first itself.
    QTest::newRow("no BoltMaterial.csv, four sizes")
        << QByteArray("A,1\nB,2\nC,3\nD,4\n") << QByteArray() << "Cannot open file %1BoltMaterial.csv."
        << QStringList({"A", "B", "C", "D"}) << 0 << QStringList() << -1;
    // The calculation at the end of start-up meets an empty table.
    QTest::newRow("sizes: comments only") << QByteArray("# none yet\n") << kTwoMaterials
                                          << "External exception EEFFACE." << QStringList() << -1 << twoMaterials
                                          << 0;
    QTest::newRow("materials: empty file") << kSixSizes << QByteArray("") << "External exception EEFFACE."
                                           << sixSizes << 4 << QStringList() << -1;
  }

  void aFailingStartReportsOnceAndOpensWithWhatWasLoaded() {
    QFETCH(QByteArray, sizes);
    QFETCH(QByteArray, materials);
    QFETCH(QString, message);
    QFETCH(QStringList, sizeItems);
    QFETCH(int, sizeIndex);
    QFETCH(QStringList, materialItems);
    QFETCH(int, materialIndex);

    BoxRecorder recorder;
    DataDirectory data(sizes, materials);
    TKarnwellForm form(data.Path());

    QCOMPARE(recorder.boxes.size(), std::size_t(1));
    QCOMPARE(recorder.boxes[0].kind, MessageBoxRecord::Kind::Error);
    QCOMPARE(recorder.boxes[0].title, QString("Karnwell"));
    if (message.contains("%1")) message = message.arg(QDir::toNativeSeparators(data.Path() + "/"));
    QCOMPARE(recorder.boxes[0].text, message);
    QCOMPARE(Items(*form.BoltSizeComboBox), sizeItems);
    QCOMPARE(form.BoltSizeComboBox->currentIndex(), sizeIndex);
    QCOMPARE(Items(*form.BoltMaterialComboBox), materialItems);
    QCOMPARE(form.BoltMaterialComboBox->currentIndex(), materialIndex);
    QCOMPARE(form.BoltSizes.Length(), sizeItems.size());
    QCOMPARE(form.BoltMaterials.Length(), materialItems.size());
    QCOMPARE(InputTexts(form), kInitialInputs);
    QCOMPARE(ResultTexts(form), kNoResults);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(recorder.boxes.size(), std::size_t(1));
  }

  // Without a directory the files are read beside the executable, never in
  // the working directory. The build puts the shipped files beside every
  // program, this test's included; the shipped sizes open on M10 (58 mm^2),
  // their fifth row, and the materials on Grade 4.6.
  void readsTheDataBesideTheExecutable() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    QVERIFY2(programDir.exists("BoltData.csv") && programDir.exists("BoltMaterial.csv"),
             "the build copies the shipped data files beside the programs");
    BoxRecorder recorder;
    DataDirectory decoy("Decoy,1\n", "Decoy,1,2\n");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(decoy.Path()));
    TKarnwellForm form;
    QDir::setCurrent(before);

    QCOMPARE(form.DataDirectory(), QCoreApplication::applicationDirPath());
    QCOMPARE(recorder.Texts(), QStringList());
    QCOMPARE(form.BoltSizeComboBox->currentText(), QString("M10"));
    QCOMPARE(form.BoltXSectEditBox->text(), QString("58.00"));
    QCOMPARE(form.BoltMaterialComboBox->currentText(), QString("Grade 4.6"));
    QCOMPARE(form.BoltSizeComboBox->findText("Decoy"), -1);
    QCOMPARE(form.BoltMaterialComboBox->findText("Decoy"), -1);
  }

  // Names are bytes: valid UTF-8 shows as UTF-8, anything else as Latin-1.
  void namesNeverTurnIntoReplacementMarks() {
    BoxRecorder recorder;
    DataDirectory data("M10 \xC3\x98,58\nM12 \xD8,84\n", "St\xC3\xA4hl,640,800\nSt\xE4hl,240,400\n");
    TKarnwellForm form(data.Path());
    QVERIFY(recorder.boxes.empty());
    const QString o = QString(QChar(0xD8));
    const QString a = QString(QChar(0xE4));
    QCOMPARE(Items(*form.BoltSizeComboBox), QStringList({"M10 " + o, "M12 " + o}));
    QCOMPARE(Items(*form.BoltMaterialComboBox), QStringList({"St" + a + "hl", "St" + a + "hl"}));
  }

  void formDestroyEmptiesBothTables_data() {
    QTest::addColumn<QByteArray>("sizes");
    QTest::newRow("after a full start") << kSixSizes;
    QTest::newRow("after a start without BoltData.csv") << QByteArray();
  }

  void formDestroyEmptiesBothTables() {
    QFETCH(QByteArray, sizes);
    BoxRecorder recorder;
    DataDirectory data(sizes);
    auto form = std::make_unique<TKarnwellForm>(data.Path());
    const std::size_t boxesAfterStart = recorder.boxes.size();

    form->FormDestroy(form.get());
    QCOMPARE(form->BoltSizes.Length(), 0);
    QCOMPARE(form->BoltMaterials.Length(), 0);
    // The lists are the window's, not the tables': they keep their rows.
    QCOMPARE(form->BoltSizeComboBox->count(), sizes.isNull() ? 0 : 6);

    form.reset();  // runs FormDestroy again, on empty tables
    QCOMPARE(recorder.boxes.size(), boxesAfterStart);
  }

  // Destroying the form runs FormDestroy: the sizes are emptied, then the
  // materials, and only then are the controls destroyed.
  void destroyingTheFormEmptiesSizesThenMaterialsThenTheControls() {
    BoxRecorder recorder;
    DataDirectory data;
    auto form = std::make_unique<TKarnwellForm>(data.Path());
    std::vector<WatchedTable> tables{{"sizes", &form->BoltSizes[0]}, {"materials", &form->BoltMaterials[0]}};
    QStringList order;
    QObject::connect(form->BoltSizeComboBox, &QObject::destroyed, [&order] { order.push_back("controls"); });

    watchedTables = &tables;
    releaseOrder = &order;
    form.reset();
    watchedTables = nullptr;
    releaseOrder = nullptr;

    QCOMPARE(order, QStringList({"sizes", "materials", "controls"}));
    QVERIFY(recorder.boxes.empty());
  }
};

QTEST_MAIN(WindowStartupTest)
#include "WindowStartupTest.moc"
