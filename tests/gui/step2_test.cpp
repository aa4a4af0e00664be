// The Step-2 window driven as a user would, on a real imported table: the kinds and what they
// show, expressions typed or built from the lists and operators, the draw prompt, the panels
// that say why nothing is drawn.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "gui/step2_fixture.h"

namespace qvx {

class Step2Test : public QObject {
  Q_OBJECT
 private slots:
  void eachKindShowsItsControls_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("xy");
    QTest::addColumn<bool>("z");
    QTest::addColumn<bool>("variableKind");
    for (int k = 0; k < kDiagramKindCount; ++k) {
      const auto kind = static_cast<DiagramKind>(k);
      QTest::addRow("%s", DiagramKindText(kind)) << k << (IsBinaryKind(kind) || IsTernaryKind(kind))
                                                 << IsTernaryKind(kind) << !IsSpiderKind(kind);
    }
  }
  void eachKindShowsItsControls() {
    QFETCH(int, kind);
    QFETCH(bool, xy);
    QFETCH(bool, z);
    QFETCH(bool, variableKind);
    Fixture f;
    QVERIFY(f.imported);
    f.Kind(static_cast<DiagramKind>(kind));
    QCOMPARE(static_cast<int>(f.workflow.session().diagram.Kind), kind);
    QCOMPARE(f.Find("MemoFuncX")->isVisible(), xy);
    QCOMPARE(f.Find("ListBoxY")->isVisible(), xy);
    QCOMPARE(f.Find("MemoFuncZ")->isVisible(), z);
    QCOMPARE(f.Find("RadioGroupTypeVar")->isVisible(), variableKind);
    // A binary or ternary kind chooses "Oxide" when no variable kind is chosen.
    if (variableKind) QVERIFY(f.Find<QRadioButton>("RadioGroupTypeVarItem0")->isChecked());
  }

  void typedExpressionsAskToDrawAndHandOver() {
    Fixture f;
    f.dialogs.AnswerAlways(Question::DrawNow, Answer::Yes);
    QSignalSpy draw(&f.form, &Step2Window::drawRequested);
    f.Kind(DiagramKind::Binary);
    f.Type("MemoFuncX", "SiO2");
    QVERIFY(f.Red("MemoFuncX"));
    QCOMPARE(f.Asked(Question::DrawNow), 0);
    f.Type("MemoFuncY", "MgO");
    QCOMPARE(f.Asked(Question::DrawNow), 1);
    QCOMPARE(draw.count(), 1);
    const Session& s = f.workflow.session();
    QCOMPARE(s.points.PointCount, 6);
    QCOMPARE(QString::fromStdString(s.diagram.DiagramTitle), QString("MgO vs SiO2"));
  }

  void answeringNoStaysInStepTwo() {
    Fixture f;
    f.dialogs.AnswerAlways(Question::DrawNow, Answer::No);
    QSignalSpy draw(&f.form, &Step2Window::drawRequested);
    f.Kind(DiagramKind::BinaryLogLog);
    f.Type("MemoFuncX", "SiO2");
    f.Type("MemoFuncY", "MgO");
    QCOMPARE(f.Asked(Question::DrawNow), 1);
    QCOMPARE(draw.count(), 0);
    QCOMPARE(f.workflow.session().points.PointCount, 0);
    // Draw then goes on from the definition as it stands.
    QTest::mouseClick(f.Find<QPushButton>("DrawButton1"), Qt::LeftButton);
    QCOMPARE(draw.count(), 1);
    QCOMPARE(QString::fromStdString(f.workflow.session().diagram.DiagramTitle),
             QString("Log MgO vs Log SiO2"));
  }

  void listsAndOperatorsBuildExpressions() {
    Fixture f;
    f.Kind(DiagramKind::Ternary);
    QTest::mouseClick(f.Find("MemoFuncX"), Qt::LeftButton);
    f.ClickVariable("ListBoxX", "Na2O");
    f.Operator(kOpPlus);
    QVERIFY(!f.Red("MemoFuncX"));
    f.ClickVariable("ListBoxX", "K2O");
    f.Operator(kOpConfirm);
    QCOMPARE(f.Find<QLineEdit>("MemoFuncX")->text(), QString("Na2O+K2O"));
    QVERIFY(f.Red("MemoFuncX"));
    // "log" opens a call on the variable clicked next.
    QTest::mouseClick(f.Find("MemoFuncY"), Qt::LeftButton);
    f.Operator(kOpLog);
    f.ClickVariable("ListBoxY", "SiO2");
    f.Operator(kOpClose);
    QCOMPARE(f.Find<QLineEdit>("MemoFuncY")->text(), QString("log(SiO2)"));
    // A typed expression with a ratio.
    f.Type("MemoFuncZ", "(Na2O+K2O)/Al2O3");
    QCOMPARE(f.form.definition().Field(DiagramWorkflow::FieldAxis::Z).Text,
             std::string("(Na2O+K2O)/Al2O3"));
    QVERIFY(f.form.definition().Field(DiagramWorkflow::FieldAxis::Z).Confirmed);
  }

