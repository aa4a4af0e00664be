#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/install.h"
#include "frame/app_frame.h"
#include "step3/step3_surface.h"
#include "support/temp_dir.h"

namespace qvx {

class AppFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void windowsCarryTheirCaptions() {
    test::TempDir dir;
    AppFrame frame(dir / "root");
    QCOMPARE(frame.step1().windowTitle(), QString("Step 1: Select File"));
    QCOMPARE(frame.step2().windowTitle(), QString("Step 2: Select Diagram"));
    QCOMPARE(frame.step3().windowTitle(), QString("Step3: Draw Diagram"));
  }

  void emptyRootShowsInstallPanelAndInstallCreatesTheTree() {
    test::TempDir dir;
    const auto root = dir / "root";
    AppFrame frame(root);
    frame.Start();
    auto* panel = frame.step1().findChild<QWidget*>("PanelInstall");
    QVERIFY(panel);
    QVERIFY(panel->isVisible());

    auto* install = frame.step1().findChild<QPushButton*>("ButtonInstall");
    QVERIFY(install);
    QTest::mouseClick(install, Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QVERIFY(CheckInstallation(root));
    QVERIFY(std::filesystem::exists(root / "Exe/Doc/Fich_Ele.Txt"));
    for (const char* name :
         {"Button1StartNewSet", "Button2StartMemorizedSet", "Button3QuitQuorvix"}) {
      auto* b = frame.step1().findChild<QPushButton*>(name);
      QVERIFY2(b && b->isVisible(), name);
    }
  }

  void stepTwoHandsTheDiagramToStepThreeAndNewDiagGoesBack() {
    test::TempDir dir;
    AppFrame frame(dir / "root");
    DiagramRequest request;
    request.x = "SiO2";
    request.y = "MgO";
    DiagramWorkflow& w = frame.workflow();
    // The program's import asks about the format it found: Yes.
    QTimer answer;
    connect(&answer, &QTimer::timeout, &frame, [] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
          box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
    });
    answer.start(20);
    const auto table = std::filesystem::path(QVX_TEST_DATA) / "session" / "small_suite.txt";
    QVERIFY(w.Import({table}).ok() && w.DefineDiagram(request).ok() && w.Evaluate().ok());
    answer.stop();
    frame.step2().show();
    emit frame.step2().drawRequested();
    QVERIFY(frame.step3().isVisible());
    QVERIFY(frame.step3().surface().drawn());
    QVERIFY(frame.workflow().session().view.PlotFrame.Width() > 0);
    QTest::mouseClick(frame.step3().findChild<QPushButton*>("ButtonNext"), Qt::LeftButton);
    QVERIFY(!frame.step3().isVisible());
    QVERIFY(frame.step2().isVisible());
  }

  void quitEndsTheProgram() {
    test::TempDir dir;
    AppFrame frame(dir / "root");
    frame.Start();
    QSignalSpy spy(&frame, &AppFrame::quitRequested);
    QTest::mouseClick(frame.step1().findChild<QPushButton*>("Button3QuitQuorvix"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
  }
};

}  // namespace qvx

QTEST_MAIN(qvx::AppFrameTest)
#include "app_frame_test.moc"
