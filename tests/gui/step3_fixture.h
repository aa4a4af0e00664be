// The Step-3 window's tests: a fresh window per test on a freshly imported table, its diagram
// handed over as Step 2 would, and the helpers that drive it as a user would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <set>
#include <sstream>

#include "app/dialogs.h"
#include "cli.h"
#include "gui/tab_order.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "step3/step3_surface.h"
#include "step3/step3_window.h"
#include "support/temp_dir.h"

namespace qvx::step3test {

// The default table for every fixture, and the same file the command line plots when the window's
// picture is compared with it; its folder comes from the QVX_TEST_DATA definition.
inline const std::filesystem::path kSuite =
    std::filesystem::path(QVX_TEST_DATA) / "session" / "small_suite.txt";

// Sample and Rock are the name items.
constexpr int kSample = 1;
constexpr int kRock = 2;

// MgO against SiO2, with the roles matching the command line's --label-item Sample, --symbol-item
// Rock and --color-item Rock in drawsWhatThePictureDraws, and the fourth role left 0.
inline DiagramRequest Binary() {
  DiagramRequest r;
  r.kind = DiagramKind::Binary;
  r.x = "SiO2";
  r.y = "MgO";
  r.roles = {kSample, kRock, kRock, 0};
  return r;
}

// CaO, Na2O+K2O and MgO as x, y and z, with the same roles as Binary.
inline DiagramRequest Ternary() {
  DiagramRequest r;
  r.kind = DiagramKind::Ternary;
  r.x = "CaO";
  r.y = "Na2O+K2O";
  r.z = "MgO";
  r.roles = {kSample, kRock, kRock, 0};
  return r;
}

// A spider diagram over six elements, normalised by the list named C1SM89, with the same roles as
// Binary.
inline DiagramRequest Spider() {
  DiagramRequest r;
  r.kind = DiagramKind::SpiderDataNorm;
  r.spiderList = "C1SM89";
  r.spiderElements = std::vector<std::string>{"La", "Ce", "Nd", "Sm", "Eu", "Yb"};
  r.roles = {kSample, kRock, kRock, 0};
  return r;
}

// A table of `rows` analyses in `classes` rock classes.
inline std::filesystem::path WriteCloud(const std::filesystem::path& dir, int rows,
                                        int classes = 8) {
  // Always writes cloud.txt in `dir`, so a second call on the same folder replaces the first
  // table. For row 100 with 8 classes: rock R4, SiO2 40 + (3700 % 3500) / 100 = 42, and MgO 0.1 +
  // (5300 % 1200) / 100 = 5.1. SiO2 stays in 40 to 74.99 and MgO in 0.1 to 12.09.
  const std::filesystem::path file = dir / "cloud.txt";
  std::ofstream out(file);
  out << "Sample\tRock\tSiO2\tMgO\n";
  for (int i = 0; i < rows; ++i)
    out << 'S' << i << "\tR" << i % classes << '\t' << 40 + (i * 37 % 3500) / 100.0 << '\t'
        << 0.1 + (i * 53 % 1200) / 100.0 << '\n';
  return file;
}

// The visible controls whose caption does not show whole, and the group boxes squeezed below
// their least size.
inline QStringList Unfit(const QWidget& form) {
  // Buttons are judged against their size hint and labels against the advance of their whole text
  // on one line. Hidden widgets and empty captions are skipped. An empty result means everything
  // fits.
  QStringList unfit;
  for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
    if (b->isVisible() && !b->text().isEmpty() && b->width() < b->sizeHint().width())
      unfit << b->objectName() + ": " + b->text();
  for (QLabel* l : form.findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty() &&
        l->width() < l->fontMetrics().horizontalAdvance(l->text()))
      unfit << l->objectName() + ": " + l->text();
  for (QGroupBox* g : form.findChildren<QGroupBox*>())
    if (g->isVisible() &&
        (g->width() < g->minimumSizeHint().width() || g->height() < g->minimumSizeHint().height()))
      unfit << g->objectName();
  return unfit;
}

// One fresh window on a freshly imported table, its diagram handed over by Step 2.
struct Fixture {
  // An empty `table` means a generated 30000-row, 8-class cloud. `start` false leaves the first
  // draw to the test, so it can watch the progress dialog.
  explicit Fixture(const DiagramRequest& request, QSize size = {1280, 800},
                   std::filesystem::path table = kSuite, bool start = true) {
    // The same path the workflow was given in its initializer. The result of EnsureInstalled is
    // not checked; a failed install shows up as `ready` being false.
    root = dir / "root";
    (void)EnsureInstalled(root);
    if (table.empty()) table = WriteCloud(dir.path(), 30000);
    // The && chain runs import, diagram, symbols and evaluation in that order, and stops at the
    // first step that fails. `ready` is true only if all four succeed.
    ready = workflow.Import({table}).ok() && workflow.DefineDiagram(request).ok() &&
            workflow.AssignSymbolsAndColors({}).ok() && workflow.Evaluate().ok();
    // Resized and shown before StartDiagram, so the first draw is made at `size`.
    form.resize(size);
    form.show();
    if (start) form.StartDiagram();
  }
  template <class T = QWidget>
  T* Find(const QString& name) {
    return form.findChild<T*>(name);
  }
  void Tool(int item) {
    // Tool items are found by the name RadioGroupToolsItem plus the item number. The click lands 6
    // pixels in, at mid-height, near the indicator rather than on the caption.
    auto* radio = Find<QRadioButton>(QString("RadioGroupToolsItem%1").arg(item));
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }
  void Click(const char* name) { QTest::mouseClick(Find<QAbstractButton>(name), Qt::LeftButton); }
  // Selecting all first makes the typed text replace the old value, and Return commits it.
  void Type(const char* memo, const QString& text) {
    auto* edit = Find<QLineEdit>(memo);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // A field counts as committed when its text colour is pure red, as the limit tests expect after
  // Return.
  bool Red(const char* memo) {
    return Find<QLineEdit>(memo)->palette().color(QPalette::Text) == QColor(Qt::red);
  }
  QWidget* Surface() { return &form.surface(); }
  const ViewState& View() const { return workflow.session().view; }
  // A point drawn on the diagram: the first one the last draw placed inside the frame.
  const PlotPoint& DrawnPoint() const {
    // The 8-pixel margin keeps the chosen point clear of the frame's left and right edges. If no
    // point qualifies, the first point is returned, so the session must hold at least one. The
    // result refers into the session's vector.
    const PixelRect& f = View().PlotFrame;
    for (const PlotPoint& p : workflow.session().points.Points)
      if (p.NotDeleted && p.ScreenX > f.Left + 8 && p.ScreenX < f.Right - 8) return p;
    return workflow.session().points.Points.front();
  }
  void Drag(QPoint from, QPoint to) {
    // A press, a move to the midpoint and a move to the end, each move carrying the held left
    // button in its buttons state, then a release: the surface sees a real drag rather than a
    // click.
    QTest::mousePress(Surface(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF((from + to) / 2),
                     Surface()->mapToGlobal(QPointF((from + to) / 2)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(Surface(), &move);
    QMouseEvent last(QEvent::MouseMove, QPointF(to), Surface()->mapToGlobal(QPointF(to)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(Surface(), &last);
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, to);
  }
  // The pixels of a preview in the limits' lime.
  int LimePixels(const char* preview) {
    // The grab renders the widget as it is now. Only exact (0, 255, 0) pixels count, so tests
    // compare these counts before and after a change.
    const QImage image = Find(preview)->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == QColor(0, 255, 0);
    return n;
  }
  bool AnyToolChecked() {
    // Tools that act once should leave no radio checked; this scans every radio in the tools
    // group.
    for (QRadioButton* r : Find<QGroupBox>("RadioGroupTools")->findChildren<QRadioButton*>())
      if (r->isChecked()) return true;
    return false;
  }

  // Declaration order matters: `dir` must exist before `workflow` is built on dir/"root", and
  // `workflow` before `form`, which is handed it.
  test::TempDir dir;
  std::filesystem::path root;
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow{dir / "root", dialogs, WorkflowPolicy{true}};
  bool ready = false;
  Step3Window form{workflow};
};

}  // namespace qvx::step3test