  void aRejectedExpressionIsEmptied() {
    Fixture f;
    f.dialogs.AnswerAlways(Question::UnreadableFunction, Answer::Ok);
    QSignalSpy draw(&f.form, &Step2Window::drawRequested);
    f.Kind(DiagramKind::Binary);
    f.Type("MemoFuncX", "SiO2*/MgO");
    f.Type("MemoFuncY", "MgO");
    QCOMPARE(f.Asked(Question::UnreadableFunction), 1);
    QCOMPARE(f.Asked(Question::DrawNow), 0);
    QCOMPARE(f.Find<QLineEdit>("MemoFuncX")->text(), QString());
    QCOMPARE(draw.count(), 0);
  }

  void cancelOnARejectedExpressionEndsTheProgram() {
    Fixture f;
    f.dialogs.AnswerAlways(Question::UnreadableFunction, Answer::Cancel);
    QSignalSpy quit(&f.form, &Step2Window::quitRequested);
    QSignalSpy draw(&f.form, &Step2Window::drawRequested);
    f.Kind(DiagramKind::Binary);
    f.Type("MemoFuncX", "SiO2*/MgO");
    QCOMPARE(quit.count(), 0);
    f.Type("MemoFuncY", "MgO");
    QCOMPARE(quit.count(), 1);
    QCOMPARE(f.Asked(Question::DrawNow), 0);
    QCOMPARE(draw.count(), 0);
  }

  void anEmptyPointSetSaysSoAndStaysInStepTwo() {
    Fixture f;
    f.dialogs.AnswerAlways(Question::DrawNow, Answer::Yes);
    QSignalSpy draw(&f.form, &Step2Window::drawRequested);
    f.Kind(DiagramKind::Binary);
    f.Type("MemoFuncX", "Al2O3/(CaO-CaO)");
    f.Type("MemoFuncY", "MgO");
    QCOMPARE(f.Asked(Question::DrawNow), 1);
    QCOMPARE(draw.count(), 0);
    int congratulations = 0;
    for (const auto& m : f.dialogs.Messages()) congratulations += m.caption == "Congratulation :";
    QCOMPARE(congratulations, 1);
  }

  void drawWithoutAKindShowsTheErrorPanel() {
    Fixture f;
    QSignalSpy draw(&f.form, &Step2Window::drawRequested);
    QVERIFY(!f.Find("PanelError")->isVisible());
    QTest::mouseClick(f.Find<QPushButton>("DrawButton1"), Qt::LeftButton);
    QVERIFY(f.Find("PanelError")->isVisible());
    QCOMPARE(draw.count(), 0);
    // Choosing a kind hides it again.
    f.Kind(DiagramKind::Binary);
    QVERIFY(!f.Find("PanelError")->isVisible());
  }

  void roleListsTakeTheNameItems() {
    Fixture f;
    auto* labels = f.Find<QListWidget>("ListBoxLab");
    QCOMPARE(labels->count(), 3);  // None, Sample, Rock
    QCOMPARE(labels->item(0)->text(), QString("None"));
    f.ClickVariable("ListBoxLab", "Rock");
    const DiagramDefinition& d = f.workflow.session().diagram;
    QVERIFY(d.LabelOn);
    QCOMPARE(d.LabelItem, 2);
    QCOMPARE(static_cast<int>(d.LabelClasses.size()), 4);  // Basalt, Andesite, Dacite, Rhyolite
  }

