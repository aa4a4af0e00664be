// The store panels: the format choice, the police edited control by control, the saved
// polices, and the stored files, which must hold exactly what the panels show.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/dialogs.h"
#include "export/police_list.h"
#include "export/print_police.h"
#include "export/store.h"
#include "gui/tab_order.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "store/store_panels.h"
#include "support/temp_dir.h"

namespace qvx {

namespace fs = std::filesystem;

namespace {

const fs::path kSuite = fs::path(QVX_TEST_DATA) / "session" / "small_suite.txt";

// Reads the whole file as raw bytes, so the comparisons below are byte for byte. A file that
// cannot be opened yields an empty string rather than an error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A table imported and a diagram of that kind evaluated and drawn, in a root of its own.
struct Diagram {
  // The workflow member is built from `dir` and `dialogs`. This works only because those two are
  // declared before it, so keep that member order.
  explicit Diagram(DiagramKind kind, WorkflowPolicy policy = WorkflowPolicy{true})
      : workflow(dir / "root", dialogs, policy) {
    (void)EnsureInstalled(dir / "root");
    ready = workflow.Import({kSuite}).ok();
    DiagramRequest request;
    request.kind = kind;
    // Spider kinds take a normalisation list and element names in place of axes. The z column is
    // set only for ternary diagrams.
    if (IsSpiderKind(kind)) {
      request.spiderList = "C1SM89";
      request.spiderElements = std::vector<std::string>{"La", "Ce", "Nd", "Sm", "Eu", "Yb"};
    } else {
      request.x = "SiO2";
      request.y = "MgO";
      if (kind == DiagramKind::Ternary) request.z = "CaO";
    }
    // The symbol and the colour take the same role index.
    request.roles.symbol = 2;  // Rock
    request.roles.color = 2;
    // `&&` short-circuits. Once one step fails, the later steps are not run and `ready` stays
    // false.
    ready = ready && workflow.DefineDiagram(request).ok() &&
            workflow.AssignSymbolsAndColors({}).ok() && workflow.Evaluate().ok();
    // Draws at 900 x 700 so the store panels open on a diagram that has been drawn. The result is
    // not checked.
    workflow.FirstDrawHeadless(900, 700);
  }
  test::TempDir dir;
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow;
  bool ready = false;
};

// One fresh store window on a drawn diagram; the save dialog answers with `target`.
struct Fixture : Diagram {
  // The default policy of true is what every test uses except the one that checks the remembered
  // storing folder, which passes false.
  explicit Fixture(DiagramKind kind = DiagramKind::Binary, WorkflowPolicy policy = {true})
      : Diagram(kind, policy) {
    // Replaces the save dialog. Each call appends the filter, then the suffix, to `asked`, and the
    // folder to `folders`, so after the first store `asked[0]` is the filter and `asked[1]` the
    // suffix. It returns `target`, and an empty `target` acts as a cancelled dialog.
    panels.SetFileChooser(
        [this](const QString& folder, const QString& filter, const QString& suffix) {
          asked << filter << suffix;
          folders << folder;
          return target;
        });
    // A fixed size of 1280 x 800 gives every test the same layout. The caption test measures
    // widgets at this size.
    panels.resize(1280, 800);
    panels.show();
    panels.Open();
  }
  template <class T = QWidget>
  T* Find(const char* name) {
    // Returns null when no child has that name or it is not a `T`. Callers dereference the result
    // unchecked, so a renamed control crashes the test rather than failing it.
    return panels.findChild<T*>(QString::fromLatin1(name));
  }
  // Items 0 to 2 are the three formats; item 3 is Exit and item 4 is Help. The click lands 6
  // pixels in, on the indicator, because the layout may stretch the button wider than its text.
  void Choose(int item) {
    auto* radio = Find<QRadioButton>(qPrintable(QString("RadioGroupStoreDiagItem%1").arg(item)));
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }
  // Select-all plus Delete empties the memo first, so the typed text replaces the old value.
  // Without Return the entry stays pending, which the memo shows in red.
  void Type(const char* memo, const QString& text, bool enter = true) {
    auto* edit = Find<QLineEdit>(memo);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
  }
  // Check boxes take a click on their box, wherever the layout stretched them.
  void Click(const char* name) {
    auto* button = Find<QAbstractButton>(name);
    const bool box = qobject_cast<QCheckBox*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {},
                      box ? QPoint(6, button->height() / 2) : button->rect().center());
  }
  // Clicks the centre of the row's rectangle on the viewport, so the row must be scrolled into
  // view.
  void ClickRow(const char* list, int row) {
    auto* box = Find<QListWidget>(list);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(box->item(row)).center());
  }
  // The text colour carries the memo's state: red while an edit is pending, blue once committed,
  // black after a reset or a store.
  QColor Color(const char* memo) { return Find<QLineEdit>(memo)->palette().color(QPalette::Text); }
  QString Text(const char* memo) { return Find<QLineEdit>(memo)->text(); }
  // This is a reference into the workflow's current police, so later reads see every edit made
  // since.
  const PrintPolice& Police() { return workflow.polices().current; }
  void Store(const QString& file) {
    target = file;
    Click("ButtonStoreDiag");
  }

