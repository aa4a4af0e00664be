// The symbols-and-colors panel of Step 2 driven as a user would: marking symbols and what the
// marks offer, giving and taking symbols and colors, creating and deleting lists, the new color's
// fields and scroll bars, the owner colors, and the drawn columns beside the class boxes.
#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include "app/files.h"
#include "gui/step2_fixture.h"
#include "prep/assignment.h"
#include "step2/step2_grids.h"

namespace qvx {

namespace {

// The panel open with the rocks as symbol and color classes.
struct PanelFixture : Fixture {
  explicit PanelFixture(const QString& item = "Rock") {
    Kind(DiagramKind::Binary);
    ClickVariable("ListBoxSym", item);
    ClickVariable("ListBoxCol", item);
    QTest::mouseClick(Find<QPushButton>("PanelColSym"), Qt::LeftButton);
  }
  // A cell of a drawn grid, found from the widget's size.
  void ClickCell(const char* grid, int column, int row, int columns, int rows, bool twice = false) {
    QWidget* w = Find(grid);
    const QPoint at((2 * column + 1) * (w->width() - 1) / (2 * columns),
                    (2 * row + 1) * (w->height() - 1) / (2 * rows));
    if (twice)
      QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    else
      QTest::mouseClick(w, Qt::LeftButton, {}, at);
  }
  void Mark(int position) {
    ClickCell("GridSymbols", (position - 1) % 16, (position - 1) / 16, 16, 6);
  }
  void Tick(const char* name) {
    auto* box = Find<QCheckBox>(name);
    QVERIFY2(box->isVisible(), name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  void SelectRow(const char* list, const QString& startsWith) {
    auto* box = Find<QListWidget>(list);
    const QList<QListWidgetItem*> found = box->findItems(startsWith, Qt::MatchStartsWith);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(found.first()).center());
  }
  QString ShownAction() {
    QStringList shown;
    for (const char* name : {"CheckApplySym", "CheckCreateSym", "CheckDelCurSym"})
      if (Find(name)->isVisible()) shown << name;
    return shown.join(',');
  }
  const AssignmentState& assignment() { return workflow.session().assignment; }
  const ItemClassList& colorClasses() { return workflow.session().diagram.ColorClasses; }
  const ItemClassList& symbolClasses() { return workflow.session().diagram.SymbolClasses; }
};

QColor RgbOf(const ColorRecord& c) {
  return QColor(c.Red, c.Green, c.Blue);
}

}  // namespace

class Step2ColorsTest : public QObject {
  Q_OBJECT
 private slots:
  void marksOfferTheirActionAndApplyToSelectedClasses() {
    PanelFixture f;
    QVERIFY(f.Find("PanelSetColSym")->isVisible());
    QCOMPARE(f.ShownAction(), QString("CheckDelCurSym"));
    f.Mark(1);
    QCOMPARE(f.ShownAction(), QString("CheckApplySym"));
    f.Mark(2);
    QCOMPARE(f.ShownAction(), QString("CheckCreateSym"));
    f.Mark(1);
    QCOMPARE(f.ShownAction(), QString("CheckApplySym"));
    const int symbol = f.assignment().CurrentSymbols()->Symbol(2);

    f.SelectRow("BoxSymshow", "Basalt");
    f.SelectRow("BoxSymshow", "Dacite");
    f.Tick("CheckApplySym");
    QCOMPARE(f.symbolClasses()[0].Value, symbol);  // Basalt
    QCOMPARE(f.symbolClasses()[0].Selected, 2);
    QCOMPARE(f.symbolClasses()[2].Value, symbol);  // Dacite
    QVERIFY(!f.Find<QCheckBox>("CheckApplySym")->isChecked());
    QCOMPARE(f.ShownAction(), QString("CheckDelCurSym"));
    QVERIFY(f.Find<QListWidget>("BoxSymshow")
                ->item(0)
                ->text()
                .endsWith(QString("symbol %1").arg(symbol)));

    // The selection stays: "Delete Current Symbol" takes the symbols back.
    f.Tick("CheckDelCurSym");
    QCOMPARE(f.symbolClasses()[0].Value, 0);
    QCOMPARE(f.symbolClasses()[0].Selected, 0);
    QCOMPARE(f.symbolClasses()[2].Value, 0);
  }

  void aSymbolListIsCreatedFromTheMarksAndDeleted() {
    PanelFixture f;
    f.dialogs.AnswerAlways(Question::CreateList, Answer::Yes);
    auto* lists = f.Find<QListWidget>("ListBoxSymList");
    const int before = lists->count();
    const SymbolList initial = *f.assignment().CurrentSymbols();
    f.Mark(3);
    f.Mark(1);
    f.Tick("CheckCreateSym");
    auto* name = f.Find<QLineEdit>("MemoNameSymCreated");
    QVERIFY(name->isVisible());
    QTest::keyClicks(name, "my list");
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(!name->isVisible());
    QCOMPARE(lists->count(), before + 1);
    QCOMPARE(lists->findItems("my_list", Qt::MatchExactly).size(), 1);
    const int created = FindSymbolList(f.assignment(), "my_list");
    QVERIFY(created >= 0);
    const SymbolList& list = f.assignment().symbolLists[static_cast<std::size_t>(created)];
    QCOMPARE(list.SymbolCount, 2);
    QCOMPARE(list.Symbol(1), initial.Symbol(3));  // in marking order
    QCOMPARE(list.Symbol(2), initial.Symbol(1));
    const auto file = [&f] {
      return ReadFileBytes(
                 FindCaseInsensitive(f.workflow.session().paths.ExePath / "Dat", "Initial.Sbf"))
          .value_or("");
    };
    QVERIFY(file().find("my_list") != std::string::npos);

    f.SelectRow("ListBoxSymList", "my_list");
    QVERIFY(f.Find("CheckBoxDeleteSymbolList")->isVisible());
    f.Tick("CheckBoxDeleteSymbolList");
    QCOMPARE(lists->count(), before);
    QVERIFY(file().find("my_list") == std::string::npos);
  }