  void anExcludedClassIsNotPlotted() {
    Fixture f;
    QSignalSpy draw(&f.form, &Step2Window::drawRequested);
    f.Kind(DiagramKind::Binary);
    f.ClickVariable("ListBoxSel", "Rock");
    auto* box = f.Find<QListWidget>("BoxSel");
    QCOMPARE(box->count(), 4);
    f.ClickVariable("BoxSel", "Basalt");
    f.dialogs.AnswerAlways(Question::DrawNow, Answer::Yes);
    f.Type("MemoFuncX", "SiO2");
    f.Type("MemoFuncY", "MgO");
    QCOMPARE(draw.count(), 1);
    int shown = 0;
    for (const PlotPoint& p : f.workflow.session().points.Points) shown += p.SelectedForPlot;
    QCOMPARE(f.workflow.session().points.PointCount, 2);  // the two basalts
    QCOMPARE(shown, 2);
  }

  void significantCharactersTakeNumbersOnly() {
    Fixture f;
    auto* memo = f.Find<QLineEdit>("MemoNumChar");
    QCOMPARE(memo->text(), QString("7"));
    memo->selectAll();
    QTest::keyClicks(memo, "x");
    QCOMPARE(memo->text(), QString("7"));
    memo->selectAll();
    QTest::keyClicks(memo, "5");
    QCOMPARE(f.workflow.session().diagram.SignificantChars, 5);
  }

  void aSpiderListWithElementsLeftOutAndAThreshold() {
    Fixture f;
    QSignalSpy draw(&f.form, &Step2Window::drawRequested);
    f.Kind(DiagramKind::SpiderDataNorm);
    QVERIFY(f.Find("ListBoxRee")->isVisible());
    QVERIFY(!f.Find("BoxReeName")->isVisible());
    auto* lists = f.Find<QListWidget>("ListBoxRee");
    const QList<QListWidgetItem*> c1 = lists->findItems("C1SM89", Qt::MatchStartsWith);
    QVERIFY(!c1.isEmpty());
    QTest::mouseClick(lists->viewport(), Qt::LeftButton, {},
                      lists->visualItemRect(c1.first()).center());
    auto* elements = f.Find<QListWidget>("BoxReeName");
    QVERIFY(elements->isVisible());
    const int count = elements->count();
    QVERIFY(count > 4);
    elements->item(0)->setSelected(false);
    elements->item(1)->setSelected(false);
    const NormalisationList& list = f.workflow.session().spider.current;
    QVERIFY(!list.Shown[1] && !list.Shown[2] && list.Shown[3]);
    auto* threshold = f.Find<QLineEdit>("MemoThresholdRee");
    threshold->selectAll();
    QTest::keyClicks(threshold, "3");
    QTest::keyClick(threshold, Qt::Key_Return);
    QCOMPARE(f.workflow.session().diagram.Threshold, 3);
    QCOMPARE(threshold->palette().color(QPalette::Text), QColor(Qt::blue));
    QTest::mouseClick(f.Find<QPushButton>("DrawButton1"), Qt::LeftButton);
    QCOMPARE(draw.count(), 1);
    QCOMPARE(static_cast<int>(f.workflow.session().points.SpiderPoints.size()), 6);
  }

  void aGridEntryFillsTheDefinition() {
    Fixture f;
    auto* grids = f.Find<QListWidget>("ListBoxGrids");
    QVERIFY(grids->count() >= 3);
    QVERIFY(!f.Find("PanelGrids")->isVisible());
    QTest::mouseClick(f.Find<QCheckBox>("CheckBoxPanelGrid"), Qt::LeftButton);
    QVERIFY(f.Find("PanelGrids")->isVisible());
    const QList<QListWidgetItem*> afm = grids->findItems("AFM : ternary", Qt::MatchStartsWith);
    QVERIFY(!afm.isEmpty());
    QCOMPARE(afm.first()->text(), QString("AFM : ternary  [ x=MgO vs y=FeO vs z=Na2O+K2O ]"));
    QTest::mouseClick(grids->viewport(), Qt::LeftButton, {},
                      grids->visualItemRect(afm.first()).center());
    QVERIFY(f.Find<QRadioButton>("RadioGroupTypeDiagItem4")->isChecked());
    QCOMPARE(f.Find<QLineEdit>("MemoFuncX")->text(), QString("MgO"));
    QCOMPARE(f.Find<QLineEdit>("MemoFuncY")->text(), QString("FeO"));
    QCOMPARE(f.Find<QLineEdit>("MemoFuncZ")->text(), QString("Na2O+K2O"));
    QVERIFY(f.Find("MemoFuncZ")->isVisible());
    QVERIFY(!f.form.definition().Field(DiagramWorkflow::FieldAxis::X).Confirmed);
  }