  // `panels` is built after the `Diagram` base, so it opens on a workflow that has already
  // imported, evaluated and drawn.
  StorePanels panels{workflow};
  QString target;
  QStringList asked, folders;
};

// Indexed by format item 0 to 2, in the same order that the item is cast to `ExportFormat` below.
const char* const kSuffix[] = {"ps", "hgl", "plt"};

}  // namespace

class StoreTest : public QObject {
  Q_OBJECT
 private slots:
  void choiceShowsThePanelsOfItsFormat_data() {
    QTest::addColumn<int>("item");
    QTest::newRow("PostScript") << 0;
    QTest::newRow("HP-GL for Word") << 1;
    QTest::newRow("HP-GL for vector applications") << 2;
  }
  void choiceShowsThePanelsOfItsFormat() {
    QFETCH(int, item);
    Fixture f;
    QVERIFY(f.ready);
    // Before any format is chosen, only the radio group shows.
    QVERIFY(f.Find("RadioGroupStoreDiag")->isVisible());
    QVERIFY(!f.Find("PanelSelectListPrintBool")->isVisible());
    f.Choose(item);
    const bool ps = item == 0;
    for (const char* name : {"PanelLabelsPS", "PanelFunctionsPS", "PanelAxesPS"})
      QCOMPARE(f.Find(name)->isVisible(), ps);
    for (const char* name : {"PanelLabels", "PanelFunctions", "PanelAxes"})
      QCOMPARE(f.Find(name)->isVisible(), !ps);
    QVERIFY(f.Find("PanelAvailableListPrint")->isVisible());
    QVERIFY(f.Find("PanelBarbsXY")->isVisible());
    QVERIFY(!f.Find("ButtonSavePolice")->isVisible());
    QVERIFY(!f.Find("ButtonDeletePrintPolice")->isVisible());
    QCOMPARE(f.Find<QListWidget>("ListBoxPrintPolices")->item(0)->text(), QString("0-Default"));
    // The word-processor format starts a new diagram at 100 x 100 mm.
    QCOMPARE(f.Text(ps ? "MemoHdiagEnterPS" : "MemoHdiagEnter"),
             QString(item == 1 ? "100" : "150"));
    QCOMPARE(f.Text("MemoFuncXEnterPS"), QString("SiO2"));

    // "Help" shows the memo, a click on it closes it; "Exit" closes everything and redraws.
    QSignalSpy redraw(&f.panels, &StorePanels::redrawRequested);
    f.Choose(4);
    QVERIFY(f.Find("MemoHelp")->isVisible());
    QVERIFY(f.Find<QLabel>("MemoHelp")->text().contains("print police"));
    QTest::mouseClick(f.Find("MemoHelp"), Qt::LeftButton);
    QVERIFY(!f.Find("MemoHelp")->isVisible());
    f.Choose(3);
    for (const char* name : {"RadioGroupStoreDiag", "PanelSelectListPrintBool",
                             "PanelAvailableListPrint", "PanelBarbsXY", "PanelBkgColor"})
      QVERIFY2(!f.Find(name)->isVisible(), name);
    QCOMPARE(redraw.count(), 2);
    // Open again: the list is not loaded again, nothing is chosen.
    f.panels.Open();
    QVERIFY(!f.Find<QRadioButton>("RadioGroupStoreDiagItem3")->isChecked());
    f.panels.HideAll();
    QVERIFY(!f.Find("RadioGroupStoreDiag")->isVisible());
  }

