// The analysis tools of the Step-3 window driven as a user would: each opens its panel, the
// panels fit and are worked by Tab, a mixing line's ends are picked on the diagram or in the
// lists, the legend filters the classes drawn, and what the panels make is drawn as the
// command line draws it.
#include "gui/step3_fixture.h"

namespace qvx {

using namespace step3test;

class Step3AnalysisTest : public QObject {
  Q_OBJECT
 private slots:
  // A grid, a reference mineral, a mixing line and a regression made through the panels draw
  // what the command line draws with the same options.
  void analysisPanelsDrawWhatThePictureDraws() {
    DiagramRequest tas = Binary();
    tas.y = "Na2O+K2O";
    Fixture f(tas, {1100, 700});
    QVERIFY(f.ready);
    const auto radio = [&](const QString& name) {
      auto* b = f.Find<QRadioButton>(name);
      QVERIFY2(b->isVisible(), qPrintable(name));
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    };
    const auto click = [&](const char* list, const QString& text) {
      auto* l = f.Find<QListWidget>(list);
      const QList<QListWidgetItem*> found = l->findItems(text, Qt::MatchContains);
      QVERIFY2(!found.isEmpty(), qPrintable(text));
      l->scrollToItem(found.first());
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                        l->visualItemRect(found.first()).center());
    };
    // In the command line's order: the classes take their colours in the order they come, and
    // a reference takes the frame's colour of its time (a grid draws on white).
    f.Tool(Step3Window::Mixing);
    radio("RadioGroupMixingLinesItem0");
    const SampleTable& table = f.workflow.session().table;
    click("ListBoxChp1", QString::fromStdString(std::string(table.Name(0, kSample))));
    click("ListBoxChp1", QString::fromStdString(std::string(table.Name(2, kSample))));
    auto* run = f.Find<QCheckBox>("CheckBoxRunMixing");
    QTest::mouseClick(run, Qt::LeftButton, {}, QPoint(6, run->height() / 2));
    f.Tool(Step3Window::Minerals);
    click("ListBoxRef", "Forsterite");
    radio("RadioGroupReferencesItem0");
    f.Tool(Step3Window::Grid);
    radio("RadioGroupGridsItem0");
    f.Tool(Step3Window::Regress);
    f.Click("ButtonRunRegress");
    QCOMPARE(f.workflow.session().analysis.regression.Lines.size(), std::size_t{1});