  void autoDefSymbolsAndColorsThenDraw() {
    Fixture f;
    QSignalSpy draw(&f.form, &Step2Window::drawRequested);
    f.Kind(DiagramKind::Binary);
    f.ClickVariable("ListBoxSym", "Rock");
    // The colors panel waits for a color item too.
    QVERIFY(f.Find("PanelCautionDiagEd")->isVisible());
    QTest::mouseClick(f.Find<QPushButton>("PanelColSym"), Qt::LeftButton);
    QVERIFY(!f.Find("PanelSetColSym")->isVisible());
    f.ClickVariable("ListBoxCol", "Rock");
    QVERIFY(!f.Find("PanelCautionDiagEd")->isVisible());
    // The andesites left out: the classes keep their symbols, the plot loses two samples.
    f.ClickVariable("BoxSym", "Basalt");
    f.ClickVariable("BoxSym", "Dacite");
    f.ClickVariable("BoxSym", "Rhyolite");
    f.ClickVariable("BoxCol", "Basalt");
    f.ClickVariable("BoxCol", "Dacite");
    f.ClickVariable("BoxCol", "Rhyolite");
    f.dialogs.AnswerAlways(Question::DrawNow, Answer::No);
    f.Type("MemoFuncX", "SiO2");
    f.Type("MemoFuncY", "MgO");
    // Without symbols the definition is not complete: Draw says why.
    QTest::mouseClick(f.Find<QPushButton>("DrawButton1"), Qt::LeftButton);
    QVERIFY(f.Find("PanelVerfLstSymColtems")->isVisible());
    QCOMPARE(draw.count(), 0);

    QTest::mouseClick(f.Find<QPushButton>("PanelColSym"), Qt::LeftButton);
    QVERIFY(f.Find("PanelSetColSym")->isVisible());
    QVERIFY(!f.Find("PanelDiagType")->isVisible());
    QVERIFY(f.Find<QListWidget>("ListBoxSymList")->count() > 0);
    f.ClickRadio("RadioGroupSymItem0");
    f.ClickRadio("RadioGroupColItem1");
    auto* shown = f.Find<QListWidget>("BoxSymshow");
    QCOMPARE(shown->count(), 4);
    QVERIFY(shown->item(0)->text().startsWith("Basalt  symbol "));
    QTest::mouseClick(f.Find<QPushButton>("DrawButton2"), Qt::LeftButton);
    QCOMPARE(draw.count(), 1);
    int plotted = 0;
    for (const PlotPoint& p : f.workflow.session().points.Points) plotted += p.SelectedForPlot;
    QCOMPARE(plotted, 4);
  }

  // At 1280 x 800 (and, run again by CTest, at twice the scale) the window fits and no caption is
  // cut; Tab reaches every control that takes input.
  void fitsAndEveryCaptionShowsWhole() {
    Fixture f;
    f.Kind(DiagramKind::Ternary);
    const auto captionsFit = [&f] {
      const QSize minimum = f.form.minimumSizeHint();
      QVERIFY2(minimum.width() <= 1280 && minimum.height() <= 800,
               qPrintable(QString("minimum %1 x %2").arg(minimum.width()).arg(minimum.height())));
      f.form.resize(1280, 800);
      QCoreApplication::processEvents();
      for (QAbstractButton* b : f.form.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty()) continue;
        QVERIFY2(b->width() >= b->sizeHint().width(),
                 qPrintable(b->objectName() + ": " + b->text()));
      }
      for (QLabel* l : f.form.findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty()) continue;
        QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()),
                 qPrintable(l->text()));
      }
    };
    captionsFit();
    QCOMPARE(f.UnreachedByTab().join(", "), QString());
    // The symbols-and-colors panel, with its list actions shown.
    f.ClickVariable("ListBoxSym", "Rock");
    f.ClickVariable("ListBoxCol", "Rock");
    QTest::mouseClick(f.Find<QPushButton>("PanelColSym"), Qt::LeftButton);
    QVERIFY(f.Find("PanelSetColSym")->isVisible());
    f.Find<QCheckBox>("CheckCreateCol")->click();
    QCoreApplication::processEvents();
    captionsFit();
    QCOMPARE(f.UnreachedByTab().join(", "), QString());
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::Step2Test)
#include "step2_test.moc"
