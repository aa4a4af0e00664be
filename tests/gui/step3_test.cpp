// The Step-3 window driven as a user would, on a real imported table: the picture it shows is
// the command line's picture, the tools change the view they say, the mouse identifies,
// deletes and zooms, and the window fits and can be worked by keyboard.
#include "gui/step3_fixture.h"

namespace qvx {

using namespace step3test;

// Each slot builds its own Fixture, so no state carries over between tests. The _data slots run
// the slot of the same name once per row.
class Step3Test : public QObject {
  Q_OBJECT
 private slots:
  void drawsWhatThePictureDraws_data() {
    // The kind is stored as an int and mapped back to a request in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("options");
    QTest::addRow("binary") << static_cast<int>(DiagramKind::Binary)
                            << QStringList{"--diagram", "binary", "--x", "SiO2", "--y", "MgO"};
    QTest::addRow("ternary") << static_cast<int>(DiagramKind::Ternary)
                             << QStringList{"--diagram", "ternary",  "--x", "CaO",
                                            "--y",       "Na2O+K2O", "--z", "MgO"};
    QTest::addRow("spider") << static_cast<int>(DiagramKind::SpiderDataNorm)
                            << QStringList{"--diagram", "spider",     "--spider-list",
                                           "C1SM89",    "--elements", "La,Ce,Nd,Sm,Eu,Yb"};
  }
  void drawsWhatThePictureDraws() {
    QFETCH(int, kind);
    QFETCH(QStringList, options);
    // Any kind that is not binary or ternary is taken to be the spider.
    const DiagramRequest request = kind == static_cast<int>(DiagramKind::Binary)    ? Binary()
                                   : kind == static_cast<int>(DiagramKind::Ternary) ? Ternary()
                                                                                    : Spider();
    // Not the window's first size: the window is resized to the picture's before comparing.
    Fixture f(request, {1280, 800});
    QVERIFY(f.ready);
    // Must equal the "--size 1100x700" passed to the command line.
    const QSize size(1100, 700);
    const std::filesystem::path png = f.dir / "plot.png";
    // The command line gets the fixture's root, so it uses the same installation as the window,
    // and it plots the same table.
    std::vector<std::string> args = {"--root", f.root.string(), "plot", kSuite.string()};
    for (const QString& o : options) args.push_back(o.toStdString());
    for (const char* o : {"--label-item", "Sample", "--symbol-item", "Rock", "--color-item", "Rock",
                          "--size", "1100x700", "--out"})
      args.emplace_back(o);
    args.push_back(png.string());
    std::ostringstream out, err;
    // A zero exit code means the plot was written to `png`.
    QCOMPARE(cli::run(args, out, err), 0);
    const QImage picture =
        QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), size);

