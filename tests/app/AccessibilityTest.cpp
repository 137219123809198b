// What a screen reader learns of the window: every box's name and unit, and
// that a reserve factor has gone below 1 (or come back), with the event that
// makes it speak at the moment the colour changes.
#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <utility>
#include <vector>

#include "app/KarnwellForm.h"
#include "WindowTestSupport.h"

#ifdef KARNWELL_SWITCH_ACCESSIBILITY_ON
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

using karnwell::TKarnwellForm;

namespace {

// The accessibility events raised while a Recorder lives.
struct Event {
  QObject* object;
  QAccessible::Event type;
};
std::vector<Event>* recording = nullptr;

void Record(QAccessibleEvent* event) {
  if (recording != nullptr) recording->push_back({event->object(), event->type()});
}

// Qt passes events on only while the platform's accessibility is switched
// on, as a screen reader switches it on; on the offscreen platform only Qt's
// platform interface can do that.
bool SwitchAccessibility(bool on) {
#ifdef KARNWELL_SWITCH_ACCESSIBILITY_ON
  QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
  if (platform == nullptr) return false;
  platform->setActive(on);
  return QAccessible::isActive() == on;
#else
  return false;
#endif
}

class Recorder {
 public:
  Recorder() : active_(SwitchAccessibility(true)) {
    recording = &events_;
    QAccessible::installUpdateHandler(&Record);
  }
  ~Recorder() {
    QAccessible::installUpdateHandler(nullptr);
    recording = nullptr;
    SwitchAccessibility(false);
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Whether events are heard at all.
  bool Active() const { return active_; }
  int DescriptionChanges(const QObject* box) const {
    int count = 0;
    for (const Event& event : events_)
      if (event.object == box && event.type == QAccessible::DescriptionChanged) ++count;
    return count;
  }
  void Clear() { events_.clear(); }

 private:
  bool active_;
  std::vector<Event> events_;
};

// What an assistive technology reads: through the accessible interface, not
// the widget's own property.
QString Spoken(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(text) : QStringLiteral("<no interface>");
}

const QString kNoUnit = "no unit";
const QString kBelowOne = "warning: below 1; no unit";

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  karnwell::testing::LocaleScope locale_;
  // M10 of 58 mm^2 and grade 8.8 (640/800 N/mm^2).
  karnwell::testing::DataDirectory dataDir_{"M10,58.0\n", "Grade 8.8,640,800\n"};

 private slots:
  void everyBoxSaysItsNameAndUnit_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString newtons = "in newtons";
    const QString stress = "in newtons per square millimetre";
    QTest::newRow("axial load") << "AxialLoadEditBox" << "Axial" << newtons;
    QTest::newRow("shear load") << "ShearLoadEditBox" << "Shear" << newtons;
    QTest::newRow("acceleration") << "AccelerationFactorEditBox" << "Acceleration Factor"
                                  << "in multiples of standard gravity";
    QTest::newRow("proof factor") << "ProofFactorEditBox" << "Proof" << kNoUnit;
    QTest::newRow("ultimate factor") << "UltimateFactorEditBox" << "Ultimate" << kNoUnit;
    QTest::newRow("axial stress") << "AxialStressEditBox" << "Axial Stress" << stress;
    QTest::newRow("shear stress") << "ShearStressEditBox" << "Shear Stress" << stress;
    QTest::newRow("P1") << "P1StressEditBox" << "Principal Stress P1" << stress;
    QTest::newRow("P2") << "P2StressEditBox" << "Principal Stress P2" << stress;
    QTest::newRow("von Mises") << "VMStressEditBox" << "Von Mises Stress" << stress;
    QTest::newRow("RF proof") << "RFyEditBox" << "RF Proof" << kNoUnit;
    QTest::newRow("RF ultimate") << "RFuEditBox" << "RF Ultimate" << kNoUnit;
    QTest::newRow("area") << "BoltXSectEditBox" << "Bolt X Sect Area (mm^2)" << "in square millimetres";
    QTest::newRow("proof stress") << "ProofStressEditBox" << "Proof Stress (N/mm^2)" << stress;
    QTest::newRow("ultimate stress") << "UltimateStressEditBox" << "Ultimate Stress (N/mm^2)" << stress;
  }

