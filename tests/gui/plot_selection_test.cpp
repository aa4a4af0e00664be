// The plot selection box driven as a user would on a binary diagram of a real table with rock
// names as labels: the lists kept together, "Continue" with a choice and with none, a label row
// that selects its sample, and the box dragged aside.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "analysis/plot_selection_box.h"
#include "gui/drawn_diagram.h"

namespace qvx {

namespace {

// Each test builds its own fixture, so every test starts from a fresh drawn diagram. The box is
// opened inside a 900 by 600 host that is already shown, so its lists are laid out and have real
// widths and row rectangles when the tests measure and click them.
struct Fixture : test::DrawnDiagram {
  Fixture() : test::DrawnDiagram("MgO", 2) {
    host.resize(900, 600);
    host.show();
    box.Open();
  }
  QListWidget* List(const char* name) { return box.findChild<QListWidget*>(name); }
  // The click goes to the centre of the row's rectangle in the list's viewport. Selection
  // therefore passes through the list's own mouse handling and whatever the box connects to it,
  // not through a direct call that sets the current row.
  void ClickRow(const char* name, int row) {
    QListWidget* list = List(name);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }
  // The rows are collected in the order of the session's points. A comparison with {2, 4}
  // therefore also checks that order.
  std::vector<int> Plotted() {
    std::vector<int> rows;
    for (const PlotPoint& p : workflow.session().points.Points)
      if (p.SelectedForPlot) rows.push_back(p.Row);
    return rows;
  }

  QWidget host;
  PlotSelectionWidget box{workflow, &host};
};

}  // namespace

class PlotSelectionTest : public QObject {
  Q_OBJECT
 private slots:
  void theListsAreKeptTogetherAndContinueApplies() {
    Fixture f;
    QVERIFY(f.ready);
    QVERIFY(f.box.isVisible());
    QCOMPARE(f.box.findChild<QLabel*>("Champ1")->text(), QString("Sample"));
    QCOMPARE(f.box.findChild<QLabel*>("Champ2")->text(), QString("Rock"));
    QVERIFY(!f.List("ListBoxChp3")->isVisible());
    QCOMPARE(f.List("ListBoxChp1")->count(), 6);
    // Narrow enough that six name items stand beside the tools column of a 1280-px window.
    QVERIFY(f.List("ListBoxChp1")->width() * 6 < 1280 - 150 - 300);
    QVERIFY(f.List("ListBoxLabel")->isVisible());
    // The second list keeps its own name, "ListBoxchp2". A click on its row 2 must select row 2 of
    // the first list, and a click in the first list must select the same row in the second.
    f.ClickRow("ListBoxchp2", 2);
    QVERIFY(f.List("ListBoxChp1")->item(2)->isSelected());
    f.ClickRow("ListBoxChp1", 4);
    QVERIFY(f.List("ListBoxchp2")->item(4)->isSelected());
    QSignalSpy redraw(&f.box, &PlotSelectionWidget::redrawRequested);
    QTest::mouseClick(f.box.findChild<QPushButton*>("ButtonContinueSelected"), Qt::LeftButton);
    QCOMPARE(redraw.count(), 1);
    QVERIFY(!f.box.isVisible());
    // The click on row 4 did not clear row 2. Both rows end up marked for plotting.
    QCOMPARE(f.Plotted(), (std::vector<int>{2, 4}));
  }

  void aLabelRowSelectsItsSampleWithItsLabel() {
    Fixture f;
    // Row 3 of the label list selects sample 3. The label the point carries comes from the Rock
    // column of that row.
    f.ClickRow("ListBoxLabel", 3);
    QVERIFY(f.List("ListBoxChp1")->item(3)->isSelected());
    QTest::mouseClick(f.box.findChild<QPushButton*>("ButtonContinueSelected"), Qt::LeftButton);
    QCOMPARE(f.Plotted(), (std::vector<int>{3}));
    const PlotPoint& p = f.workflow.session().points.Points[3];
    QCOMPARE(std::string(p.Label.view()), std::string("Andesite"));
  }

  void continueWithNothingSelectedDrawsEveryPoint() {
    Fixture f;
    // With no row chosen, Continue marks all six points of the table.
    QTest::mouseClick(f.box.findChild<QPushButton*>("ButtonContinueSelected"), Qt::LeftButton);
    QCOMPARE(f.Plotted().size(), std::size_t{6});
  }

  void theBoxIsDraggedAsideByItsFrame() {
    Fixture f;
    const QPoint before = f.box.pos();
    QTest::mousePress(&f.box, Qt::LeftButton, {}, QPoint(4, 4));
    // The move is sent by hand with LeftButton in its button state, so the box sees a drag with
    // the button still held. (44, 34) minus the press point (4, 4) gives the expected shift of
    // (40, 30).
    QMouseEvent move(QEvent::MouseMove, QPointF(44, 34), f.box.mapToGlobal(QPointF(44, 34)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.box, &move);
    QTest::mouseRelease(&f.box, Qt::LeftButton, {}, QPoint(44, 34));
    QCOMPARE(f.box.pos(), before + QPoint(40, 30));
    // Dragging the frame changes no selection: all six points stay plotted.
    QCOMPARE(f.Plotted().size(), std::size_t{6});
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::PlotSelectionTest)
#include "plot_selection_test.moc"