    f.form.resize(size);
    // Lets the resize be handled and the surface redrawn before its size and image are read.
    QCoreApplication::processEvents();
    QCOMPARE(f.form.surface().size(), size);
    const QImage shown = f.form.surface().image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), size);
    QVERIFY2(shown == picture, "the window's surface differs from the command line's picture");
    // Drawn from state at that size without touching the window: the same picture.
    QVERIFY(f.form.surface().RenderAt(size).convertToFormat(QImage::Format_RGB32) == picture);
  }

  void firstDrawShowsProgressAndCancels_data() {
    // One row lets the first draw finish; the other cancels it partway.
    QTest::addColumn<bool>("cancel");
    QTest::addRow("drawn") << false;
    QTest::addRow("cancelled") << true;
  }
  void firstDrawShowsProgressAndCancels() {
    QFETCH(bool, cancel);
    DiagramRequest request = Binary();
    // The first role is cleared to 0, while Rock stays the symbol and colour item.
    request.roles = {0, kRock, kRock, 0};
    // No table means the 30000-row cloud, which is large enough for the draw to report progress
    // several times. Not started, so the watch is running before the draw begins.
    Fixture f(request, {1280, 800}, {}, false);
    QVERIFY(f.ready);
    const ViewState before = f.View();
    QSignalSpy back(&f.form, &Step3Window::newDiagramRequested);
    std::vector<int> values;
    int maximum = 0;
    // A zero-interval timer fires each time the running draw processes events.
    QTimer watch;
    // Looks at the dialog each time the draw lets events through.
    connect(&watch, &QTimer::timeout, &f.form, [&] {
      auto* dialog = f.form.findChild<QProgressDialog*>("ProgressFirstDraw");
      // Nothing is recorded until the dialog exists.
      if (dialog == nullptr) return;
      // Nothing of the window takes input while the draw runs.
      QVERIFY(!f.Find("RadioGroupTools")->isEnabled());
      QVERIFY(!f.Find("ButtonNext")->isEnabled());
      values.push_back(dialog->value());
      maximum = dialog->maximum();
      // Cancels on the second look, so at least two values are recorded either way.
      if (cancel && values.size() == 2)
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
          if (b->text() == "Cancel") b->click();
    });
    watch.start(0);
    f.form.StartDiagram();
    // StartDiagram returns only once the draw has finished or been cancelled, so the timer is no
    // longer needed.
    watch.stop();
    QVERIFY(values.size() >= 2);
    // The progress values never go down, and they move at least once.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(values.back() > values.front());
    QVERIFY(f.Find("RadioGroupTools")->isEnabled());
    if (cancel) {
      // A cancelled first draw asks once for a new diagram, draws nothing and leaves every tested
      // view field as it was before.
      QCOMPARE(back.count(), 1);
      QVERIFY(!f.form.surface().drawn());
      QCOMPARE(f.View().DiagramRect, before.DiagramRect);
      QCOMPARE(f.View().DrawnRange, before.DrawnRange);
      QCOMPARE(f.View().PlotFrame, before.PlotFrame);
      QCOMPARE(f.View().BarbScaleX, before.BarbScaleX);
      QCOMPARE(f.View().FirstDraw, before.FirstDraw);
    } else {
      QCOMPARE(back.count(), 0);
      // A finished draw ends with its progress at the dialog's maximum.
      QCOMPARE(values.back(), maximum);
      QVERIFY(f.form.surface().drawn());
      QVERIFY(f.View().PlotFrame.Width() > 0);
    }
  }

  void backgroundCyclesAndTheToolSelectionClears() {
    Fixture f(Binary());
    QVERIFY(f.ready);
    // Background cycle as tested: 0x000000, then 0x800000, then 0x808080, one step per click.
    const ColorRef first = f.View().Colors.BackgroundColor;
    QCOMPARE(first, ColorRef{0x000000});
    const QImage before = f.form.surface().image();
    f.Tool(Step3Window::BkGround);
    QCOMPARE(f.View().Colors.BackgroundColor, ColorRef{0x800000});
    QVERIFY(!f.AnyToolChecked());
    QVERIFY(f.form.surface().image() != before);
    f.Tool(Step3Window::BkGround);
    QCOMPARE(f.View().Colors.BackgroundColor, ColorRef{0x808080});
  }

  void dragZoomsAndRestoreKeepsTheZoom_data() {
    QTest::addColumn<int>("kind");
    QTest::addRow("binary") << static_cast<int>(DiagramKind::Binary);
    QTest::addRow("ternary") << static_cast<int>(DiagramKind::Ternary);
    QTest::addRow("spider") << static_cast<int>(DiagramKind::SpiderDataNorm);
  }
  void dragZoomsAndRestoreKeepsTheZoom() {
    // Tested with all three kinds: for the ternary the zoom is a sub-triangle; for the others it
    // is the drawn axis range.
    QFETCH(int, kind);
    const auto k = static_cast<DiagramKind>(kind);
    Fixture f(k == DiagramKind::Binary    ? Binary()
              : k == DiagramKind::Ternary ? Ternary()
                                          : Spider());
    QVERIFY(f.ready);
    const AxisLimits drawn = f.View().DrawnRange;
    const SubTriangle sub = f.View().SubTriangle;
    const PixelRect fr = f.View().PlotFrame;
    // The drag runs from a quarter to three quarters of the frame on both axes, so the zoom sits
    // strictly inside the drawn range.
    const QPoint from(fr.Left + fr.Width() / 4, fr.Top + fr.Height() / 4);
    const QPoint to(fr.Left + 3 * fr.Width() / 4, fr.Top + 3 * fr.Height() / 4);

    // A click that does not move does not zoom.
    QTest::mouseClick(f.Surface(), Qt::LeftButton, {}, from);
    QCOMPARE(f.View().DrawnRange, drawn);

    f.Drag(from, to);
    // The ternary's sub-triangle must both change and shrink. The others must narrow x on both
    // sides and lower the y maximum; the y minimum is not checked.
    if (k == DiagramKind::Ternary) {
      QVERIFY(!(f.View().SubTriangle == sub));
      QVERIFY(f.View().SubTriangle.Size < sub.Size);
    } else {
      QVERIFY(f.View().DrawnRange.XMin > drawn.XMin);
      QVERIFY(f.View().DrawnRange.XMax < drawn.XMax);
      QVERIFY(f.View().DrawnRange.YMax < drawn.YMax);
    }
    const AxisLimits zoomed = f.View().DrawnRange;
    const SubTriangle zoomedSub = f.View().SubTriangle;
    // RestoreImg keeps the zoom; for the ternary only XLimit is compared.
    f.Tool(Step3Window::RestoreImg);
    if (k == DiagramKind::Ternary)
      QCOMPARE(f.View().SubTriangle.XLimit, zoomedSub.XLimit);
    else
      QCOMPARE(f.View().DrawnRange, zoomed);
    // Initialize goes back to the data's own extent; for the ternary that is the sub-triangle for
    // the extent's minimums.
    f.Tool(Step3Window::Initialize);
    if (k == DiagramKind::Ternary) {
      QCOMPARE(f.View().SubTriangle,
               SubTriangleForExtent(f.View().DataExtent.XMin, f.View().DataExtent.YMin,
                                    f.View().DataExtent.ZMin));
    } else {
      QCOMPARE(f.View().DrawnRange.XMin, f.View().DataExtent.XMin);
      QCOMPARE(f.View().DrawnRange.XMax, f.View().DataExtent.XMax);
    }
  }

  void identifyAtTheEdgeThenDeleteAndRestore_data() {
    QTest::addColumn<int>("kind");
    QTest::addRow("binary") << static_cast<int>(DiagramKind::Binary);
    QTest::addRow("ternary") << static_cast<int>(DiagramKind::Ternary);
  }
  void identifyAtTheEdgeThenDeleteAndRestore() {
    QFETCH(int, kind);
    Fixture f(static_cast<DiagramKind>(kind) == DiagramKind::Binary ? Binary() : Ternary());
    QVERIFY(f.ready);
    // PointNo is kept so the same point can be found again after deletion; the name comes from the
    // Sample column of the point's row.
    const PlotPoint& p = f.DrawnPoint();
    const int pointNo = p.PointNo;
    const QString name =
        QString::fromStdString(std::string(f.workflow.session().table.Name(p.Row, kSample)));
    auto* list = f.Find<QListWidget>("ListBoxPtSearch");
    auto* remove = f.Find<QCheckBox>("CheckBoxDeletePoint");
    // Well away from any symbol: nothing is identified.
    const PixelRect& fr = f.View().PlotFrame;
    // Twenty pixels beyond the frame's bottom-right corner.
    QTest::mouseClick(f.Surface(), Qt::LeftButton, {}, QPoint(fr.Right + 20, fr.Bottom + 20));
    QVERIFY(!list->isVisible());
    // On the symbol's edge, not its centre.
    QTest::mouseClick(f.Surface(), Qt::LeftButton, {}, QPoint(p.ScreenX + 3, p.ScreenY - 2));
    QVERIFY(list->isVisible());
    QVERIFY(remove->isVisible());
    QVERIFY(!list->findItems(name, Qt::MatchExactly).isEmpty());
    // The list must sit between y 41 and the frame's bottom.
    QVERIFY(list->geometry().top() >= 41);
    QVERIFY(list->geometry().bottom() <= fr.Bottom + 1);

    // Clicked near the box, as Tool clicks radios. Deleting hides the list and the box.
    QTest::mouseClick(remove, Qt::LeftButton, {}, QPoint(6, remove->height() / 2));
    QVERIFY(!list->isVisible());
    QVERIFY(!remove->isVisible());
    const auto& points = f.workflow.session().points.Points;
    // The point is assumed to be found: `deleted` is used without an end check. RestoreImg must
    // bring it back.
    const auto deleted = std::find_if(points.begin(), points.end(),
                                      [&](const PlotPoint& q) { return q.PointNo == pointNo; });
    QVERIFY(!deleted->NotDeleted);
    f.Tool(Step3Window::RestoreImg);
    QVERIFY(deleted->NotDeleted);
  }

  void committedLimitKeepsTheIntervalCount() {
    Fixture f(Binary());
    QVERIFY(f.ready);
    auto* box = f.Find<QGroupBox>("GroupBoxSousRectangle");
    QVERIFY(!box->isVisible());
    f.Tool(Step3Window::Resize);
    QVERIFY(box->isVisible());
    QVERIFY(!f.AnyToolChecked());
    // The minimum field opens on the data's x minimum.
    QCOMPARE(f.Find<QLineEdit>("MemoShowMinX")->text(), QString::number(f.View().DataExtent.XMin));
    QVERIFY(f.Find<QListWidget>("ListBoxBarbX")->count() > 0);
    const int lime = f.LimePixels("PaintBoxLimitedRectangle");
    QVERIFY(lime > 0);
    // Kept to show that committing a limit does not change the interval count.
    const int intervals = f.View().BarbScaleX.IntervalCount;
    // A maximum inside the data: the lime limits no longer span the preview.
    const double max = std::floor((f.View().ActiveLimits.XMin + f.View().ActiveLimits.XMax) / 2);
    f.Type("MemoModMaxX", QString::number(max));
    // After Return the field is red, the active maximum takes the value, and the preview's lime
    // changes. The interval count stays, with AutoCount off.
    QVERIFY(f.Red("MemoModMaxX"));
    QCOMPARE(f.View().ActiveLimits.XMax, max);
    QVERIFY(f.LimePixels("PaintBoxLimitedRectangle") != lime);
    QCOMPARE(f.View().BarbScaleX.IntervalCount, intervals);
    QVERIFY(!f.View().BarbScaleX.AutoCount);
    // Typed without Enter: black, and "Ok" takes it.
    const double min = f.View().ActiveLimits.YMin - 1;
    auto* minY = f.Find<QLineEdit>("MemoModMinY");
    minY->selectAll();
    QTest::keyClicks(minY, QString::number(min));
    QVERIFY(!f.Red("MemoModMinY"));
    // Ok commits both fields: the typed-only y minimum and the committed x maximum both reach the
    // drawn range, and the box closes.
    f.Click("ButtonSousRect");
    QVERIFY(!box->isVisible());
    QCOMPARE(f.View().DrawnRange.XMax, max);
    QCOMPARE(f.View().DrawnRange.YMin, min);
    QCOMPARE(f.View().BarbScaleX.IntervalCount, intervals);
  }

  void aBarbCandidateAndTheSquareFrame() {
    Fixture f(Binary());
    QVERIFY(f.ready);
    f.Tool(Step3Window::Resize);
    auto* list = f.Find<QListWidget>("ListBoxBarbY");
    // The last candidate in the y list, which must not be the first.
    const int row = list->count() - 1;
    QVERIFY(row > 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    // Picking a candidate sets the y interval count to the number it shows and turns automatic
    // counting off.
    QCOMPARE(f.View().BarbScaleY.IntervalCount, list->item(row)->text().toInt());
    QCOMPARE(list->currentRow(), row);
    QVERIFY(!f.View().BarbScaleY.AutoCount);

    auto* square = f.Find<QPushButton>("ButtonSquare");
    // Captions as tested: "Not Square" at first and "Square" after one click, which leaves
    // SquareFlag false and widens the preview from 134 to 176 pixels.
    QCOMPARE(square->text(), QString("Not Square"));
    const PixelRect before = f.View().DiagramRect;
    QCOMPARE(f.Find("PaintBoxLimitedRectangle")->width(), 134);
    f.Click("ButtonSquare");
    QCOMPARE(square->text(), QString("Square"));
    QVERIFY(!f.View().SquareFlag);
    QCOMPARE(f.Find("PaintBoxLimitedRectangle")->width(), 176);
    f.Click("ButtonSousRect");
    // No longer square: the rectangle takes the width the window offers.
    QVERIFY(f.View().DiagramRect.Width() > before.Width());
    QVERIFY(f.View().PlotFrame.Width() != f.View().PlotFrame.Height());
  }

  void spiderLimitsAndEnlarge() {
    Fixture f(Spider());
    QVERIFY(f.ready);
    f.Tool(Step3Window::Resize);
    // A spider diagram opens the GroupBoxSousRee box instead of the rectangle box.
    QVERIFY(f.Find<QGroupBox>("GroupBoxSousRee")->isVisible());
    QVERIFY(!f.Find<QGroupBox>("GroupBoxSousRectangle")->isVisible());
    auto* enlarge = f.Find<QPushButton>("ButtonNotExtend");
    QCOMPARE(enlarge->text(), QString("Not Enlarge"));
    // The first click keeps the caption "Not Enlarge"; only the second shows "Enlarge".
    f.Click("ButtonNotExtend");
    QCOMPARE(enlarge->text(), QString("Not Enlarge"));
    f.Click("ButtonNotExtend");
    QCOMPARE(enlarge->text(), QString("Enlarge"));
    // Chosen above the current y maximum, so the commit must raise the drawn range to it.
    const double max = 5000;
    QVERIFY(max > f.View().ActiveLimits.YMax);
    f.Type("MemoModMaxRee", QString::number(max));
    QVERIFY(f.Red("MemoModMaxRee"));
    f.Click("ButtonSousRee");
    QCOMPARE(f.View().DrawnRange.YMax, max);
  }

  void triangleUpDownsNeverPassTheirBounds() {
    Fixture f(Ternary());
    QVERIFY(f.ready);
    f.Tool(Step3Window::Resize);
    QVERIFY(f.Find<QGroupBox>("GroupBoxSousTriangle")->isVisible());
    auto* x = f.Find<QSpinBox>("UpDownX");
    auto* y = f.Find<QSpinBox>("UpDownY");
    auto* size = f.Find<QSpinBox>("UpDownSize");
    // The rules checked after every step: XLimit + YLimit at most 9, the sum with Size at most 10,
    // Size at least 1, and each spin box showing the view's value.
    const auto check = [&] {
      const SubTriangle& s = f.View().SubTriangle;
      QVERIFY(s.XLimit + s.YLimit <= 9);
      QVERIFY(s.XLimit + s.YLimit + s.Size <= 10);
      QVERIFY(s.Size >= 1);
      QCOMPARE(s.XLimit, x->value());
      QCOMPARE(s.YLimit, y->value());
      QCOMPARE(s.Size, size->value());
    };
    // Twelve steps are more than the 0 to 10 range, so each spin box is driven against its limit.
    for (int i = 0; i < 12; ++i) {
      x->stepUp();
      check();
    }
    // X goes as far as Y leaves it room.
    QCOMPARE(x->value(), x->maximum());
    // X's maximum is 9 minus Y, so together they stay within 9.
    QCOMPARE(x->maximum(), 9 - y->value());
    for (int i = 0; i < 12; ++i) {
      y->stepUp();
      check();
    }
    QCOMPARE(y->maximum(), 9 - x->value());
    for (int i = 0; i < 12; ++i) {
      size->stepUp();
      check();
    }
    // The preview's lime sub-triangle follows the up-downs.
    const int lime = f.LimePixels("PaintBoxLimitedTriangle");
    QVERIFY(lime > 0);
    // With x and y at 0 the size can reach 10, the whole triangle, so the lime area grows.
    x->setValue(0);
    y->setValue(0);
    for (int i = 0; i < 12; ++i) size->stepUp();
    QCOMPARE(f.View().SubTriangle, (SubTriangle{0, 0, 10}));
    QVERIFY(f.LimePixels("PaintBoxLimitedTriangle") > lime);
    // "Initialize" brings the data's window back, and the up-downs show it.
    f.Tool(Step3Window::Initialize);
    QVERIFY(!(f.View().SubTriangle == SubTriangle{0, 0, 10}));
    check();
    f.Click("ButtonSousTri");
    QVERIFY(!f.Find<QGroupBox>("GroupBoxSousTriangle")->isVisible());
  }

  void labelsAndLegendPanels() {
    Fixture f(Binary());
    QVERIFY(f.ready);
    QVERIFY(!f.Find("PanelSym")->isVisible());
    // The LabName tool inverts whatever state names start in.
    const bool names = f.View().LabelNamesShown;
    f.Tool(Step3Window::LabName);
    QCOMPARE(f.View().LabelNamesShown, !names);
    // No variable label: "LabVars" does nothing.
    f.Tool(Step3Window::LabVars);
    QVERIFY(!f.View().LabelValuesShown);

    f.Tool(Step3Window::Symbols);
    QVERIFY(f.Find("PanelSym")->isVisible());
    const auto& classes = f.workflow.session().diagram.SymbolClasses;
    auto* list = f.Find<QListWidget>("BoxSymshowScreen");
    // Every symbol class is listed, and all of them start selected.
    QCOMPARE(list->count(), static_cast<int>(classes.size()));
    QCOMPARE(list->selectedItems().size(), static_cast<int>(classes.size()));
    f.Tool(Step3Window::Colors);
    QVERIFY(f.Find("PanelCol")->isVisible());
    // The colour panel sits below the symbol panel, which sits below the tools.
    QVERIFY(f.Find("PanelCol")->geometry().top() > f.Find("PanelSym")->geometry().bottom());
    QVERIFY(f.Find("PanelSym")->geometry().top() > f.Find("RadioGroupTools")->geometry().bottom());
    // The background hides every side panel.
    f.Tool(Step3Window::BkGround);
    QVERIFY(!f.Find("PanelSym")->isVisible());
    QVERIFY(!f.Find("PanelCol")->isVisible());
  }

  void aLongLegendScrollsWithItsGrid() {
    test::TempDir data;
    DiagramRequest request = Binary();
    request.roles = {0, kRock, kRock, 0};
    // 600 rows in 60 classes give a legend longer than its column.
    Fixture f(request, {1280, 800}, WriteCloud(data.path(), 600, 60));
    QVERIFY(f.ready);
    f.Tool(Step3Window::Symbols);
    f.Tool(Step3Window::Colors);
    auto* names = f.Find<QListWidget>("BoxSymshowScreen");
    QCOMPARE(names->count(), 60);
    // Both panels share the column below the tools: neither shows every class.
    QVERIFY(f.Find("PanelCol")->geometry().bottom() <= f.View().DiagramRect.Bottom);
    // The row at the list's bottom edge is not the 60th, so the list cannot show every class at
    // once.
    QVERIFY(names->indexAt(QPoint(2, names->viewport()->height() - 2)).row() < 59);
    QWidget* grid = f.Find("DrawSymbolItemsScreen");
    // The grid's picture before scrolling; a different picture after scrolling shows that the grid
    // follows the list.
    const QImage top = grid->grab().toImage();
    names->scrollToBottom();
    QVERIFY(names->indexAt(QPoint(2, 2)).row() > 0);
    QVERIFY(grid->grab().toImage() != top);
  }

  void theButtons() {
    Fixture f(Binary());
    QVERIFY(f.ready);
    auto* help = f.Find<QPushButton>("Help");
    // The help text shows only while the button is held down.
    QTest::mousePress(help, Qt::LeftButton);
    QVERIFY(f.Find("LabelHelp")->isVisible());
    QCOMPARE(f.Find<QLabel>("LabelHelp")->text(), QString("On mouse down select an area"));
    QTest::mouseRelease(help, Qt::LeftButton);
    QVERIFY(!f.Find("LabelHelp")->isVisible());

    f.Tool(Step3Window::Resize);
    // New Diag asks for a new diagram once and closes the open limits box.
    QSignalSpy back(&f.form, &Step3Window::newDiagramRequested);
    f.Click("ButtonNext");
    QCOMPARE(back.count(), 1);
    QVERIFY(!f.Find("GroupBoxSousRectangle")->isVisible());
    QSignalSpy quit(&f.form, &Step3Window::quitRequested);
    f.Click("ButtonExit");
    QCOMPARE(quit.count(), 1);
  }

  void titleUnitsAndResize() {
    Fixture f(Binary());
    QVERIFY(f.ready);
    QCOMPARE(f.form.objectName(), QString("TForm3"));
    QCOMPARE(f.form.windowTitle(), QString("Step3: Draw Diagram"));
    QCOMPARE(f.Find<QLineEdit>("MemoTitle")->text(),
             QString::fromStdString(f.workflow.session().diagram.DiagramTitle));
    QVERIFY(f.Find("LabelUnitX")->isVisible());
    QCOMPARE(f.Find<QLabel>("LabelUnitX")->text(),
             QString::fromStdString(f.workflow.UnitLabel(DiagramWorkflow::Axis::X)));
    const PixelRect before = f.View().DiagramRect;
    // The surface image follows the window size, and the smaller height raises the diagram's
    // bottom.
    f.form.resize(1000, 640);
    QCoreApplication::processEvents();
    QCOMPARE(f.form.surface().image().size(), QSize(1000, 640));
    QVERIFY(f.View().DiagramRect.Bottom < before.Bottom);
    QVERIFY(f.View().DiagramRect.Right <= 1000);
    // The buttons follow the diagram's right edge.
    QCOMPARE(f.Find("ButtonExit")->geometry().right() + 1, f.View().DiagramRect.Right - 4);
  }

  void aGridShowsUnderTheDiagramWithItsName() {
    DiagramRequest request = Binary();
    // Na2O+K2O against SiO2, the axes the TAS grid is loaded onto.
    request.y = "Na2O+K2O";
    Fixture f(request);
    QVERIFY(f.ready);
    QVERIFY(!f.Find("LabelGridName")->isVisible());
    // The grid panel loads it through the workflow and redraws.
    QVERIFY(f.workflow.LoadGrid("TAS").ok());
    f.form.RedrawDiagram();
    QVERIFY(f.Find("LabelGridName")->isVisible());
    QVERIFY(f.Find<QLabel>("LabelGridName")->text().contains("TAS"));
    // The diagram is drawn on white, over the grid's lines.
    const PixelRect& fr = f.View().PlotFrame;
    const QImage image = f.form.surface().image();
    // A pixel just inside the frame's top-left is white, and dark pixels along the frame's middle
    // row show the grid's lines.
    QCOMPARE(image.pixelColor(fr.Left + 3, fr.Top + 5), QColor(Qt::white));
    int dark = 0;
    for (int x = fr.Left + 2; x < fr.Right - 2; ++x)
      dark += image.pixelColor(x, (fr.Top + fr.Bottom) / 2).lightness() < 128;
    QVERIFY(dark > 0);
    // "New Diag" unloads it with the rest of the tools' state.
    f.Click("ButtonNext");
    // Once "New Diag" is clicked, the session no longer has a grid loaded.
    QVERIFY(!f.workflow.session().analysis.grid.Loaded);
  }

  void fitsAndEveryCaptionShowsWhole() {
    Fixture f(Binary());
    QVERIFY(f.ready);
    f.form.resize(1280, 800);
    f.Tool(Step3Window::Resize);
    f.Tool(Step3Window::Symbols);
    QCoreApplication::processEvents();
    // The legend and the box stand side by side.
    QVERIFY(
        !f.Find("PanelSym")->geometry().intersects(f.Find("GroupBoxSousRectangle")->geometry()));
    // Joining to an empty string means that nothing fell short of its size.
    QCOMPARE(Unfit(f.form).join(", "), QString());
    // Everything the keyboard works is on the Tab chain.
    QApplication::setActiveWindow(&f.form);
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    QCOMPARE(test::UnreachedByTab(f.form).join(", "), QString());
  }
};

}  // namespace qvx

// Builds the application and runs every private slot of Step3Test.
QTEST_MAIN(qvx::Step3Test)
#include "step3_test.moc"