  void enterAloneCancelsANewList() {
    PanelFixture f;
    const int before = f.Find<QListWidget>("ListBoxSymList")->count();
    const std::size_t said = f.dialogs.Messages().size();
    f.Mark(1);
    f.Mark(2);
    f.Tick("CheckCreateSym");
    QTest::keyClick(f.Find<QLineEdit>("MemoNameSymCreated"), Qt::Key_Return);
    QCOMPARE(f.Find<QListWidget>("ListBoxSymList")->count(), before);
    QVERIFY(MarkedPositions(f.assignment()).empty());
    QCOMPARE(f.ShownAction(), QString("CheckDelCurSym"));
    QCOMPARE(f.dialogs.Messages().size(), said);
  }

  void theNewColorFollowsItsFieldsAndScrollBars() {
    PanelFixture f;
    auto* red = f.Find<QLineEdit>("EditValRed");
    red->selectAll();
    QTest::keyClicks(red, "300");
    QCOMPARE(red->text(), QString("44"));
    QCOMPARE(f.Find<QScrollBar>("ScrollBarRed")->value(), 44);
    auto* green = f.Find<QScrollBar>("ScrollBarGreen");
    green->setFocus();
    for (int i = 0; i < 8; ++i) QTest::keyClick(green, Qt::Key_PageDown);
    QCOMPARE(f.Find<QLineEdit>("EditValGreen")->text(), QString::number(green->value()));
    QVERIFY(green->value() > 0);
    const ColorRecord& now = f.assignment().newColor;
    QCOMPARE(now.Red, 44);
    QCOMPARE(now.Green, green->value());
    QCOMPARE(f.Find<ColorSwatch>("EditColNew")->color(), RgbOf(now));
  }

  void paletteAndOwnerColorsGoToTheSelectedClasses() {
    PanelFixture f;
    f.dialogs.AnswerAlways(Question::DeleteOwnerColor, Answer::Yes);
    f.ClickCell("GridDefinedColors", 5, 7, 16, 16);
    QCOMPARE(RgbOf(f.assignment().currentColor), QColor(255, 0, 0));
    QCOMPARE(f.Find<ColorSwatch>("EditColCur")->color(), QColor(255, 0, 0));

    f.SelectRow("BoxColShow", "Andesite");
    f.Tick("CheckBoxApplyCurCol");
    QCOMPARE(RgbOf(f.colorClasses()[1].Color), QColor(255, 0, 0));
    // One item for both roles: the symbol class takes the color too.
    QCOMPARE(RgbOf(f.symbolClasses()[1].Color), QColor(255, 0, 0));
    QVERIFY(f.Find<QListWidget>("BoxColShow")->item(1)->text().startsWith("Andesite  color"));

    // Stored once as an owner color; the same color again is refused.
    f.Tick("CheckBoxCreateOwnerCurrent");
    QCOMPARE(RgbOf(f.assignment().ownerColors[0]), QColor(255, 0, 0));
    f.Tick("CheckBoxCreateOwnerCurrent");
    QCOMPARE(f.dialogs.Messages().back().text, std::string("Color Will not be saved."));
    QVERIFY(!f.assignment().ownerColors[1].Defined());
    // A double click deletes it.
    f.ClickCell("GridOwnerColors", 0, 0, 2, 16, true);
    QVERIFY(!f.assignment().ownerColors[0].Defined());
  }

  void autoOwnGivesTheListsColorsInTurn() {
    PanelFixture f;
    f.SelectRow("ListBoxColList", "Pastel");
    QVERIFY(f.Find("CheckBoxDeleteOwnerColorList")->isVisible());
    QCOMPARE(RgbOf(f.assignment().ownerColors[0]), QColor(204, 191, 242));
    f.ClickRadio("RadioGroupColItem2");
    for (std::size_t i = 0; i < f.colorClasses().size(); ++i)
      QCOMPARE(RgbOf(f.colorClasses()[i].Color), RgbOf(f.assignment().ownerColors[i]));
  }

  // Each class's cell of the drawn column sits level with its row, also when the box scrolls.
  void drawnColumnsStayLevelWithTheirBoxes() {
    PanelFixture f("Sample");
    f.ClickRadio("RadioGroupColItem1");
    auto* box = f.Find<QListWidget>("BoxColShow");
    QCOMPARE(box->count(), 6);
    box->setFixedHeight(box->sizeHintForRow(0) * 3 + 2 * box->frameWidth());
    QCoreApplication::processEvents();
    box->scrollToBottom();
    QCoreApplication::processEvents();
    QWidget* column = f.Find("DrawColorItems");
    const QImage image = column->grab().toImage();
    for (int row : {4, 5}) {
      const QRect r = box->visualItemRect(box->item(row));
      QVERIFY2(r.bottom() >= 0 && r.top() < box->viewport()->height(), "row not shown");
      const QPoint centre = column->mapFromGlobal(box->viewport()->mapToGlobal(r.center()));
      const QColor drawn = image.pixelColor(column->width() / 2 * image.devicePixelRatio(),
                                            centre.y() * image.devicePixelRatio());
      QCOMPARE(drawn, RgbOf(f.colorClasses()[static_cast<std::size_t>(row)].Color));
    }
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::Step2ColorsTest)
#include "step2_colors_test.moc"