  // What the panels set is what the file holds: the same store made through the workflow with
  // the same fields writes the same bytes.
  void storedFileHoldsWhatThePanelsShow_data() {
    QTest::addColumn<int>("item");
    QTest::newRow("PostScript") << 0;
    QTest::newRow("HP-GL for Word") << 1;
    QTest::newRow("HP-GL for vector applications") << 2;
  }
  void storedFileHoldsWhatThePanelsShow() {
    QFETCH(int, item);
    Fixture f;
    f.Choose(item);
    const bool ps = item == 0;
    // Committed with Enter, so it reaches the police and the file.
    f.Type("MemoSymSyzeEnter", "3.5");
    // Typed without Enter: pending, not stored.
    f.Type(ps ? "MemoAxesThickEnterPS" : "MemoAxesThickEnter", "0.9", false);
    // The three clicks toggle their settings from the defaults. Switching Auto off is why the
    // reference fields hold `contourAuto=0`.
    f.Click("CheckBoxborderbarbs");
    f.Click("CheckBoxContourThickAuto");
    f.Click("CheckBoxDateYes");
    f.Click("CheckBoxTitleYes");
    // Typed without Enter, yet the stored file must still contain the title.
    f.Type("MemoTitle", "Figure One", false);
    // Any edit brings up "Save police".
    QVERIFY(f.Find("ButtonSavePolice")->isVisible());
    QSignalSpy stored(&f.panels, &StorePanels::stored);
    // The subfolder is created first so that the store can write into it.
    const fs::path file = f.dir / "out" / (std::string("fig.") + kSuffix[item]);
    fs::create_directories(file.parent_path());
    f.Store(QString::fromStdString(file.string()));
    QCOMPARE(stored.count(), 1);
    // The dialog is given the format's suffix and a filter naming the format.
    QCOMPARE(f.asked.value(1), QString(kSuffix[item]));
    QVERIFY(f.asked.value(0).contains(ps ? "PostScript" : item == 1 ? "MS Office" : "Corel"));
    QVERIFY(!f.Find("ButtonSavePolice")->isVisible());
    // Stored: no memo shows an edit any more.
    QCOMPARE(f.Color("MemoSymSyzeEnter"), QColor(Qt::black));
    const std::string written = ReadAll(file);
    QVERIFY(written.find(TodayShortDate()) != std::string::npos);
    QVERIFY(written.find("Figure One") != std::string::npos);
    // A store also writes a heading file beside the figure.
    QVERIFY(fs::exists(HeadingPath(file)));

    // A fresh diagram exported through the workflow with the same fields must give identical
    // bytes. This ties the panels to the police fields rather than to one output.
    Diagram reference(DiagramKind::Binary);
    ExportRequest request;
    request.target = reference.dir / (std::string("ref.") + kSuffix[item]);
    // This relies on the `ExportFormat` values following the radio item order 0 to 2.
    request.format = static_cast<ExportFormat>(item);
    request.policeFields = SplitPoliceFields(
        "symbolSize=3.5,borderHalf=1,borderBarbs=1,contourAuto=0,dateOn=1,titleOn=1,"
        "title=Figure One");
    QVERIFY(reference.workflow.Export(request).ok());
    QVERIFY(ReadAll(request.target) == written);
    // And the settings did change the file.
    Diagram plain(DiagramKind::Binary);
    request.target = plain.dir / (std::string("plain.") + kSuffix[item]);
    request.policeFields = SplitPoliceFields("title=Figure One,titleOn=1");
    QVERIFY(plain.workflow.Export(request).ok());
    QVERIFY(ReadAll(request.target) != written);
  }

