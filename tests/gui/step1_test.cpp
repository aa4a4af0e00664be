/*
 * These tests drive the Step 1 window through its named controls, as a user would. Each fixture
 * installs defaults into a fresh temporary root, builds a workflow over scripted dialogs, and
 * shows a new window. Test files are written into the temporary directory and handed to the window
 * through its data file chooser before Start is clicked. Assertions then read control visibility,
 * the scripted messages, files left under the root, and the table the session read. ProbeDialogs
 * lets a test inspect the window at the moment a question is asked, before the window reacts to
 * the answer.
 */
#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <fstream>
#include <functional>

#include "app/dialogs.h"
#include "app/files.h"
#include "app/install.h"
#include "import/examples.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "step1/step1_window.h"
#include "support/temp_dir.h"
#include "support/xls_writer.h"

namespace qvx {

namespace {

// Scripted answers, with a look at the window while a question is open.
class ProbeDialogs : public ScriptedDialogs {
 public:
  // The hook runs before the scripted answer is taken. It therefore sees the window as it was
  // while the question was open.
  Answer Ask(Question question, std::string_view caption, std::string_view text,
             Buttons buttons) override {
    if (onMessage) onMessage(caption, text);
    return ScriptedDialogs::Ask(question, caption, text, buttons);
  }
  std::function<void(std::string_view, std::string_view)> onMessage;
};

// One fresh window on an installed root.
struct Fixture {
  // The members are built in declaration order. dir exists before Install writes into it, and root
  // is set before the workflow is made. session is bound only after the workflow exists.
  Fixture() : root(Install(dir / "root")), workflow(root, dialogs), form(workflow) { form.show(); }
  static std::filesystem::path Install(const std::filesystem::path& r) {
    Paths paths;
    SetRootPaths(paths, r);
    RunFlags flags;
    // Defaults are installed with default RunFlags. The root is returned so the constructor can
    // use it in its initializer list.
    InstallDefaults(paths, flags);
    return r;
  }
  QString Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps "\r\n" as written. The temporary stream is closed at the end of the
    // statement, so the file is complete before its path is returned.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return QString::fromStdString((dir / name).string());
  }
  void Choose(const QString& path) {
    // Any path can be given, including an empty one, which is what the cancelled-dialog test
    // passes.
    form.SetDataFileChooser([path](const QString&) { return path; });
    QTest::mouseClick(Button("Button1StartNewSet"), Qt::LeftButton);
  }
  template <class T = QWidget>
  T* Find(const char* name) {
    return form.findChild<T*>(name);
  }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
  // A click on the item's button (a radio button takes clicks on its indicator and text).
  void ClickItem(int item) {
    auto* radio = Find<QRadioButton>(qPrintable(QString("RadioGroup_IF_F_Item%1").arg(item)));
    // The click lands 6 px in at half height, on the indicator that a radio button accepts.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }
  bool StartButtonsVisible() {
    return Button("Button1StartNewSet")->isVisible() &&
           Button("Button2StartMemorizedSet")->isVisible() &&
           Button("Button3QuitQuorvix")->isVisible();
  }

  test::TempDir dir;
  std::filesystem::path root;
  ProbeDialogs dialogs;
  DiagramWorkflow workflow;
  Session& session = workflow.session();
  Step1Window form;
};

}  // namespace

class Step1Test : public QObject {
  Q_OBJECT
 private slots:
  void controlsCarryTheirNamesAndCaptions() {
    Fixture f;
    QCOMPARE(f.Button("Button1StartNewSet")->text(), QString("Start with a new set of data"));
    QCOMPARE(f.Button("ButtonRebelotte")->text(), QString("Escape"));
    QCOMPARE(f.Button("ButtonExitXLSFile")->text(), QString("Exit ExcelFile"));
    const char* items[] = {
        "Line Containing Names-items and variables is known, Enter its N\u00b0 :",
        "Run an automatic research of Name items and Variables", "Cancel the procedure...", "Help"};
    for (int i = 0; i < 4; ++i)
      QCOMPARE(f.Find<QRadioButton>(qPrintable(QString("RadioGroup_IF_F_Item%1").arg(i)))->text(),
               QString::fromUtf8(items[i]));
    // These controls need only exist; many of them are hidden at this point.
    for (const char* name : {"ListBoxHeadFile1", "EditSelectedFilename", "Panel_IF_F",
                             "MemoEnterNbLines_IF_F", "MemoHelp", "PanelMumberNameItems",
                             "MemoNumberNameItems", "PleaseWait", "PleaseOnlyClick", "Image1"})
      QVERIFY2(f.Find(name), name);
    QVERIFY(f.Find<QPlainTextEdit>("MemoHelp")->toPlainText().contains("43*\t2\tTho"));
  }

