// The reference minerals panel driven as a user would on a binary diagram of a real table:
// two minerals drawn and suppressed, a right click on the radio group, an unreadable
// "References.Txt" and a bad number in a formula.
#include <QFrame>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "analysis/references_panel.h"
#include "app/files.h"
#include "gui/drawn_diagram.h"
#include "import/working_copy.h"
#include "plot/references.h"

namespace qvx {

namespace {

struct Fixture : test::DrawnDiagram {
  // The panel is shown without a host. Tests still call Open(), which decides which part of the
  // panel is visible.
  Fixture() : test::DrawnDiagram() { panel.show(); }
  template <class T = QWidget>
  T* Find(const QString& name) {
    return panel.findChild<T*>(name);
  }
  void Pick(const QString& startsWith) {
    auto* list = Find<QListWidget>("ListBoxRef");
    // MatchContains takes the first item containing the text anywhere in it. Scrolling to that
    // item makes its rectangle non-empty before the click.
    const QList<QListWidgetItem*> found = list->findItems(startsWith, Qt::MatchContains);
    QVERIFY(!found.isEmpty());
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
  }
  void Radio(int item) {
    auto* b = Find<QRadioButton>(QString("RadioGroupReferencesItem%1").arg(item));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  std::filesystem::path ReferencesFile() {
    // The file name is matched without regard to case under ExePath/Doc, so tests can delete or
    // rewrite it whatever its case on disk.
    return FindCaseInsensitive(workflow.session().paths.ExePath / "Doc", "References.Txt");
  }
  int Points() { return workflow.session().points.PointCount; }

  ReferencesPanel panel{workflow};
};

}  // namespace

class ReferencesPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void mineralsAreDrawnAndSuppressed() {
    Fixture f;
    QVERIFY(f.ready);
    const int samples = f.Points();
    f.panel.Open();
    QVERIFY(f.Find("PanelReferences")->isVisible());
    QVERIFY(f.Find("RadioGroupReferences")->isVisible());
    QVERIFY(!f.Find("PanelCautionRef")->isVisible());
    f.Pick("-Forsterite");
    f.Pick("-Enstatite");
    QSignalSpy redraw(&f.panel, &ReferencesPanel::redrawRequested);
    f.Radio(0);
    QCOMPARE(redraw.count(), 1);
    QVERIFY(!f.Find("PanelReferences")->isVisible());
    // Item 0 adds one point per picked mineral: two picks give samples + 2 points and a single
    // redraw.
    QCOMPARE(f.Points(), samples + 2);

    f.panel.Open();
    f.Pick("-Forsterite");
    f.Radio(1);
    // Picking Forsterite again and choosing item 1 removes that one point, leaving samples + 1.
    QCOMPARE(f.Points(), samples + 1);
    f.panel.Open();
    f.Radio(2);  // Cancel: nothing changes
    QCOMPARE(f.Points(), samples + 1);
    // Item 0, item 1 and Cancel each emit one redraw, so there are three in all.
    QCOMPARE(redraw.count(), 3);
  }

  void aRightClickOnTheRadioGroupShowsTheListAlone() {
    Fixture f;
    f.panel.Open();
    auto* box = f.Find("RadioGroupReferences");
    // The context menu event is sent straight to the radio group. A right click hides the group
    // and leaves the list panel showing.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(box, &menu);
    QVERIFY(!box->isVisible());
    QVERIFY(f.Find("PanelReferences")->isVisible());
  }

  void anUnreadableFileShowsTheCautionPanel() {
    Fixture f;
    // Deleting the file makes the panel's read fail on Open, so the caution panel replaces the
    // list.
    std::filesystem::remove(f.ReferencesFile());
    f.panel.Open();
    auto* caution = f.Find("PanelCautionRef");
    QVERIFY(caution->isVisible());
    QVERIFY(!f.Find("PanelReferences")->isVisible());
    QSignalSpy redraw(&f.panel, &ReferencesPanel::redrawRequested);
    QTest::mouseClick(caution, Qt::LeftButton);
    QVERIFY(!caution->isVisible());
    QCOMPARE(redraw.count(), 1);
  }

  void aBadNumberClosesThePanel() {
    Fixture f;
    // The first line is well formed. The formula on the second line holds a number the panel
    // cannot read, and that alone must close it.
    QVERIFY(WriteWholeFile(f.ReferencesFile(),
                           "Quartz \xB5 Qz # SiO2\r\n"
                           "Odd \xB5 Od # (Mg,Fe)2.3.4SiO4\r\n"));
    f.panel.Open();
    QVERIFY(!f.panel.isVisible());
    bool said = false;
    // Every message is scanned, so other messages shown before or after do not matter.
    for (const auto& m : f.dialogs.Messages()) said |= m.text == kUnrecognizedReference;
    QVERIFY(said);
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::ReferencesPanelTest)
#include "references_panel_test.moc"