  // Each row gives the memo, what is typed, the text shown after Return, the memo's colour then,
  // and the police field's value afterwards. For example, "abc" in the symbol size shows "2" in
  // black and leaves 3.0.
  void numericMemoProtocol_data() {
    QTest::addColumn<QByteArray>("memo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("value");
    QTest::newRow("a number is committed") << QByteArray("MemoSymSyzeEnter") << "3.5"
                                           << "3.5" << QColor(Qt::blue) << 3.5;
    QTest::newRow("no number resets") << QByteArray("MemoSymSyzeEnter") << "abc"
                                      << "2" << QColor(Qt::black) << 3.0;
    QTest::newRow("a negative size is no size") << QByteArray("MemoSymSyzeEnter") << "-1"
                                                << "2" << QColor(Qt::black) << 3.0;
    QTest::newRow("label size") << QByteArray("MemoLabPoliceSizePS") << "x"
                                << "8.0" << QColor(Qt::black) << 6.0;
    QTest::newRow("barb label size") << QByteArray("MemoAxesLabelBarbsPoliceSizePS") << "12"
                                     << "12" << QColor(Qt::blue) << 12.0;
    QTest::newRow("barb length") << QByteArray("MemoAxesBarbsHeightEnterPS") << "?"
                                 << "4.0" << QColor(Qt::black) << 3.0;
    QTest::newRow("barb length committed") << QByteArray("MemoAxesBarbsHeightEnterPS") << "5"
                                           << "5" << QColor(Qt::blue) << 5.0;
  }
  void numericMemoProtocol() {
    QFETCH(QByteArray, memo);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QColor, color);
    QFETCH(double, value);
    Fixture f;
    f.Choose(0);
    // Maps the memo to its police field. Any memo not named here falls through to `psBarbVLength`.
    const auto field = [&f, &memo] {
      const PrintPolice& p = f.Police();
      return memo == "MemoSymSyzeEnter"                 ? p.symbolSize
             : memo == "MemoLabPoliceSizePS"            ? p.labelPoliceSize
             : memo == "MemoAxesLabelBarbsPoliceSizePS" ? p.barbLabelPoliceSize
                                                        : p.psBarbVLength;
    };
    const double before = field();
    // Typed without Enter, so the memo turns red and the field keeps its old value.
    f.Type(memo.constData(), typed, false);
    QCOMPARE(f.Color(memo.constData()), QColor(Qt::red));
    QCOMPARE(field(), before);
    QTest::keyClick(f.Find<QLineEdit>(memo.constData()), Qt::Key_Return);
    QCOMPARE(f.Text(memo.constData()), shown);
    QCOMPARE(f.Color(memo.constData()), color);
    QCOMPARE(field(), value);
    // The PostScript barb length also sets `hpBarbLabelHeight` and the HP-GL memo. A rejected
    // entry leaves the HP-GL memo at "3".
    if (memo == "MemoAxesBarbsHeightEnterPS") {
      // One value for both formats: the HP-GL twin and its field follow.
      QCOMPARE(f.Police().hpBarbLabelHeight, value);
      QCOMPARE(f.Text("MemoAxesBarbsHeightEnter"), color == Qt::blue ? shown : QString("3"));
    }
  }

  // The automatic thickness is size × 0.02 + 0.03, taken only when Auto is switched on or
  // restored. Size 4 gives 0.11, and size 6 gives 0.15.
  void contourFollowsTheSizeWhenAutoIsSwitchedOn() {
    Fixture f;
    f.Choose(0);
    QCOMPARE(f.Text("MemoContourThickEnter"), QString("Auto"));
    f.Type("MemoSymSyzeEnter", "4");
    // Switching Auto off keeps 0.09 as a fixed thickness.
    f.Click("CheckBoxContourThickAuto");  // off
    QCOMPARE(f.Police().contourThickness, 0.09);
    f.Click("CheckBoxContourThickAuto");  // on again, from the size of now
    QVERIFY(qFuzzyCompare(f.Police().contourThickness, 0.11));
    QCOMPARE(f.Text("MemoContourThickEnter"), QString("Auto"));
    f.Type("MemoSymSyzeEnter", "6");
    // A size typed while Auto is on leaves the thickness unchanged until Auto is switched on
    // again.
    QVERIFY(qFuzzyCompare(f.Police().contourThickness, 0.11));
    // A number typed takes Auto off; a word that is no number brings it back.
    f.Type("MemoContourThickEnter", "0.2");
    QVERIFY(!f.Police().contourAuto);
    QCOMPARE(f.Police().contourThickness, 0.2);
    QVERIFY(!f.Find<QCheckBox>("CheckBoxContourThickAuto")->isChecked());
    f.Type("MemoContourThickEnter", "thin");
    QVERIFY(f.Police().contourAuto);
    QVERIFY(qFuzzyCompare(f.Police().contourThickness, 6 * 0.02 + 0.03));
    // Neither entry is committed, so Auto stays on from the word typed before.
    f.Type("MemoContourThickEnter", "1", false);
    f.Type("MemoContourThickEnter", "auto", false);
    QVERIFY(f.Police().contourAuto);
  }