  void automaticSearchShowsTheReportAndYesHandsOver() {
    Fixture f;
    QStringList shown;
    bool listVisible = false;
    // Only the "File Format :" question is inspected. The list's visibility and rows are saved
    // then, because the window hides once the data are accepted.
    f.dialogs.onMessage = [&](std::string_view caption, std::string_view) {
      if (caption != "File Format :") return;
      auto* list = f.Find<QListWidget>("ListBoxHeadFile1");
      listVisible = list->isVisible();
      for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    };
    QSignalSpy accepted(&f.form, &Step1Window::dataAccepted);
    // No answer is queued, so the report is answered by the scripted default, under which the data
    // are accepted.
    f.Choose(f.Write("help.txt", HelpExampleTable()));
    QVERIFY(f.Find("Panel_IF_F")->isVisible());
    QVERIFY(f.Find("EditSelectedFilename")->isVisible());
    QVERIFY(!f.Button("Button1StartNewSet")->isVisible());
    QVERIFY(f.Button("Button3QuitQuorvix")->isVisible());
    f.ClickItem(1);
    QVERIFY(listVisible);
    // value(6) gives an empty string when fewer than seven rows were shown, so the comparison
    // fails instead of reading out of range.
    QCOMPARE(shown.value(6), QString::fromUtf8("TOTAL is present as the 7\u00b0 variable"));
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(f.session.table.SampleCount(), 7);
    QVERIFY(!f.form.isVisible());
    QVERIFY(!f.form.NormalisationListNames().empty());
  }

  void rejectingTheReportReturnsToTheStartButtons() {
    Fixture f;
    // Answering No to the report returns to the start buttons. It also leaves no Temp.txt and no
    // samples.
    f.dialogs.Queue(Answer::No);
    f.Choose(f.Write("help.txt", HelpExampleTable()));
    f.ClickItem(1);
    QVERIFY(f.StartButtonsVisible());
    QVERIFY(!f.Find("Panel_IF_F")->isVisible());
    QVERIFY(!f.Find("EditSelectedFilename")->isVisible());
    QVERIFY(!std::filesystem::exists(f.root / "Exe" / "Temp.txt"));
    QCOMPARE(f.session.table.SampleCount(), 0);
  }

  void knownLineModeTakesTheTypedValuesOnEnter() {
    Fixture f;
    f.Choose(f.Write("help.txt", HelpExampleTable()));
    f.ClickItem(0);
    auto* line = f.Find<QLineEdit>("MemoEnterNbLines_IF_F");
    QVERIFY(line->isVisible());
    QTest::keyClicks(line, "x");
    // Return on "x" clears the field and opens nothing. Typing "2" opens nothing either until
    // Return is pressed.
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(line->text().isEmpty());
    QVERIFY(!f.Find("PanelMumberNameItems")->isVisible());
    QTest::keyClicks(line, "2");
    QVERIFY(!f.Find("PanelMumberNameItems")->isVisible());  // nothing without Enter
    QTest::keyClick(line, Qt::Key_Return);
    auto* names = f.Find<QLineEdit>("MemoNumberNameItems");
    QVERIFY(names->isVisible());
    QTest::keyClicks(names, "2");
    QTest::keyClick(names, Qt::Key_Return);
    QCOMPARE(f.session.table.header.NameItemCount, 2);
    QCOMPARE(f.session.table.header.VariableCount, 10);
    QCOMPARE(f.session.table.SampleCount(), 7);
  }

  void tooManyNameItemsAreRefusedAndHeaderModeStays() {
    Fixture f;
    f.Choose(f.Write("help.txt", HelpExampleTable()));
    f.ClickItem(0);
    QTest::keyClicks(f.Find<QLineEdit>("MemoEnterNbLines_IF_F"), "2");
    QTest::keyClick(f.Find<QLineEdit>("MemoEnterNbLines_IF_F"), Qt::Key_Return);
    QTest::keyClicks(f.Find<QLineEdit>("MemoNumberNameItems"), "40");
    QTest::keyClick(f.Find<QLineEdit>("MemoNumberNameItems"), Qt::Key_Return);
    QVERIFY(f.dialogs.Saw("exceeds the 12 cells of line 2"));
    QVERIFY(f.Find("Panel_IF_F")->isVisible());
    QVERIFY(!f.dialogs.Saw("Format is Ok"));
  }