    const std::filesystem::path png = f.dir / "plot.png";
    const std::string mix =
        std::to_string(table.Row(0).SampleNo) + ":" + std::to_string(table.Row(2).SampleNo);
    std::vector<std::string> args = {"--root",        f.root.string(),
                                     "plot",          kSuite.string(),
                                     "--diagram",     "binary",
                                     "--x",           "SiO2",
                                     "--y",           "Na2O+K2O",
                                     "--label-item",  "Sample",
                                     "--symbol-item", "Rock",
                                     "--color-item",  "Rock",
                                     "--grid",        "TAS",
                                     "--reference",   "Forsterite",
                                     "--mix",         mix,
                                     "--regression",  "--size",
                                     "1100x700",      "--out",
                                     png.string()};
    std::ostringstream out, err;
    QCOMPARE(cli::run(args, out, err), 0);
    const QImage picture =
        QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    const QImage shown = f.form.surface().image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), picture.size());
    QVERIFY2(shown == picture, "the window's surface differs from the command line's picture");
  }

  // Each analysis tool and "Edit Diag" opens its panel beside the tools column and closes the
  // others; "New Diag" closes them all.
  void toolsOpenTheirPanels_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("panel");
    QTest::newRow("Samples") << int(Step3Window::Samples) << "GroupBoxPlotSelection";
    QTest::newRow("Regress") << int(Step3Window::Regress) << "PanelRegress";
    QTest::newRow("Minerals") << int(Step3Window::Minerals) << "PanelReferences";
    QTest::newRow("Mixing") << int(Step3Window::Mixing) << "RadioGroupMixingLines";
    QTest::newRow("Edit Diag") << -1 << "RadioGroupStoreDiag";
  }
  void toolsOpenTheirPanels() {
    QFETCH(int, tool);
    QFETCH(QString, panel);
    Fixture f(Binary());
    QVERIFY(f.ready);
    f.Tool(Step3Window::Samples);
    if (tool >= 0)
      f.Tool(tool);
    else
      f.Click("ButtonStore");
    QVERIFY(f.Find(panel)->isVisible());
    if (panel != "GroupBoxPlotSelection") QVERIFY(!f.Find("GroupBoxPlotSelection")->isVisible());
    QVERIFY(f.Find(panel)->mapTo(&f.form, QPoint(0, 0)).x() >= f.Find("RadioGroupTools")->width());
    f.Click("ButtonNext");
    QVERIFY(!f.Find(panel)->isVisible());
  }

  // The two ends of a mixing line picked on the diagram with the mouse, or in the plot
  // selection's lists, which then offer no "Continue" or "Exit".
  // Once a grid is drawn only its "Grid" box stays over the diagram, at that box's size.
  void aDrawnGridLeavesOnlyItsCheckBox() {
    DiagramRequest tas = Binary();
    tas.y = "Na2O+K2O";
    Fixture f(tas);
    QVERIFY(f.ready);
    f.Tool(Step3Window::Grid);
    auto* draw = f.Find<QRadioButton>("RadioGroupGridsItem0");
    QTest::mouseClick(draw, Qt::LeftButton, {}, QPoint(6, draw->height() / 2));
    QVERIFY(f.workflow.session().analysis.grid.Loaded);
    QWidget* check = f.Find("CheckBoxGrid");
    QVERIFY(check->isVisible());
    QWidget* panel = check->parentWidget();
    QVERIFY2(panel->height() <= check->sizeHint().height() + 8 &&
                 panel->width() <= check->sizeHint().width() + 8,
             qPrintable(QString("%1 x %2").arg(panel->width()).arg(panel->height())));
  }

  void mixingEndsArePickedOnTheDiagramOrInTheLists_data() {
    QTest::addColumn<bool>("lists");
    QTest::newRow("mouse") << false;
    QTest::newRow("lists") << true;
  }
  void mixingEndsArePickedOnTheDiagramOrInTheLists() {
    QFETCH(bool, lists);
    Fixture f(Binary());
    QVERIFY(f.ready);
    f.Tool(Step3Window::Mixing);
    auto* first = f.Find<QRadioButton>("RadioGroupMixingLinesItem0");
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, first->height() / 2));
    auto* box = f.Find("GroupBoxPlotSelection");
    QVERIFY(box->isVisible());
    QVERIFY(!f.Find("ButtonContinueSelected")->isVisible());
    QVERIFY(!f.Find("ButtonExitSelected")->isVisible());
    QVERIFY(!box->geometry().intersects(f.Find("RadioGroupMixingLines")->geometry()));
    const auto& points = f.workflow.session().points.Points;
    const auto tick = [&](const char* name) {
      auto* check = f.Find<QCheckBox>(name);
      QVERIFY2(check->isVisible(), name);
      QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    };
    if (lists) {
      auto* names = f.Find<QListWidget>("ListBoxChp1");
      for (int row : {0, 2})
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                          names->visualItemRect(names->item(row)).center());
    } else {
      // Two symbols clicked on the diagram, each taken by its check box.
      for (const char* check : {"CheckBoxMixing1", "CheckBoxMixing2"}) {
        const PlotPoint& p = points[check[14] == '1' ? 0 : 2];
        QTest::mouseClick(f.Surface(), Qt::LeftButton, {}, QPoint(p.ScreenX, p.ScreenY));
        QVERIFY(f.Find("ListBoxPtSearch")->isVisible());
        tick(check);
      }
    }
    const MixingState& m = f.workflow.session().analysis.mixing;
    QVERIFY(m.FirstPicked && m.SecondPicked);
    QCOMPARE(m.Pick.Ends[0].SampleNo, f.workflow.session().table.Row(points[0].Row).SampleNo);
    QCOMPARE(m.Pick.Ends[1].SampleNo, f.workflow.session().table.Row(points[2].Row).SampleNo);
    QVERIFY(f.Find("MemoMixPtNumber")->isVisible());
    const int before = f.workflow.session().table.SampleCount();
    tick("CheckBoxRunMixing");
    QCOMPARE(f.workflow.session().table.SampleCount(), before + 9);
    QVERIFY(!box->isVisible());
    QVERIFY(!f.Find("RadioGroupMixingLines")->isVisible());
    // The "Samples" tool gets its box back whole.
    f.Tool(Step3Window::Samples);
    QVERIFY(f.Find("ButtonContinueSelected")->isVisible());
    QCOMPARE(f.Find<QListWidget>("ListBoxChp1")->count(), 6 + 9);
  }

  void aRegressionFromTheWindowShowsItsLine() {
    Fixture f(Binary());
    f.Tool(Step3Window::Regress);
    f.Click("ButtonRunRegress");
    QCOMPARE(f.workflow.session().analysis.regression.Lines.size(), std::size_t{1});
    QVERIFY(f.Find("LabelRegExpr")->isVisible());
    QVERIFY(!f.Find("PanelRegress")->isVisible());
  }

  // Classes left out of the color legend take their samples off the diagram, whatever their
  // symbol class, until they are chosen again.
  void theLegendListsFilterTheClassesDrawn() {
    Fixture f(Binary());
    f.Tool(Step3Window::Colors);
    auto* colors = f.Find<QListWidget>("BoxColShowScreen");
    QVERIFY(colors->isVisible());
    QCOMPARE(colors->count(), 4);
    QVERIFY(colors->item(0)->isSelected());
    const auto drawn = [&] {
      int n = 0;
      for (const PlotPoint& p : f.workflow.session().points.Points) n += p.SelectedForPlot;
      return n;
    };
    for (int row : {0, 2})
      QTest::mouseClick(colors->viewport(), Qt::LeftButton, {},
                        colors->visualItemRect(colors->item(row)).center());
    QCOMPARE(drawn(), 3);  // the two basalts and the dacite are gone
    QTest::mouseClick(colors->viewport(), Qt::LeftButton, {},
                      colors->visualItemRect(colors->item(0)).center());
    QCOMPARE(drawn(), 5);  // the basalts are back
  }

  // Each analysis panel, open beside the diagram, shows its captions whole and is worked by
  // Tab (at both scales: the test also runs at twice the size).
  void analysisPanelsFitAndTabReachesThem_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("panel");
    QTest::newRow("Samples") << int(Step3Window::Samples) << "GroupBoxPlotSelection";
    QTest::newRow("Regress") << int(Step3Window::Regress) << "PanelRegress";
    QTest::newRow("Minerals") << int(Step3Window::Minerals) << "PanelReferences";
    QTest::newRow("Grid") << int(Step3Window::Grid) << "PanelGrids";
    QTest::newRow("Mixing") << int(Step3Window::Mixing) << "GroupBoxPlotSelection";
  }
  void analysisPanelsFitAndTabReachesThem() {
    QFETCH(int, tool);
    QFETCH(QString, panel);
    DiagramRequest tas = Binary();
    tas.y = "Na2O+K2O";  // a diagram the TAS grid fits
    Fixture f(tas);
    QVERIFY(f.ready);
    f.form.resize(1280, 800);
    f.Tool(tool);
    if (tool == Step3Window::Mixing) {
      // Both ends picked in the lists: every control of the panel shows.
      auto* first = f.Find<QRadioButton>("RadioGroupMixingLinesItem0");
      QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(6, first->height() / 2));
      auto* names = f.Find<QListWidget>("ListBoxChp1");
      for (int row : {0, 1})
        QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                          names->visualItemRect(names->item(row)).center());
      QVERIFY(f.Find("CheckBoxRunMixing")->isVisible());
    }
    QCoreApplication::processEvents();
    QWidget* shown = f.Find(panel);
    QVERIFY(shown->isVisible());
    QVERIFY(f.form.rect().contains(QRect(shown->mapTo(&f.form, QPoint(0, 0)), shown->size())));
    QCOMPARE(Unfit(f.form).join(", "), QString());
    QApplication::setActiveWindow(&f.form);
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    QCOMPARE(test::UnreachedByTab(f.form).join(", "), QString());
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::Step3AnalysisTest)
#include "step3_analysis_test.moc"
