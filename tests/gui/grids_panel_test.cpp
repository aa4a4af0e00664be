// The background grids panel driven as a user would: TAS offered for a binary diagram of SiO2
// and Na2O+K2O, drawn with its ranges, kept out of the PostScript export by "Grid", a grid whose
// picture is missing, "Cancel", and a diagram no grid fits.
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "analysis/grids_panel.h"
#include "app/files.h"
#include "export/analysis_export.h"
#include "gui/drawn_diagram.h"

namespace qvx {

namespace {

struct Fixture : test::DrawnDiagram {
  explicit Fixture(const char* y = "Na2O+K2O") : test::DrawnDiagram(y) { panel.show(); }
  template <class T = QWidget>
  T* Find(const QString& name) {
    return panel.findChild<T*>(name);
  }
  void Radio(int item) {
    auto* b = Find<QRadioButton>(QString("RadioGroupGridsItem%1").arg(item));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  const GridState& grid() { return workflow.session().analysis.grid; }

  GridsPanel panel{workflow};
};

}  // namespace

class GridsPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void aFittingGridIsDrawnWithItsRanges() {
    Fixture f;
    QVERIFY(f.ready);
    f.panel.Open();
    auto* list = f.Find<QListWidget>("ListBoxGrids");
    QVERIFY(f.Find("PanelGrids")->isVisible());
    // Both TAS grids are drawn on SiO2 and Na2O+K2O; the first is current.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentItem()->text(), QString("TAS"));
    QCOMPARE(list->item(1)->text(), QString("TAS plutonic"));
    QSignalSpy redraw(&f.panel, &GridsPanel::redrawRequested);
    f.Radio(0);
    QCOMPARE(redraw.count(), 1);
    QVERIFY(!f.Find("PanelGrids")->isVisible());
    QVERIFY(f.grid().Loaded);
    const ViewState& v = f.workflow.session().view;
    QCOMPARE(v.DrawnRange.XMin, 35.0);
    QCOMPARE(v.DrawnRange.XMax, 80.0);
    QCOMPARE(v.DrawnRange.YMax, 16.0);
    QVERIFY(EpsGridOf(f.grid(), f.workflow.session().paths.ExePath).has_value());
    // "Grid" unchecked keeps the grid on screen and out of the PostScript file.
    QTest::mouseClick(f.Find<QCheckBox>("CheckBoxGrid"), Qt::LeftButton, {}, QPoint(6, 6));
    QVERIFY(f.grid().Loaded);
    QVERIFY(!EpsGridOf(f.grid(), f.workflow.session().paths.ExePath).has_value());

    f.panel.Open();
    f.Radio(1);  // Cancel takes the grid away
    QVERIFY(!f.grid().Loaded);
    QVERIFY(!f.Find("PanelGrids")->isVisible());
  }

  void aMissingPictureShowsTheCautionPanel() {
    Fixture f;
    std::filesystem::remove(
        FindCaseInsensitive(f.workflow.session().paths.ExePath / "Grid" / "Bmp", "TAS.bmp"));
    f.panel.Open();
    f.Radio(0);
    auto* caution = f.Find("PanelCautionoGrid");
    QVERIFY(caution->isVisible());
    QVERIFY(!f.grid().Loaded);
    QSignalSpy redraw(&f.panel, &GridsPanel::redrawRequested);
    QTest::mouseClick(caution, Qt::LeftButton);
    QVERIFY(!caution->isVisible());
    QCOMPARE(redraw.count(), 1);
  }

  void noFittingGridShowsNothing() {
    Fixture f("MgO");
    f.panel.Open();
    QVERIFY(!f.panel.isVisible());
    QCOMPARE(f.Find<QListWidget>("ListBoxGrids")->count(), 0);
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::GridsPanelTest)
#include "grids_panel_test.moc"