  void cancelledDialogLeavesEscapeWhichRestoresTheButtons() {
    Fixture f;
    // A chooser that returns an empty path hides the start buttons and shows only Escape.
    f.Choose(QString());
    QVERIFY(!f.Button("Button1StartNewSet")->isVisible());
    QVERIFY(f.Button("ButtonRebelotte")->isVisible());
    QTest::mouseClick(f.Button("ButtonRebelotte"), Qt::LeftButton);
    QVERIFY(f.StartButtonsVisible());
    QVERIFY(!f.Button("ButtonRebelotte")->isVisible());
  }

  void unknownSuffix_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("quit");
    // The answers are stored as int and cast back with Answer(...) when queued. Yes then Yes keeps
    // the file as Excel text and opens the panel; No then No requests a quit.
    QTest::newRow("excel text") << int(Answer::Yes) << int(Answer::Yes) << true << false;
    QTest::newRow("neither") << int(Answer::No) << int(Answer::No) << false << true;
  }
  void unknownSuffix() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, panel);
    QFETCH(bool, quit);
    Fixture f;
    f.dialogs.Queue(Answer(first));
    f.dialogs.Queue(Answer(second));
    QSignalSpy quitSpy(&f.form, &Step1Window::quitRequested);
    f.Choose(f.Write("table.dat", HelpExampleTable()));
    // Whatever the answers, the first question about an unknown suffix is whether the file is
    // Excel text.
    QCOMPARE(f.dialogs.Messages().front().text, std::string("Is this file an Excel TextFile?"));
    QCOMPARE(f.Find("Panel_IF_F")->isVisible(), panel);
    QCOMPARE(quitSpy.count(), quit ? 1 : 0);
  }

  void cancelTheProcedureOffersTheChoiceAgain() {
    Fixture f;
    f.Choose(f.Write("help.txt", HelpExampleTable()));
    // Item 2 asks to cancel, under the caption "Format Dectection" as the window spells it. Unlike
    // rejecting the report, it keeps the panel and the working copy Temp.txt.
    f.ClickItem(2);
    QVERIFY(f.dialogs.Saw("Cancel"));
    QCOMPARE(f.dialogs.Messages().back().caption, std::string("Format Dectection"));
    QVERIFY(f.Find("Panel_IF_F")->isVisible());
    QVERIFY(std::filesystem::exists(f.root / "Exe" / "Temp.txt"));
  }

  void helpShowsOnItemThreeAndWhileTheBackgroundIsPressed() {
    Fixture f;
    auto* help = f.Find("MemoHelp");
    // Help shows only while Image1 is held down. Item 3 also shows it, and any other item hides it
    // again.
    QTest::mousePress(f.Find("Image1"), Qt::LeftButton);
    QVERIFY(help->isVisible());
    QTest::mouseRelease(f.Find("Image1"), Qt::LeftButton);
    QVERIFY(!help->isVisible());
    f.Choose(f.Write("help.txt", HelpExampleTable()));
    f.ClickItem(3);
    QVERIFY(help->isVisible());
    f.ClickItem(0);
    QVERIFY(!help->isVisible());
  }

  void nativeFileGoesStraightToTheReport() {
    Fixture f;
    // A .xlo file already holds title, header line and name count, so no radio item is needed
    // before "Format is Ok".
    f.Choose(f.Write("basalt.xlo", "T\r\n1\r\nName\r\n2\r\nSiO2 Zr\r\nA\t50\t100\r\n"));
    QVERIFY(f.dialogs.Saw("Format is Ok"));
    QCOMPARE(f.session.table.SampleCount(), 1);
  }

  void workbookSelectionBecomesTheWorkingCopy() {
    Fixture f;
    // Cells are given as zero-based row and column. Row r holds "S" + r, 50 + r and 100 + r, so
    // model index (3, 2) shows 53.
    std::vector<test::XlsCell> cells = {{0, 0, std::string("Title")},
                                        {2, 1, std::string("Name")},
                                        {2, 2, std::string("SiO2")},
                                        {2, 3, std::string("Zr")}};
    for (int r = 3; r < 6; ++r) {
      cells.push_back({r, 1, "S" + std::to_string(r)});
      cells.push_back({r, 2, 50.0 + r});
      cells.push_back({r, 3, 100.0 + r});
    }
    f.Choose(f.Write("book.xls", test::MakeXls({{"Data", cells}})));
    QVERIFY(f.Find("PanelWorkbook")->isVisible());
    QVERIFY(f.Button("ButtonExitXLSFile")->isVisible());
    auto* view = f.Find<QTableView>("TableViewSheet");
    QCOMPARE(view->model()->data(view->model()->index(3, 2)).toString(), QString("53"));
    // The user selects B3:D5.
    view->selectionModel()->select(
        QItemSelection(view->model()->index(2, 1), view->model()->index(4, 3)),
        QItemSelectionModel::Select);
    // Rejecting the report stops the rows being read, so the files written for the selection can
    // be checked before item 1 reads them.
    f.dialogs.Queue(Answer::No);  // reject the report: the rows are then not read
    QTest::mouseClick(f.Button("ButtonExitXLSFile"), Qt::LeftButton);
    QVERIFY(f.Find("Panel_IF_F")->isVisible());
    const auto itg = ReadFileBytes(f.root / "Exe" / "Temp" / "XLSelection.Itg");
    QVERIFY(itg);
    // The selection file is compared byte for byte; the length is given because the bytes contain
    // zeros.
    QCOMPARE(*itg, std::string("\x03\0\0\0\x03\0\0\0\x02\0\0\0\x03\0\0\0", 16));
    const auto copy = ReadFileBytes(f.root / "Exe" / "Temp.txt");
    QVERIFY(copy &&
            copy->find("Name\tSiO2\tZr\r\nS3\t53\t103\r\nS4\t54\t104\r\n") != std::string::npos);
    f.ClickItem(1);
    // Of the three selected columns, Name is a name item, which leaves SiO2 and Zr as the two
    // variables.
    QCOMPARE(f.session.table.header.VariableCount, 2);
  }

  void fileDialogOffersEveryFormatTheImportReads_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("classic");  // the classic entry lists it too
    // Only .txt and .xls are in the classic entry. "A.ODS" checks that matching ignores case.
    for (const char* f : {"a.txt", "a.xls"}) QTest::newRow(f) << QString(f) << true;
    for (const char* f : {"a.csv", "a.xlo", "a.xlsx", "a.xlsm", "a.ods", "A.ODS"})
      QTest::newRow(f) << QString(f) << false;
  }
  void fileDialogOffersEveryFormatTheImportReads() {
    QFETCH(QString, file);
    QFETCH(bool, classic);
    const QStringList filters = Step1Window::DataFileFilters();
    QVERIFY(filters.size() >= 2);
    QCOMPARE(filters[0],
             QString("Qvx Appl Text File (.xls;.txt;  tabulation separ) (*.xls *.txt)"));
    QVERIFY(filters[1].endsWith("(*.txt *.csv *.xlo *.xls *.xlsx *.xlsm *.ods)"));
    // The patterns of an entry are those of its last parentheses, as the dialog reads them.
    const auto matches = [&](const QString& entry) {
      // For the classic entry, the last '(' starts "(*.xls *.txt)". mid and chopped(1) leave
      // "*.xls *.txt"; the earlier parentheses in its text are skipped.
      const QString patterns = entry.mid(entry.lastIndexOf('(') + 1).chopped(1);
      for (const QString& p : patterns.split(' ', Qt::SkipEmptyParts)) {
        // wildcardToRegularExpression anchors the pattern to the whole name, and the
        // case-insensitive option lets "A.ODS" match "*.ods".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(p),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(file).hasMatch()) return true;
      }
      return false;
    };
    QCOMPARE(matches(filters[0]), classic);
    QVERIFY(matches(filters[1]));
  }

  void damagedWorkbookGivesOneMessageAndTheStart() {
    Fixture f;
    // A workbook that cannot be opened gives exactly one message and brings back the start
    // buttons.
    f.Choose(f.Write("book.xlsx", "not a workbook"));
    QCOMPARE(f.dialogs.Messages().size(), std::size_t(1));
    QVERIFY(f.dialogs.Saw("cannot open this workbook"));
    QVERIFY(f.StartButtonsVisible());
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::Step1Test)
#include "step1_test.moc"
