// The mixing panel driven as a user would on a binary diagram of a real table: two samples
// picked as identified on the diagram, the number of points typed, "Run Mixing?", the line
// deleted from the list, and "Cancel".
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "analysis/mixing_panel.h"
#include "gui/drawn_diagram.h"

namespace qvx {

namespace {

struct Fixture : test::DrawnDiagram {
  Fixture() : test::DrawnDiagram() {
    host.resize(600, 400);
    host.show();
    panel.Open();
  }
  template <class T = QWidget>
  T* Find(const QString& name) {
    return panel.findChild<T*>(name);
  }
  void Tick(const char* name) {
    auto* box = Find<QCheckBox>(name);
    QVERIFY2(box->isVisible(), name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  void Radio(int item) {
    auto* b = Find<QRadioButton>(QString("RadioGroupMixingLinesItem%1").arg(item));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  int Samples() { return workflow.session().table.SampleCount(); }

  QWidget host;  // as in the window, the panel is a child that must size itself
  MixingPanel panel{workflow, &host};
};

}  // namespace

class MixingPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void twoPickedSamplesMakeALineThatIsDeletedFromTheList() {
    Fixture f;
    QVERIFY(f.ready);
    QVERIFY(f.Find("RadioGroupMixingLines")->isVisible());
    QVERIFY(!f.Find("CheckBoxMixing1")->isVisible());
    f.Radio(0);
    f.panel.SetIdentified(1);
    QVERIFY(f.Find("CheckBoxMixing1")->isVisible());
    QVERIFY(!f.Find("CheckBoxMixing2")->isVisible());
    // The panel grows with the control it offers, so that nothing in it is squeezed.
    QVERIFY(f.panel.height() >= f.panel.sizeHint().height());
    f.Tick("CheckBoxMixing1");
    f.panel.SetIdentified(6);
    QVERIFY(!f.Find("CheckBoxMixing1")->isVisible());
    f.Tick("CheckBoxMixing2");
    auto* count = f.Find<QLineEdit>("MemoMixPtNumber");
    QVERIFY(count->isVisible());
    QCOMPARE(count->text(), QString("9"));
    count->selectAll();
    QTest::keyClicks(count, "4");
    QCOMPARE(count->palette().color(QPalette::Text), QColor(Qt::red));
    const int before = f.Samples();
    QSignalSpy redraw(&f.panel, &MixingPanel::redrawRequested);
    f.Tick("CheckBoxRunMixing");
    QCOMPARE(f.Samples(), before + 4);
    QCOMPARE(redraw.count(), 1);
    QVERIFY(!f.panel.isVisible());

    f.panel.Open();
    f.Radio(1);
    auto* lines = f.Find<QListWidget>("ListBoxMixLineList");
    QVERIFY(f.Find("PanelDelMixingLines")->isVisible());
    QCOMPARE(lines->count(), 1);
    QCOMPARE(lines->item(0)->text(), QString("Mix1"));
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                      lines->visualItemRect(lines->item(0)).center());
    QCOMPARE(f.Samples(), before);
    QCOMPARE(lines->count(), 0);
  }

  void aCountThatIsNoNumberGoesBackToNine() {
    Fixture f;
    f.panel.SetIdentified(1);
    f.Radio(0);
    f.panel.SetIdentified(1);
    f.Tick("CheckBoxMixing1");
    f.panel.SetIdentified(2);
    f.Tick("CheckBoxMixing2");
    auto* count = f.Find<QLineEdit>("MemoMixPtNumber");
    count->selectAll();
    QTest::keyClicks(count, "x");
    QTest::keyClick(count, Qt::Key_Return);
    QCOMPARE(count->text(), QString("9"));
    QCOMPARE(f.workflow.session().analysis.mixing.PointCount, 9);
  }

  void cancelClearsThePicks() {
    Fixture f;
    f.Radio(0);
    f.panel.SetIdentified(3);
    f.Tick("CheckBoxMixing1");
    QSignalSpy redraw(&f.panel, &MixingPanel::redrawRequested);
    f.Radio(2);
    QVERIFY(!f.panel.isVisible());
    QVERIFY(!f.workflow.session().analysis.mixing.FirstPicked);
    QCOMPARE(redraw.count(), 1);
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::MixingPanelTest)
#include "mixing_panel_test.moc"