  void everyBoxSaysItsNameAndUnit() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);
    TKarnwellForm form(dataDir_.Path());
    auto* box = form.findChild<QLineEdit*>(control);
    QVERIFY(box != nullptr);
    QCOMPARE(Spoken(box, QAccessible::Name), name);
    QCOMPARE(Spoken(box, QAccessible::Description), description);
  }

  // Each row: loads that make the named boxes red, from the normal start.
  void reserveFactorBelowOneIsHeard_data() {
    QTest::addColumn<QString>("axial");
    QTest::addColumn<QString>("shear");
    QTest::addColumn<bool>("proofRed");
    QTest::addColumn<bool>("ultimateRed");
    // RFy 1.02, RFu 0.85.
    QTest::newRow("ultimate only") << "10000" << "4000" << false << true;
    QTest::newRow("both") << "100000" << "0" << true << true;
    QTest::newRow("neither") << "1000" << "0" << false << false;
  }

  void reserveFactorBelowOneIsHeard() {
    QFETCH(QString, axial);
    QFETCH(QString, shear);
    QFETCH(bool, proofRed);
    QFETCH(bool, ultimateRed);
    TKarnwellForm form(dataDir_.Path());
    const std::pair<QLineEdit*, bool> boxes[] = {{form.RFyEditBox, proofRed}, {form.RFuEditBox, ultimateRed}};
    Recorder recorder;

    form.ShearLoadEditBox->setText(shear);
    form.AxialLoadEditBox->setText(axial);
    for (const auto& [box, red] : boxes) {
      QCOMPARE(Spoken(box, QAccessible::Description), red ? kBelowOne : kNoUnit);
      if (recorder.Active()) QCOMPARE(recorder.DescriptionChanges(box), red ? 1 : 0);
    }

    // Recalculating with the colours unchanged says nothing new.
    recorder.Clear();
    form.AxialLoadEditBox->setText(axial + ".5");
    form.AxialLoadEditBox->setText(axial);
    for (const auto& [box, red] : boxes) {
      if (recorder.Active()) QCOMPARE(recorder.DescriptionChanges(box), 0);
      QCOMPARE(Spoken(box, QAccessible::Description), red ? kBelowOne : kNoUnit);
    }

    // Back to safe loads: the warning goes, and that is announced too, once.
    form.AxialLoadEditBox->setText("1");
    form.ShearLoadEditBox->setText("1");
    for (const auto& [box, red] : boxes) {
      QCOMPARE(Spoken(box, QAccessible::Description), kNoUnit);
      if (recorder.Active()) QCOMPARE(recorder.DescriptionChanges(box), red ? 1 : 0);
      // The name stays the label's, red or not.
      QCOMPARE(Spoken(box, QAccessible::Name), box == form.RFyEditBox ? QString("RF Proof") : QString("RF Ultimate"));
    }
    if (!recorder.Active()) QSKIP("descriptions checked; the events need Qt's private headers (qt6-base-private-dev)");
  }

  // The other eight result boxes never turn red and never carry the warning.
  void onlyReserveFactorsAreWarned() {
    TKarnwellForm form(dataDir_.Path());
    form.AxialLoadEditBox->setText("100000");
    QVERIFY(Spoken(form.RFyEditBox, QAccessible::Description).startsWith("warning"));
    for (QLineEdit* box : {form.AxialStressEditBox, form.ShearStressEditBox, form.P1StressEditBox,
                           form.P2StressEditBox, form.VMStressEditBox, form.BoltXSectEditBox,
                           form.ProofStressEditBox, form.UltimateStressEditBox}) {
      QVERIFY2(!Spoken(box, QAccessible::Description).contains("warning"), qPrintable(box->objectName()));
    }
  }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
