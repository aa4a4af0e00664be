// Memorized profiles through the windows: a diagram saved by Step 2's "Save Profile", the
// program started again with "Start with a memorized File Profile ", and Step 2 found as it was.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/dialogs.h"
#include "app/files.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "step1/step1_window.h"
#include "step2/step2_window.h"
#include "support/temp_dir.h"

namespace qvx {

namespace {

namespace fs = std::filesystem;

// One run of the program: Step 1 hands its data over to Step 2.
struct Run {
  // The members are built in declaration order: dialogs, then workflow, then the two windows. The
  // workflow receives the scripted dialogs and both windows receive the workflow, so that order
  // must stay.
  explicit Run(const fs::path& root) : workflow(root, dialogs), step1(workflow), step2(workflow) {
    // Every DrawNow question gets No without anything being queued, so a restored or edited
    // diagram is not drawn by itself.
    dialogs.AnswerAlways(Question::DrawNow, Answer::No);
    // Step 2 is the connection's context object, so the lambda is dropped if Step 2 is destroyed.
    // Acceptance in Step 1 is the only thing that starts and shows Step 2.
    QObject::connect(&step1, &Step1Window::dataAccepted, &step2, [this] {
      step2.Start();
      step2.show();
    });
    step1.show();
  }
  template <class T = QWidget>
  T* Find(const char* name) {
    // Step 2 is searched first. A name that exists in both windows resolves to the Step 2 control.
    T* in2 = step2.findChild<T*>(name);
    return in2 != nullptr ? in2 : step1.findChild<T*>(name);
  }
  void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }
  void ClickRadio(const QString& name) {
    auto* radio = Find<QRadioButton>(qPrintable(name));
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }
  void ClickRow(const char* list, int row) {
    auto* box = Find<QListWidget>(list);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(box->item(row)).center());
  }
  // Nothing selects the old text first. The typed text joins whatever the field holds, and Return
  // commits it.
  void Type(const char* field, const QString& text) {
    auto* memo = Find<QLineEdit>(field);
    QTest::mouseClick(memo, Qt::LeftButton);
    QTest::keyClicks(memo, text);
    QTest::keyClick(memo, Qt::Key_Return);
  }
  // The automatic header search, answered Yes: the rows are read and Step 2 starts.
  void ReadWithAutomaticSearch() { ClickRadio("RadioGroup_IF_F_Item1"); }
  QString Caption(const char* button) { return Find<QPushButton>(button)->text(); }

  // These members are all tied to one run. A second Run on the same root behaves like a restart of
  // the program.
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow;
  Step1Window step1;
  Step2Window step2;
};

}  // namespace

class ProfileGuiTest : public QObject {
  Q_OBJECT

 private:
  // The temporary directory lives as long as the test object, so all slots share it. init()
  // refreshes only its contents.
  test::TempDir dir_;
  fs::path root_;
  fs::path data_;

  // A log X diagram of SiO2 and Na2O+K2O, Rock giving symbols and colours "Auto-Def", saved.
  fs::path SaveOne() {
    // Every failed step returns an empty path instead of using QVERIFY. A QVERIFY failure does a
    // plain return, which cannot compile in a function returning fs::path, so callers check the
    // result themselves.
    Run run(root_);
    // The chooser ignores the folder it is opened in and always answers with the copied data file.
    run.step1.SetDataFileChooser([this](const QString&) { return QString::fromStdString(data_); });
    run.Click("Button1StartNewSet");
    run.ReadWithAutomaticSearch();
    // If the automatic search did not hand over, Step 2 never became visible.
    if (!run.step2.isVisible()) return {};
    run.ClickRadio("RadioGroupTypeDiagItem1");
    run.Type("MemoFuncX", "SiO2");
    run.Type("MemoFuncY", "Na2O+K2O");
    run.ClickRow("ListBoxSym", 2);
    run.ClickRow("ListBoxCol", 2);
    run.Click("PanelColSym");
    run.ClickRadio("RadioGroupSymItem0");
    run.ClickRadio("RadioGroupColItem1");
    run.Click("ButtonSaveProfile2");
    // A save must change the caption of both save buttons and show the panel that carries the
    // saved path.
    if (run.Caption("ButtonSaveProfile1") != "Profile Saved" ||
        run.Caption("ButtonSaveProfile2") != "Profile Saved" ||
        !run.Find("PanelSaveProfile")->isVisible())
      return {};
    // The saved folder is read back from the label's text, the only place the window shows it.
    const fs::path folder = run.Find<QLabel>("LabelProfileSavedMemoryPath")->text().toStdString();
    // A change of the definition: the profile no longer shows it.
    run.Click("PanelDiagG");
    // Changing the diagram type after saving must restore the "Save Profile" caption and hide the
    // panel. Only then is a profile considered out of date.
    run.ClickRadio("RadioGroupTypeDiagItem0");
    if (run.Caption("ButtonSaveProfile1") != "Save Profile" ||
        run.Find("PanelSaveProfile")->isVisible())
      return {};
    return folder;
  }