  // With 5 decades, height = module × 5: 50 gives 250, 60 is cut to 54 and gives 270, a height of
  // 200 gives a module of 40, and a module that is not a number resets to 50.
  void spiderModuleKeepsTheHeightOnPaper_data() {
    QTest::addColumn<QByteArray>("memo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("module");
    QTest::addColumn<double>("height");
    QTest::newRow("module 50") << QByteArray("MemoReeHeighModuleEnterPS") << "50" << 50.0 << 250.0;
    QTest::newRow("module 60 is too tall")
        << QByteArray("MemoReeHeighModuleEnterPS") << "60" << 54.0 << 270.0;
    QTest::newRow("height 200") << QByteArray("MemoVdiagEnterPS") << "200" << 40.0 << 200.0;
    QTest::newRow("no module resets to 50")
        << QByteArray("MemoReeHeighModuleEnterPS") << "-" << 50.0 << 250.0;
  }
  void spiderModuleKeepsTheHeightOnPaper() {
    QFETCH(QByteArray, memo);
    QFETCH(QString, typed);
    QFETCH(double, module);
    QFETCH(double, height);
    Fixture f(DiagramKind::SpiderDataNorm);
    QVERIFY(f.ready);
    f.Choose(0);
    QVERIFY(f.Find("PanelTraitMode")->isVisible());
    QVERIFY(!f.Find("PanelBarbsXY")->isVisible());
    // The range of the test data spans 5 decades, as 0.1 .. 10 000 would.
    const_cast<PrintPolice&>(f.Police()).spiderDecades = 5;
    f.Type(memo.constData(), typed);
    QCOMPARE(f.Police().spiderModuleHeight, module);
    QCOMPARE(f.Police().diagramHeight, height);
    QCOMPARE(f.Text("MemoReeHeighModuleEnterPS"), QString::number(module));
    QCOMPARE(f.Text("MemoVdiagEnterPS"), QString::number(height));
  }

  // The police file is written before any panels exist. `Fixture` opens in its constructor, so the
  // list would already be loaded before the file could be written.
  void ternaryTakesTheSmallerSide() {
    Diagram setup(DiagramKind::Ternary);
    PrintPolice wide;
    wide.diagramHeight = 120;
    fs::create_directories(PoliceFilePath(setup.dir / "root").parent_path());
    std::ofstream(PoliceFilePath(setup.dir / "root"), std::ios::binary) << SerializePolice(wide);
    StorePanels panels(setup.workflow);
    panels.show();
    panels.Open();
    auto* item = panels.findChild<QRadioButton*>("RadioGroupStoreDiagItem0");
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    const PrintPolice& p = setup.workflow.polices().current;
    // The ternary takes the smaller side for both the width and the height.
    QCOMPARE(p.diagramWidth, 120.0);
    QCOMPARE(p.diagramHeight, 120.0);
    auto* triangle = panels.findChild<QLabel*>("LabelAffichHTriPS");
    QVERIFY(triangle->isVisible());
    // The triangle's height is side × √3 / 2: 120 gives 103.92, and 100 gives 86.6.
    QCOMPARE(triangle->text(), QString("103.92"));
    QVERIFY(panels.findChild<QWidget*>("MemoFuncZEnterPS")->isVisible());
    QVERIFY(!panels.findChild<QWidget*>("MemoVdiagEnterPS")->isVisible());
    // A width typed keeps the triangle equilateral.
    auto* width = panels.findChild<QLineEdit*>("MemoHdiagEnterPS");
    // The typed text replaces the selection, so no Delete key is needed here.
    width->selectAll();
    QTest::keyClicks(width, "100");
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(p.diagramHeight, 100.0);
    QCOMPARE(triangle->text(), QString("86.6"));
  }

  // Yes/No boxes act as exclusive pairs. With Square on, the height follows the width.
  void checkBoxGroupsAndSquare() {
    Fixture f;
    f.Choose(1);
    QVERIFY(f.Find("PanelXversusY")->isVisible());
    QVERIFY(f.Find<QCheckBox>("CheckBoxSquareYes")->isChecked());
    // With Square off, the height of 80 is kept apart from the width of 100.
    f.Click("CheckBoxSquareNo");
    QVERIFY(!f.Police().square);
    QVERIFY(!f.Find<QCheckBox>("CheckBoxSquareYes")->isChecked());
    f.Type("MemoVdiagEnter", "80");
    QCOMPARE(f.Police().diagramHeight, 80.0);
    QCOMPARE(f.Police().diagramWidth, 100.0);
    // Switching Square back on pulls the height to the width of 100. A later width of 120 carries
    // the height along and marks the height memo blue.
    f.Click("CheckBoxSquareYes");
    QCOMPARE(f.Police().diagramHeight, 100.0);
    f.Type("MemoHdiagEnter", "120");
    QCOMPARE(f.Police().diagramHeight, 120.0);
    QCOMPARE(f.Color("MemoVdiagEnter"), QColor(Qt::blue));
    // Unchecking the checked box of a group has no lasting effect.
    f.Click("CheckBoxBorderComplete");
    QVERIFY(f.Find<QCheckBox>("CheckBoxBorderComplete")->isChecked());
    QVERIFY(!f.Police().borderHalf);
    // A monochrome diagram prints no list of colours.
    QVERIFY(!f.Police().monochrome);
    // Monochrome clears the palette choice and forces the colour list off, even after its Yes box
    // is clicked.
    f.Click("CheckBoxColMonoChr");
    QVERIFY(f.Police().monochrome);
    QVERIFY(!f.Find<QCheckBox>("CheckBoxColPalette")->isChecked());
    f.Click("CheckBoxListColYes");
    QVERIFY(!f.Police().colorListOn);
    QVERIFY(f.Find<QCheckBox>("CheckBoxListColNo")->isChecked());
  }

  void policesSavedSelectedAndDeleted() {
    Fixture f;
    f.Choose(0);
    // A `QVERIFY` inside this lambda returns only from the lambda. The failure is recorded, but
    // the test goes on.
    const auto save = [&f](const QString& name) {
      f.Click("ButtonSavePolice");
      QVERIFY(f.Find("MemoSaveNamePolice")->isVisible());
      QVERIFY(!f.Find("ButtonStoreDiag")->isVisible());
      f.Type("MemoSaveNamePolice", name, false);
      f.Click("ButtonSaveOk");
      QVERIFY(!f.Find("MemoSaveNamePolice")->isVisible());
      QVERIFY(f.Find("ButtonStoreDiag")->isVisible());
    };
    f.Type("MemoSymSyzeEnter", "5");
    save("zeta");
    f.Type("MemoSymSyzeEnter", "2");
    save("alpha");
    auto* list = f.Find<QListWidget>("ListBoxPrintPolices");
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    // Saved names come back capitalised and sorted, numbered after "0-Default", which keeps row 0.
    QCOMPARE(lines, QStringList({"0-Default", "1-Alpha", "2-Zeta"}));
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(f.Find<QLabel>("LabelPoliceName")->text(), QString("Alpha"));
    // The police file holds one fixed-size record per police, the default included: three here.
    QCOMPARE(fs::file_size(PoliceFilePath(f.dir / "root")), 3 * kPoliceRecordSize);

    // Row 2 is "Zeta", saved with size 5.
    f.ClickRow("ListBoxPrintPolices", 2);
    QCOMPARE(f.Police().symbolSize, 5.0);
    QCOMPARE(f.Text("MemoSymSyzeEnter"), QString("5"));
    QVERIFY(f.Find("ButtonDeletePrintPolice")->isVisible());
    // The keyboard chooses too.
    list->setFocus();
    // Up then Return moves from row 2 to row 1 and loads it.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(f.Find<QLabel>("LabelPoliceName")->text(), QString("Alpha"));
    f.ClickRow("ListBoxPrintPolices", 0);
    // The default police on row 0 cannot be deleted.
    QVERIFY(!f.Find("ButtonDeletePrintPolice")->isVisible());
    f.ClickRow("ListBoxPrintPolices", 2);
    // Deleting "Zeta" leaves two rows and selects "Alpha" (size 2), and the file shrinks to two
    // records.
    f.Click("ButtonDeletePrintPolice");
    QCOMPARE(list->count(), 2);
    QCOMPARE(f.Police().symbolSize, 2.0);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(fs::file_size(PoliceFilePath(f.dir / "root")), 2 * kPoliceRecordSize);
    // An edit in the middle of a name entry closes it and gives "Store Diag" back.
    f.Click("ButtonSavePolice");
    f.Click("CheckBoxTitleYes");
    QVERIFY(f.Find("ButtonStoreDiag")->isVisible());
    QVERIFY(!f.Find("ButtonSaveOk")->isVisible());
  }

  void aFolderThatCannotBeWrittenLeavesNoFile() {
    Fixture f;
    f.Choose(0);
    // A plain file stands where a folder would be needed, so no path beneath it can be created.
    const fs::path blocker = f.dir / "not-a-folder";
    std::ofstream(blocker) << "x";
    QSignalSpy stored(&f.panels, &StorePanels::stored);
    const std::size_t said = f.dialogs.Messages().size();
    f.Store(QString::fromStdString((blocker / "fig.ps").string()));
    QCOMPARE(stored.count(), 0);
    QVERIFY(f.dialogs.Messages().size() > said);
    QVERIFY(QString::fromStdString(f.dialogs.Messages().back().text).contains("cannot create"));
    // The blocking file keeps its single byte.
    QCOMPARE(ReadAll(blocker), std::string("x"));
    // A cancelled dialog writes nothing either.
    f.Store({});
    QCOMPARE(stored.count(), 0);
    // The panels still store afterwards.
    f.Store(QString::fromStdString((f.dir / "fig.ps").string()));
    QCOMPARE(stored.count(), 1);
    QVERIFY(fs::file_size(f.dir / "fig.ps") > 0);
  }

  // The program (not a headless run) keeps the folder of the last store for the next dialog
  // and records it in the path file.
  void theStoringFolderIsRemembered() {
    // The false policy makes the workflow record the storing folder.
    Fixture f(DiagramKind::Binary, WorkflowPolicy{false});
    QVERIFY(f.ready);
    f.Choose(2);
    QVERIFY(f.Find("ButtonStoreDiag")->isVisible());
    const fs::path folder = f.dir / "figures";
    fs::create_directories(folder);
    f.Store(QString::fromStdString((folder / "fig.plt").string()));
    QVERIFY(fs::file_size(folder / "fig.plt") > 0);
    QCOMPARE(f.workflow.session().paths.StoringPath, folder);
    // A cancelled store still shows which folder the dialog was offered.
    f.Store({});
    QCOMPARE(f.folders.last(), QString::fromStdString(folder.string()));
  }

  void colorsTieLinesAndBarbModesReachTheFile() {
    Fixture f(DiagramKind::SpiderDataNorm);
    f.Choose(0);
    f.Click("CheckBoxBkg");
    QVERIFY(f.Find("PanelBkgColor")->isVisible());
    auto* red = f.Find<QScrollBar>("ScrollBarBkgRed");
    red->setFocus();
    // Home takes the red scroll bar to 0.
    QTest::keyClick(red, Qt::Key_Home);
    f.Type("EditBkgGreen", "300", false);
    QCOMPARE(f.Text("EditBkgGreen"), QString("44"));
    f.Type("EditBkgBlue", "7", false);
    // A click on the new swatch applies the colour, sets the previous colour to match, switches
    // the background on and closes the panel.
    f.Click("SwatchBkgNew");
    QVERIFY(!f.Find("PanelBkgColor")->isVisible());
    QCOMPARE(f.Police().backgroundColor, (Rgb{0, 44, 7}));
    QCOMPARE(f.Police().backgroundColorPrevious, (Rgb{0, 44, 7}));
    QVERIFY(f.Police().backgroundOn);
    // Row 2 of the tie-line list sets style index 2.
    f.ClickRow("DrawTraitItems", 2);
    QCOMPARE(TieLineStyleIndex(f.Police()), 2);
    const fs::path file = f.dir / "spider.ps";
    f.Store(QString::fromStdString(file.string()));

    Diagram reference(DiagramKind::SpiderDataNorm);
    ExportRequest request;
    request.target = reference.dir / "ref.ps";
    request.policeFields =
        SplitPoliceFields("backgroundOn=1,backgroundColour=0,44,7,tieLineStyle=2");
    QVERIFY(reference.workflow.Export(request).ok());
    QVERIFY(ReadAll(request.target) == ReadAll(file));
  }

  // A barb mode comes either from the list, which also fills the memo, or from a typed entry.
  void barbModeFromTheListOrTyped() {
    Fixture f;
    f.Choose(0);
    auto* list = f.Find<QListWidget>("ListBoxBarbmodeX");
    QVERIFY(list->count() > 1);
    f.ClickRow("ListBoxBarbmodeX", 1);
    QCOMPARE(QString::fromStdString(f.Police().barbModeX), list->item(1)->text());
    QCOMPARE(f.Text("MemoEnterBarbModeX"), list->item(1)->text());
    f.Type("MemoEnterBarbModeY", "!.!");
    QCOMPARE(f.Police().barbModeY, std::string("!.!"));
    // "abc" is refused: the memo stays red and the police keeps "!.!".
    f.Type("MemoEnterBarbModeY", "abc");
    QCOMPARE(f.Police().barbModeY, std::string("!.!"));
    QCOMPARE(f.Color("MemoEnterBarbModeY"), QColor(Qt::red));
    const fs::path file = f.dir / "barbs.ps";
    f.Store(QString::fromStdString(file.string()));
    Diagram reference(DiagramKind::Binary);
    ExportRequest request;
    request.target = reference.dir / "ref.ps";
    // The fields are built as pairs here rather than split from a string.
    request.policeFields = {{"barbModeX", list->item(1)->text().toStdString()},
                            {"barbModeY", "!.!"}};
    QVERIFY(reference.workflow.Export(request).ok());
    QVERIFY(ReadAll(request.target) == ReadAll(file));
  }

  void fitsAndEveryCaptionShowsWhole_data() {
    QTest::addColumn<int>("item");
    QTest::newRow("PostScript") << 0;
    QTest::newRow("HP-GL") << 1;
  }
  void fitsAndEveryCaptionShowsWhole() {
    QFETCH(int, item);
    Fixture f;
    f.Choose(item);
    // Opens the extra colour panel of each format so that its controls are measured too.
    f.Click(item == 0 ? "CheckBoxBkg" : "CheckBoxLabelColor");
    // Lets the layouts settle before any widths are read.
    QCoreApplication::processEvents();
    for (QAbstractButton* b : f.panels.findChildren<QAbstractButton*>()) {
      if (!b->isVisible() || b->text().isEmpty()) continue;
      QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName() + ": " + b->text()));
    }
    for (QLabel* l : f.panels.findChildren<QLabel*>()) {
      // Wrapped labels are skipped, since their text may legitimately be narrower than its
      // single-line width.
      if (!l->isVisible() || l->text().isEmpty() || l->wordWrap()) continue;
      QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
    }
    // A picture of the panel set for the eye, when asked for.
    if (!qEnvironmentVariableIsEmpty("QVX_STORE_SHOT"))
      f.panels.grab().save(qEnvironmentVariable("QVX_STORE_SHOT") + QString::number(item) + ".png");
    // Comparing the joined list to an empty string prints the names of any unreached controls on
    // failure.
    QCOMPARE(test::UnreachedByTab(f.panels).join(", "), QString());
  }
};

}  // namespace qvx

// Creates the application object the widgets need and runs each private slot as a test, with its
// `_data` rows.
QTEST_MAIN(qvx::StoreTest)
#include "store_test.moc"
