// The regression panel driven as a user would on a binary diagram of a real table: a fit
// through every point, one inside typed limits, a limit that is no number, an introduced line,
// too few points, and "Escape".
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "analysis/regression_panel.h"
#include "gui/drawn_diagram.h"
#include "plot/regression.h"
#include "qt/qtext.h"

namespace qvx {

namespace {

struct Fixture : test::DrawnDiagram {
  Fixture() : test::DrawnDiagram() {
    panel.Open();
    host.show();
  }
  QLineEdit* Memo(const char* name) { return panel.findChild<QLineEdit*>(name); }
  void Enter(const char* name, const QString& text) {
    QLineEdit* memo = Memo(name);
    memo->selectAll();
    QTest::keyClicks(memo, text);
    QTest::keyClick(memo, Qt::Key_Return);
  }
  void Click(const char* name) {
    QTest::mouseClick(host.findChild<QPushButton*>(name), Qt::LeftButton);
  }
  QString Label(const char* name) { return host.findChild<QLabel*>(name)->text(); }
  const std::vector<RegressionLine>& lines() {
    return workflow.session().analysis.regression.Lines;
  }

  QWidget host;
  RegressionPanel panel{workflow, &host};
};

}  // namespace

class RegressionPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void aFitThroughEveryPointIsShownAndDrawn() {
    Fixture f;
    QVERIFY(f.ready);
    QVERIFY(f.panel.isVisible());
    // The memos start at the data extent.
    QCOMPARE(f.Memo("MemoXup")->text().toDouble(), f.workflow.session().view.DataExtent.XMin);
    QSignalSpy redraw(&f.panel, &RegressionPanel::redrawRequested);
    f.Click("ButtonRunRegress");
    QCOMPARE(redraw.count(), 1);
    QVERIFY(!f.panel.isVisible());
    QCOMPARE(f.lines().size(), std::size_t{1});
    const RegressionLine& line = f.lines().back();
    QVERIFY(line.RSquared > 0);
    QCOMPARE(f.Label("LabelRegExpr"), ToQString(line.Equation));
    QVERIFY(f.Label("LabelRegExpr").startsWith("MgO = "));
    QVERIFY(f.Label("LabelRegR2").startsWith(QString::fromUtf8("R² = ")));
    QVERIFY(f.panel.lineLabels()->isVisible());
  }

  void limitsLeaveSamplesOutAndTooFewPointsMakeNoLine() {
    Fixture f;
    // SiO2 of the suite: 48.5, 49.8, 57.x, 58.x, 6x, 7x: above 57, four samples take part.
    f.Enter("MemoXup", "57");
    QCOMPARE(f.Memo("MemoXup")->palette().color(QPalette::Text), QColor(Qt::blue));
    f.Click("ButtonRunRegress");
    QCOMPARE(f.lines().size(), std::size_t{1});
    int inFit = 0;
    for (const PlotPoint& p : f.workflow.session().points.Points) inFit += p.InRegression;
    QCOMPARE(inFit, 4);
    const QString shown = f.Label("LabelRegExpr");
    // A limit that is no number goes back to the extent and still counts; with X >= 1000 no
    // sample is left, so no line is made, nothing is said, and the labels keep the last one.
    f.panel.Open();
    f.Enter("MemoXdw", "abc");
    QCOMPARE(f.Memo("MemoXdw")->text().toDouble(), f.workflow.session().view.DataExtent.XMax);
    f.Enter("MemoXup", "1000");
    const std::size_t said = f.dialogs.Messages().size();
    f.Click("ButtonRunRegress");
    QCOMPARE(f.lines().size(), std::size_t{1});
    QCOMPARE(f.Label("LabelRegExpr"), shown);
    QCOMPARE(f.dialogs.Messages().size(), said);
  }

  void anIntroducedLineHasNoStatistics() {
    Fixture f;
    QVERIFY(!f.Memo("Memo_a")->isVisible());
    f.Click("ButtonIntroduceRegress");
    QVERIFY(f.Memo("Memo_a")->isVisible());
    QVERIFY(!f.host.findChild<QPushButton*>("ButtonIntroduceRegress")->isVisible());
    f.Enter("Memo_a", "0.5");
    QCOMPARE(f.Memo("Memo_a")->palette().color(QPalette::Text), QColor(Qt::red));
    f.Enter("Memo_b", "x");
    QCOMPARE(f.Memo("Memo_b")->text(), QString("0"));
    f.Enter("Memo_b", "2");
    f.Click("ButtonIntrRegOk");
    QCOMPARE(f.lines().size(), std::size_t{1});
    const RegressionLine& line = f.lines().back();
    QCOMPARE(line.Slope, 0.5);
    QCOMPARE(line.Intercept, 2.0);
    QCOMPARE(line.RSquared, 0.0);
    QVERIFY(line.Statistics.empty());
    QCOMPARE(f.Label("LabelRegR2"), QString());
  }

  void escapeEndsTheToolAndHidesTheLabels() {
    Fixture f;
    f.Click("ButtonRunRegress");
    f.panel.Open();
    QSignalSpy redraw(&f.panel, &RegressionPanel::redrawRequested);
    f.Click("ButtonEscRegress");
    QCOMPARE(redraw.count(), 1);
    QVERIFY(!f.panel.isVisible());
    QVERIFY(!f.panel.lineLabels()->isVisible());
    QVERIFY(!f.workflow.session().analysis.regression.Active);
    // The lines stay for the diagram; a new diagram clears them.
    QCOMPARE(f.lines().size(), std::size_t{1});
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::RegressionPanelTest)
#include "regression_panel_test.moc"