  // The window as a run started from the profile shows it.
  static void VerifyRestored(Run& run) {
    // A QVERIFY failing here returns only from this helper. The calling slot is already marked
    // failed but keeps running.
    QVERIFY(run.step2.isVisible());
    QVERIFY(run.Find<QRadioButton>("RadioGroupTypeDiagItem1")->isChecked());
    QCOMPARE(run.Find<QLineEdit>("MemoFuncX")->text(), QString("SiO2"));
    QCOMPARE(run.Find<QLineEdit>("MemoFuncY")->text(), QString("Na2O+K2O"));
    QCOMPARE(run.Find<QListWidget>("ListBoxLab")->currentRow(), 0);  // "None"
    QCOMPARE(run.Find<QListWidget>("ListBoxSym")->currentRow(), 2);
    QCOMPARE(run.Find<QListWidget>("ListBoxCol")->currentRow(), 2);
    QCOMPARE(run.Find<QListWidget>("BoxSym")->count(), 4);
    QCOMPARE(run.Find<QPushButton>("ButtonSaveProfile1")->text(), QString("Save Profile"));
    QSignalSpy drawn(&run.step2, &Step2Window::drawRequested);
    // Only the explicit click on DrawButton1 requests a draw, because every DrawNow question is
    // answered No.
    run.Click("DrawButton1");
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(run.workflow.session().points.PointCount, 6);
    const DiagramDefinition& d = run.workflow.session().diagram;
    QCOMPARE(d.DiagramTitle, std::string("Na2O+K2O vs Log SiO2"));
    // At least four symbol classes must exist for index 3 to be read.
    QVERIFY(d.SymbolClasses[3].Value > 0);
  }

 private slots:
  // QtTest runs init() before each test slot. A fresh copy of the data file is made, and it is
  // removed first because a plain copy_file fails when the target already exists. Removing Memory
  // means no slot sees a profile saved by another.
  void init() {
    root_ = dir_ / "root";
    QVERIFY(EnsureInstalled(root_).ok());
    fs::create_directories(dir_ / "data");
    data_ = dir_ / "data" / "small_suite.txt";
    fs::remove(data_);
    fs::copy_file(fs::path(QVX_TEST_DATA) / "session" / "small_suite.txt", data_);
    fs::remove_all(root_ / "Memory");
  }

  void savedInStepTwoComesBackFromStepOne() {
    const fs::path folder = SaveOne();
    QVERIFY(fs::exists(folder / "Setup.Qmf"));
    // Profiles are kept in a folder named after the data file, under root/Memory.
    QCOMPARE(folder.parent_path(), root_ / "Memory" / "small_suite.txt");

    Run again(root_);
    QString startedIn;
    // The chooser records the folder it was opened in, so the test can check that profiles are
    // looked for under root/Memory.
    again.step1.SetProfileChooser([&](const QString& start) {
      startedIn = start;
      return QString::fromStdString((folder / "Setup.Qmf").string());
    });
    again.Click("Button2StartMemorizedSet");
    QCOMPARE(startedIn.toStdString(), (root_ / "Memory").string());
    again.ReadWithAutomaticSearch();
    VerifyRestored(again);
  }

  // The program goes on after the message, with a new definition on the data read.
  void aSpiderProfileWithoutItsListFileKeepsTheProgramRunning() {
    ScriptedDialogs quiet;
    // This workflow has no windows. It imports and defines a spider diagram directly, then saves
    // it as a profile.
    DiagramWorkflow saver(root_, quiet, WorkflowPolicy{true});
    QVERIFY(saver.Import({data_}).ok());
    DiagramRequest spider;
    spider.kind = DiagramKind::SpiderDataNorm;
    spider.spiderList = "C1SM89";
    spider.roles.label = 1;
    QVERIFY(saver.DefineDiagram(spider).ok());
    const Result<fs::path> saved = saver.SaveProfile();
    QVERIFY(saved.ok());
    // Removing this file from the saved profile makes the restart read a profile whose list file
    // is gone.
    fs::remove(saved.value() / "NumListRee.Spd");

    Run again(root_);
    QSignalSpy quit(&again.step2, &Step2Window::quitRequested);
    again.step1.SetProfileChooser([&](const QString&) {
      return QString::fromStdString((saved.value() / "Setup.Qmf").string());
    });
    again.Click("Button2StartMemorizedSet");
    again.ReadWithAutomaticSearch();
    // The missing file is reported, yet no quit is requested. Step 2 stays open with no diagram
    // kind chosen and the six samples still read.
    QVERIFY(again.dialogs.Saw("Quorvix stopped, File NumListRee.Spd not found"));
    QCOMPARE(quit.count(), 0);
    QVERIFY(again.step2.isVisible());
    QVERIFY(!again.workflow.session().diagram.KindChosen());
    QCOMPARE(again.workflow.session().table.SampleCount(), 6);
  }

  void aMovedDataFileIsPickedAgain() {
    const fs::path folder = SaveOne();
    QVERIFY(!folder.empty());
    const fs::path moved = dir_ / "moved.txt";
    // After the rename, the path stored in the profile no longer exists. The restart must ask for
    // the data file again and tell the user so.
    fs::rename(data_, moved);

    Run again(root_);
    again.step1.SetProfileChooser(
        [&](const QString&) { return QString::fromStdString((folder / "Setup.Qmf").string()); });
    bool asked = false;
    again.step1.SetDataFileChooser([&](const QString&) {
      asked = true;
      return QString::fromStdString(moved.string());
    });
    again.Click("Button2StartMemorizedSet");
    QVERIFY(asked);
    QVERIFY(again.dialogs.Saw("please select it again"));
    again.ReadWithAutomaticSearch();
    VerifyRestored(again);
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::ProfileGuiTest)
#include "profile_gui_test.moc"
